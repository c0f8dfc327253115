// The stages of the built-in flight, from the glider parked at the start
// field to the glider at rest at the goal.
#pragma once

#include <string_view>

namespace bench::flight {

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

}  // namespace bench::flight
