// The standard atmosphere's troposphere and the altimeter's pressure setting.
#include "bench/atmosphere/standard_atmosphere.h"

#include <cmath>

#include "contract/units.h"

namespace bench::atmosphere {
namespace {

constexpr double sea_level_temperature_k = 288.15;
constexpr double standard_lapse_k_per_m = 0.0065;
constexpr double barometric_exponent = 5.255876;   // g M / (R L)
constexpr double kelvin_at_zero_c = 273.15;
constexpr double sea_level_density_kg_m3 = 1.225;
constexpr double air_gas_constant_j_kg_k = 287.05;

}  // namespace

double pressure_altitude_m(double pressure_hpa) {
    return sea_level_temperature_k / standard_lapse_k_per_m *
           (1.0 - std::pow(pressure_hpa / contract::standard_pressure_hpa, 1.0 / barometric_exponent));
}

double altimeter_reading_m(double pressure_altitude_m, double setting_hpa) {
    return pressure_altitude_m - atmosphere::pressure_altitude_m(setting_hpa);
}

double standard_atmosphere_pressure_hpa(double pressure_altitude_m) {
    return contract::standard_pressure_hpa *
           std::pow(standard_atmosphere_temperature_k(pressure_altitude_m) / sea_level_temperature_k, barometric_exponent);
}

double standard_atmosphere_temperature_k(double pressure_altitude_m) {
    return sea_level_temperature_k - standard_lapse_k_per_m * pressure_altitude_m;
}

double standard_temperature_c(double pressure_altitude_m) {
    return standard_atmosphere_temperature_k(pressure_altitude_m) - kelvin_at_zero_c;
}

double true_over_indicated_airspeed(double pressure_altitude_m, double temperature_c) {
    const double pressure_pa = standard_atmosphere_pressure_hpa(pressure_altitude_m) * 100.0;
    const double density_kg_m3 = pressure_pa / (air_gas_constant_j_kg_k * (temperature_c + kelvin_at_zero_c));
    return std::sqrt(sea_level_density_kg_m3 / density_kg_m3);
}

double indicated_altitude_m(double altitude_m, double qnh_hpa, double setting_hpa) {
    if (setting_hpa == qnh_hpa) return altitude_m;
    return altitude_m + pressure_altitude_m(qnh_hpa) - pressure_altitude_m(setting_hpa);
}

}  // namespace bench::atmosphere
