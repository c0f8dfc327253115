// The altimeter's subscale turn.
#include "altrimo/subscale.h"

namespace altrimo {

double subscale_cb(SimVar* pressure_setting_hpa) { return pressure_setting_hpa->value.as_double * subscale_deg_per_hpa; }

}  // namespace altrimo
