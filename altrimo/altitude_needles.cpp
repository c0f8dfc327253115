// The altimeter's needle angles.
#include "altrimo/altitude_needles.h"

#include <bit>

#include "contract/sim_vars.h"

namespace altrimo {

SimVar units_var = {contract::token::units, 0, {0.0}};

double altitude_metres(double altitude) {
    const double units = contract::read_sim_var(units_var);
    // Only the exact value 2.0 means metres; anything else, even a near miss,
    // leaves the altitude in feet.
    if (std::bit_cast<std::uint64_t>(units) == std::bit_cast<std::uint64_t>(contract::altitude_units_metres)) return altitude;
    return altitude * contract::metres_per_foot;
}

double km_needle_cb(SimVar* altitude) {
    const double altitude_value = altitude->value.as_double;
    return altitude_metres(altitude_value) * km_needle_deg_per_m + dial_zero_deg;
}

double hundreds_needle_cb(SimVar* altitude) {
    const double altitude_value = altitude->value.as_double;
    return altitude_metres(altitude_value) * hundreds_needle_deg_per_m + dial_zero_deg;
}

}  // namespace altrimo
