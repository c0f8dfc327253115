// Wind profile, temperature and the altimeter's pressure-setting error.
#include "bench/flight/day_weather.h"

#include <algorithm>
#include <cmath>

#include "contract/units.h"

namespace bench::flight {
namespace {

// Stateless functions turn a day's ground values into wind, temperature and altimeter readings at
// a height. Both altimeter functions take differences of pressure altitudes, which come from the
// standard atmosphere alone. The outside temperature follows the dry-adiabatic rate instead, so
// the two temperature functions are not interchangeable.
constexpr double dry_adiabatic_lapse_k_per_m = 0.0098;
// The standard atmosphere's troposphere, as barometric altimeters are calibrated.
constexpr double sea_level_temperature_k = 288.15;
constexpr double standard_lapse_k_per_m = 0.0065;
constexpr double barometric_exponent = 5.255876;   // g M / (R L)

}  // namespace

GroundVector free_wind(const DayWeather& weather) {
    // The wind blows toward the bearing opposite to where it comes from.
    return kmh_to_mps(weather.wind_speed_kmh) * unit_of_bearing(radians(weather.wind_from_deg + 180.0));
}

GroundVector wind_at(const DayWeather& weather, double height_m) {
    // Half the wind at 75 m; the clamp keeps it calm below zero height and at full strength from
    // 150 m up.
    const double share = std::clamp(height_m / surface_layer_m, 0.0, 1.0);
    return share * free_wind(weather);
}

double outside_temperature_c(const DayWeather& weather, double altitude_m) {
    return weather.surface_temperature_c - dry_adiabatic_lapse_k_per_m * altitude_m;
}

double pressure_altitude_m(double pressure_hpa) {
    return sea_level_temperature_k / standard_lapse_k_per_m *
           (1.0 - std::pow(pressure_hpa / contract::standard_pressure_hpa, 1.0 / barometric_exponent));
}

double altimeter_reading_m(double pressure_altitude_m, double setting_hpa) {
    // The parameter hides the function of the same name, so the call needs its namespace.
    return pressure_altitude_m - flight::pressure_altitude_m(setting_hpa);
}

// Inverse of pressure_altitude_m, so both must keep the same constants. Valid while the
// temperature stays positive, below about 44,330 m.
double standard_atmosphere_pressure_hpa(double pressure_altitude_m) {
    return contract::standard_pressure_hpa *
           std::pow(standard_atmosphere_temperature_k(pressure_altitude_m) / sea_level_temperature_k, barometric_exponent);
}

double standard_atmosphere_temperature_k(double pressure_altitude_m) {
    return sea_level_temperature_k - standard_lapse_k_per_m * pressure_altitude_m;
}

double indicated_altitude_m(double altitude_m, double qnh_hpa, double setting_hpa) {
    // Returns the altitude exactly, without rounding from adding and subtracting the same term.
    if (setting_hpa == qnh_hpa) return altitude_m;
    return altitude_m + pressure_altitude_m(qnh_hpa) - pressure_altitude_m(setting_hpa);
}

}  // namespace bench::flight
