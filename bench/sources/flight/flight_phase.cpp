// Names of the flight's stages, as the trace and the pictures label them.
#include "bench/sources/flight/flight_phase.h"

namespace bench::flight {

// Maps each flight stage to a fixed label through a switch without a default, which lets a
// compiler warn when a new stage has no name. The views point at string literals and stay valid
// for the whole program.
std::string_view phase_name(FlightPhase phase) {
    switch (phase) {
        case FlightPhase::before_takeoff: return "before takeoff";
        case FlightPhase::takeoff_roll: return "takeoff roll";
        case FlightPhase::tow: return "aerotow";
        case FlightPhase::glide_to_thermal: return "cruise";
        case FlightPhase::thermal_entry: return "thermal entry";
        case FlightPhase::circling: return "circling";
        case FlightPhase::final_glide: return "final glide";
        case FlightPhase::circuit: return "circuit";
        case FlightPhase::approach: return "approach";
        case FlightPhase::flare: return "flare";
        case FlightPhase::landing_roll: return "landing roll";
        case FlightPhase::at_rest: return "at rest";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "unknown";
}

}  // namespace bench::flight
