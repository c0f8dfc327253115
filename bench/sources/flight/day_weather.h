// The day's weather outside the thermals: sea-level pressure, temperature,
// and the wind, which grows from calm at the ground to its full strength
// above the surface layer.
#pragma once

#include "bench/atmosphere/standard_atmosphere.h"
#include "bench/sources/flight/ground_vector.h"
#include "contract/units.h"

namespace bench::flight {

struct DayWeather {
    double qnh_hpa = contract::standard_pressure_hpa;  // sea-level pressure of the day
    double surface_temperature_c = 20.0;  // at the ground (sea level)
    double wind_from_deg = 270.0;         // compass direction the wind blows from
    double wind_speed_kmh = 0.0;          // above the surface layer
};

// Depth of the surface layer in which the wind grows linearly from calm.
inline constexpr double surface_layer_m = 150.0;

// The air's motion over the ground at `height_m`, m/s.
GroundVector wind_at(const DayWeather& weather, double height_m);

// The wind above the surface layer: the drift of the air mass and its thermals.
GroundVector free_wind(const DayWeather& weather);

// Outside air temperature, degrees C. In the well-mixed convective layer the
// temperature falls at the dry-adiabatic rate.
double outside_temperature_c(const DayWeather& weather, double altitude_m);

}  // namespace bench::flight
