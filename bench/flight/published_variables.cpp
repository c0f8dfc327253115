// The published-variables table and the value of each entry.
#include "bench/flight/published_variables.h"

#include <array>

#include "bench/core/host_variables.h"
#include "bench/flight/day_weather.h"
#include "contract/units.h"

namespace bench::flight {
namespace {

constexpr double knots_per_kmh = 1.0 / contract::kmh_per_knot;

double tick_counter(const PublishInputs& in) { return static_cast<double>(in.sample.tick); }

double com_frequency(const PublishInputs& in) { return static_cast<double>(in.cockpit.com_frequency_bcd); }

// Zero only while the glider stands still on the ground.
double at_rest_indicator(const PublishInputs& in) {
    const GliderState& glider = in.sample.glider;
    return glider.on_ground && glider.airspeed_kmh == 0.0 ? 0.0 : 1.0;
}

double indicated_airspeed_kt(const PublishInputs& in) { return in.sample.glider.airspeed_kmh * knots_per_kmh; }

double vertical_speed_256(const PublishInputs& in) {
    return in.sample.glider.vertical_speed_mps * contract::vertical_speed_units_per_mps;
}

double altitude(const PublishInputs& in) {
    const double metres = shown_altitude_m(in);
    return in.units == AltitudeUnits::metres ? metres : metres / contract::metres_per_foot;
}

double pressure_setting(const PublishInputs& in) { return in.cockpit.pressure_setting_hpa; }

double flap_position(const PublishInputs&) { return 0.0; }   // the DG300 flies without flaps

double altitude_units(const PublishInputs& in) { return in.units == AltitudeUnits::metres ? contract::altitude_units_metres : 0.0; }

double time_rate(const PublishInputs&) { return 1.0; }

double outside_temperature_256(const PublishInputs& in) { return in.sample.outside_temperature_c / contract::degrees_per_temperature_unit; }

constexpr std::array<PublishedVariable, 11> table{{
    {token::tick_counter, "simulation/tick-counter", "steps, stands still in a pause", ValueKind::real, false, tick_counter},
    {token::com_frequency_bcd, "radios/com-frequency", "BCD 1d3d2.d1d0 MHz", ValueKind::bcd32, true, com_frequency},
    {token::at_rest, "gear/at-rest-indicator", "0 at rest, 1 moving or flying", ValueKind::real, false, at_rest_indicator},
    {token::airspeed_kt, "velocities/indicated-airspeed", "kt", ValueKind::real, false, indicated_airspeed_kt},
    {token::vertical_speed_256, "velocities/vertical-speed", "1/256 m/s", ValueKind::real, false, vertical_speed_256},
    {token::altitude, "instruments/altimeter-altitude", "m when units is 2.0, else ft", ValueKind::real, false, altitude},
    {token::pressure_setting_hpa, "instruments/pressure-setting", "hPa", ValueKind::real, true, pressure_setting},
    {token::flap_position, "fcs/flap-position", "position index", ValueKind::real, false, flap_position},
    {token::units, "instruments/altitude-units", "2.0 metres, else feet", ValueKind::real, false, altitude_units},
    {token::rate_factor, "simulation/time-rate", "factor", ValueKind::real, false, time_rate},
    {token::outside_temperature_256, "atmosphere/outside-temperature", "256 degC (value x 256 = degC)", ValueKind::real, false,
     outside_temperature_256},
}};

}  // namespace

std::span<const PublishedVariable> published_variables() { return table; }

const PublishedVariable* find_published_variable(std::int32_t token) {
    for (const PublishedVariable& variable : table) {
        if (variable.token == token) return &variable;
    }
    return nullptr;
}

double published_value(const PublishedVariable& variable, const PublishInputs& inputs) { return variable.value(inputs); }

void publish_flight_variables(HostVariables& variables, const PublishInputs& inputs) {
    for (const PublishedVariable& variable : table) {
        if (!variable.owned_by_aircraft) variables.set_double(variable.token, published_value(variable, inputs));
    }
}

CockpitState cockpit_state(const HostVariables& variables) {
    return {variables.as_double(token::pressure_setting_hpa), variables.as_uint32(token::com_frequency_bcd)};
}

double shown_altitude_m(const PublishInputs& in) {
    return indicated_altitude_m(in.sample.glider.altitude_m, in.scenario.weather.qnh_hpa, in.cockpit.pressure_setting_hpa);
}

}  // namespace bench::flight
