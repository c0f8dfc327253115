// The standard atmosphere as barometric altimeters are calibrated to it, and
// what an altimeter shows: shared by every source of the panel (the built-in
// flight, a flight log, a simulator's feed), whose altitudes are in it.
#pragma once

namespace bench::atmosphere {

// The height in the standard atmosphere at which the pressure is `pressure_hpa`.
double pressure_altitude_m(double pressure_hpa);

// What an altimeter set to `setting_hpa` shows at `pressure_altitude_m`: the
// pressure altitude less the pressure altitude of the setting, so that it
// reads about 8.3 m more for each hectopascal set higher, as in a cockpit.
double altimeter_reading_m(double pressure_altitude_m, double setting_hpa);

// The standard atmosphere at `pressure_altitude_m`: pressure, hPa, and temperature, K and degrees C.
double standard_atmosphere_pressure_hpa(double pressure_altitude_m);
double standard_atmosphere_temperature_k(double pressure_altitude_m);
double standard_temperature_c(double pressure_altitude_m);

// True airspeed over indicated at `pressure_altitude_m` and `temperature_c`:
// the square root of the sea-level density over the air's density there.
double true_over_indicated_airspeed(double pressure_altitude_m, double temperature_c);

// What an altimeter set to `setting_hpa` reads at `altitude_m` on a day with
// sea-level pressure `qnh_hpa`. The day's atmosphere is the standard one
// shifted to that sea-level pressure, and the setting knob shifts the dial by
// the pressure altitude of the setting, so the reading is the true altitude
// plus the pressure altitude of QNH less that of the setting: exact when set
// to QNH, and about 8.3 m high for each hPa set too high, at every height.
// On a standard day (QNH 1013.25 hPa) it is altimeter_reading_m, to the bit.
double indicated_altitude_m(double altitude_m, double qnh_hpa, double setting_hpa);

}  // namespace bench::atmosphere
