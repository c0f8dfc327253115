// The airspeed indicator's needle value.
#include "fartelo/airspeed_needle.h"

namespace fartelo {

double airspeed_needle_cb(SimVar* airspeed_kt) {
    const double v = airspeed_kt->value.as_double;
    return v > scale_end_kt ? scale_end_kt : v;
}

}  // namespace fartelo
