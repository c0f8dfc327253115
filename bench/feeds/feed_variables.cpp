// Host variables from a simulator's reading; see feed_variables.h.
#include "bench/feeds/feed_variables.h"

#include "bench/flight/day_weather.h"
#include "contract/units.h"

namespace bench::feeds {
namespace {

constexpr double residual_airspeed_kt = 1.0;             // a pitot's noise at rest
constexpr double at_rest = 0.0;
constexpr double moving = 1.0;

}  // namespace

void publish_cockpit(const CockpitSettings& cockpit, HostVariables& variables) {
    variables.set_double(token::units, contract::altitude_units_metres);
    variables.set_double(token::pressure_setting_hpa, cockpit.pressure_setting_hpa);
    variables.set_uint32(token::com_frequency_bcd, cockpit.com_frequency_bcd);
}

void publish_reading(const SimulatorReading& reading, const CockpitSettings& cockpit, std::int64_t tick_counter,
                     HostVariables& variables) {
    double vertical_speed_mps = reading.vertical_speed_mps;
    double airspeed_kt = reading.indicated_airspeed_kt;
    if (reading.at_rest) {
        vertical_speed_mps = 0.0;
        if (airspeed_kt < residual_airspeed_kt) airspeed_kt = 0.0;
    }
    variables.set_double(token::vertical_speed_256, vertical_speed_mps * contract::vertical_speed_units_per_mps);
    variables.set_double(token::airspeed_kt, airspeed_kt);
    publish_cockpit(cockpit, variables);
    variables.set_double(token::altitude, flight::altimeter_reading_m(reading.pressure_altitude_m, cockpit.pressure_setting_hpa));
    variables.set_double(token::at_rest, reading.at_rest ? at_rest : moving);
    variables.set_double(token::flap_position, reading.flap_position);
    variables.set_double(token::outside_temperature_256, reading.outside_temperature_c / contract::degrees_per_temperature_unit);
    variables.set_double(token::rate_factor, reading.time_rate);
    variables.set_double(token::tick_counter, static_cast<double>(tick_counter));
}

}  // namespace bench::feeds
