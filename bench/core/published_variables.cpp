// The published-variables table and the value of each entry.
#include "bench/core/published_variables.h"

#include <array>

#include "bench/atmosphere/standard_atmosphere.h"

namespace bench {
namespace {

double tick_counter(const PublishInputs& in) { return static_cast<double>(in.aircraft.tick); }

double com_frequency(const PublishInputs& in) { return static_cast<double>(in.cockpit.com_frequency_bcd); }

double at_rest_indicator(const PublishInputs& in) { return at_rest(in.aircraft) ? 0.0 : 1.0; }

double indicated_airspeed_kt(const PublishInputs& in) {
    const double airspeed_kt = in.aircraft.indicated_airspeed_kt;
    return at_rest(in.aircraft) && airspeed_kt < at_rest_below_kt ? 0.0 : airspeed_kt;
}

double vertical_speed_256(const PublishInputs& in) {
    if (at_rest(in.aircraft)) return 0.0;
    return in.aircraft.vertical_speed_mps * contract::vertical_speed_units_per_mps;
}

double altitude(const PublishInputs& in) {
    const double metres = shown_altitude_m(in.aircraft, in.cockpit);
    return in.units == AltitudeUnits::metres ? metres : metres / contract::metres_per_foot;
}

double pressure_setting(const PublishInputs& in) { return in.cockpit.pressure_setting_hpa; }

double flap_position(const PublishInputs& in) { return in.aircraft.flap_position; }

double altitude_units(const PublishInputs& in) { return in.units == AltitudeUnits::metres ? contract::altitude_units_metres : 0.0; }

double time_rate(const PublishInputs& in) { return in.aircraft.time_rate; }

double outside_temperature_256(const PublishInputs& in) {
    return in.aircraft.outside_temperature_c / contract::degrees_per_temperature_unit;
}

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

void publish(HostVariables& variables, const AircraftState* aircraft, const CockpitState& cockpit) {
    variables.set_double(token::units, contract::altitude_units_metres);
    variables.set_double(token::pressure_setting_hpa, cockpit.pressure_setting_hpa);
    variables.set_uint32(token::com_frequency_bcd, cockpit.com_frequency_bcd);
    if (aircraft == nullptr) return;
    const PublishInputs inputs{*aircraft, cockpit};
    for (const PublishedVariable& variable : table) {
        if (!variable.owned_by_cockpit) variables.set_double(variable.token, published_value(variable, inputs));
    }
}

double shown_altitude_m(const AircraftState& aircraft, const CockpitState& cockpit) {
    return atmosphere::indicated_altitude_m(aircraft.altitude_m, aircraft.qnh_hpa, cockpit.pressure_setting_hpa);
}

}  // namespace bench
