// The day's weather outside the thermals: sea-level pressure, temperature,
// and the wind, which grows from calm at the ground to its full strength
// above the surface layer.
#pragma once

#include "bench/flight/ground_vector.h"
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

// The height in the standard atmosphere at which the pressure is `pressure_hpa`.
double pressure_altitude_m(double pressure_hpa);

// What an altimeter set to `setting_hpa` shows at `pressure_altitude_m`: the
// pressure altitude less the pressure altitude of the setting, so that it
// reads about 8.3 m more for each hectopascal set higher, as in a cockpit.
double altimeter_reading_m(double pressure_altitude_m, double setting_hpa);

// The standard atmosphere at `pressure_altitude_m`: pressure, hPa, and temperature, K.
double standard_atmosphere_pressure_hpa(double pressure_altitude_m);
double standard_atmosphere_temperature_k(double pressure_altitude_m);

// What an altimeter set to `setting_hpa` reads at `altitude_m` on a day with
// sea-level pressure `qnh_hpa`. The day's atmosphere is the standard one
// shifted to that sea-level pressure, and the setting knob shifts the dial by
// the pressure altitude of the setting, so the reading is the true altitude
// plus the pressure altitude of QNH less that of the setting: exact when set
// to QNH, and about 8.3 m high for each hPa set too high, at every height.
double indicated_altitude_m(double altitude_m, double qnh_hpa, double setting_hpa);

}  // namespace bench::flight
