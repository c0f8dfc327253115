// The simulated altimeter setting; see simulated_altimeter.h.
#include "bench/core/simulated_altimeter.h"

#include <algorithm>

#include "contract/host_tokens.h"

namespace bench {

double apply_pressure_event(double setting_hpa, std::uint32_t event) {
    double stepped = setting_hpa;
    if (event == contract::event::pressure_setting_up) stepped += 1.0;
    else if (event == contract::event::pressure_setting_down) stepped -= 1.0;
    else return setting_hpa;
    return std::clamp(stepped, pressure_setting_min_hpa, pressure_setting_max_hpa);
}

}  // namespace bench
