// The one publisher: the host variables a frame's aircraft state and the
// cockpit set, one table naming each token with the unit the gauges read it
// in. The pressure setting and the com frequency belong to the cockpit
// (cockpit_state.h), which the altimeter's knob and the radio's tuning events
// change; the altitude shown follows the pressure setting.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "bench/core/aircraft_state.h"
#include "bench/core/cockpit_state.h"
#include "bench/core/host_variables.h"
#include "contract/units.h"

namespace bench {

// The altimeter's units: contract::altitude_units_metres in token::units
// reports altitude in metres; anything else in feet.
enum class AltitudeUnits { metres, feet };

struct PublishInputs {
    const AircraftState& aircraft;
    CockpitState cockpit;
    AltitudeUnits units = AltitudeUnits::metres;
};

enum class ValueKind {
    real,      // a double in the value field
    bcd32,     // an unsigned 32-bit integer in the value field's first four bytes
};

// One published variable: its token, a name with its unit in the manner of
// a flight model's property tree, and who sets it.
struct PublishedVariable {
    std::int32_t token;
    std::string_view property;
    std::string_view unit;
    ValueKind kind;
    bool owned_by_cockpit;        // true: the cockpit's setting, not the aircraft's
    double (*value)(const PublishInputs&);
};

std::span<const PublishedVariable> published_variables();

// The variable with `token`, or nullptr.
const PublishedVariable* find_published_variable(std::int32_t token);

// The value of one variable for a frame; for a bcd32 variable the frequency as a double.
double published_value(const PublishedVariable& variable, const PublishInputs& inputs);

// Sets the cockpit's variables (the pressure setting, the com frequency, the
// altimeter's units) and, given an aircraft, every variable of the aircraft:
// without one (a source that knows nothing yet) those keep what they hold.
// At rest (aircraft_state.h) the vertical speed reads exactly zero and an
// airspeed below 1 kt reads zero, as the variometer's at-rest switch-off
// expects of a glider standing still.
void publish(HostVariables& variables, const AircraftState* aircraft, const CockpitState& cockpit);

// The altitude an altimeter set to the cockpit's pressure shows, metres.
double shown_altitude_m(const AircraftState& aircraft, const CockpitState& cockpit);

}  // namespace bench
