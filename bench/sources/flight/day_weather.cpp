// Wind profile and temperature.
#include "bench/sources/flight/day_weather.h"

#include <algorithm>
#include <cmath>

#include "contract/units.h"

namespace bench::flight {
namespace {

constexpr double dry_adiabatic_lapse_k_per_m = 0.0098;

}  // namespace

GroundVector free_wind(const DayWeather& weather) {
    // The wind blows toward the bearing opposite to where it comes from.
    return kmh_to_mps(weather.wind_speed_kmh) * unit_of_bearing(radians(weather.wind_from_deg + 180.0));
}

GroundVector wind_at(const DayWeather& weather, double height_m) {
    const double share = std::clamp(height_m / surface_layer_m, 0.0, 1.0);
    return share * free_wind(weather);
}

double outside_temperature_c(const DayWeather& weather, double altitude_m) {
    return weather.surface_temperature_c - dry_adiabatic_lapse_k_per_m * altitude_m;
}

}  // namespace bench::flight
