// The stages of a glider flight, from the glider parked at the start field
// to the glider at rest at the goal: the built-in flight's, and what a flight
// log shows the glider doing, named in the same words; and the flight's
// stretches in them and its moments worth a picture, as the built-in flight
// finds them and its folder shows them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bench {

enum class FlightPhase {
    before_takeoff,    // parked; the pilot sets the altimeter and tunes the radio
    takeoff_roll,      // rolling behind the tug
    tow,               // aerotow up to the release height
    glide_to_thermal,  // cruise toward the next thermal at the speed to fly
    thermal_entry,     // pulling up into the thermal before rolling into the turn
    circling,          // climbing in the thermal
    final_glide,       // the glide to the goal at the speed to fly
    circuit,           // circling down over the goal with the airbrakes out
    approach,          // the straight final approach into the wind
    flare,             // holding off just above the runway
    landing_roll,      // braking to a stop
    at_rest,           // standing still: the variometer switches itself off
};

std::string_view phase_name(FlightPhase phase);

// A moment of the flight worth a picture, at a panel time.
struct KeyMoment {
    std::int64_t panel_time_ms = 0;
    std::string label;                 // "climbing in thermal 1", ...
    FlightPhase portrays = FlightPhase::before_takeoff;   // the stage of the flight the picture is about
    bool operator==(const KeyMoment&) const = default;
};

// A stretch of the flight in one phase, in panel time [start, end).
struct PhaseSpan {
    FlightPhase phase = FlightPhase::before_takeoff;
    std::int64_t start_ms = 0;
    std::int64_t end_ms = 0;
};

}  // namespace bench
