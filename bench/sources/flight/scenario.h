// A flight's day and task: weather, convective layer, thermals and sink, the
// goal, the tow, the pilot's MacCready, the paused stretch and the radio
// frequency to tune. Named scenarios vary with a seed.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bench/sources/flight/air_mass.h"
#include "bench/sources/flight/day_weather.h"
#include "bench/sources/flight/flight_phase.h"
#include "bench/sources/flight/ground_vector.h"
#include "bench/sources/flight/updraft_model.h"
#include "contract/units.h"
#include "radiqon/com_events.h"

namespace bench::flight {

// The simulation stands still (the tick counter with it) for `duration_s` of
// panel time, starting `after_s` of simulated time into the first stretch of
// `phase`.
struct PauseWindow {
    FlightPhase phase = FlightPhase::final_glide;
    double after_s = 90.0;
    double duration_s = 20.0;
};

// A thermal the pilot climbs in, in order, and the height at which he leaves
// it for the next. The last one he leaves as soon as the final glide is made.
struct ClimbStop {
    int thermal = 0;            // index into Scenario::thermals
    double leave_altitude_m = 0.0;
};

// What the cockpit holds before the pilot touches it: the simulated
// aircraft's altimeter setting with the size of one knob step, and the com
// frequency the radio sets when it is installed.
struct CockpitStart {
    double altimeter_setting_hpa = contract::standard_pressure_hpa;
    double altimeter_step_hpa = 1.0;
    std::uint32_t com_frequency_bcd = radiqon::initial_frequency_bcd;
};

struct Scenario {
    std::string name;
    std::uint64_t seed = 0;
    DayWeather weather;
    ConvectiveLayer layer;
    std::vector<Thermal> thermals;        // positions at simulated time 0; they drift with the wind
    double environment_sink_mps = 0.0;    // the air between thermals, <= 0
    std::vector<SinkArea> sink_areas;
    GroundVector goal_m;                  // the goal field; the start field is at the origin
    std::vector<ClimbStop> climbs;
    double takeoff_time_s = 12.0;
    double tow_airspeed_kmh = 120.0;
    double tow_climb_mps = 4.5;
    double release_altitude_m = 1000.0;
    double mc_setting_mps = 1.5;
    PauseWindow pause;
    std::uint32_t com_frequency_bcd = 0x2350;   // the frequency the pilot tunes, four BCD digits
    CockpitStart cockpit;
    double time_limit_s = 3600.0;          // a flight still airborne by then ends there
};

// The names `make_scenario` knows; the first is the default.
std::span<const std::string_view> scenario_names();

// The named scenario varied by `seed`: thermal places and strengths, the
// sink areas, the wind, the day's pressure and temperature and the frequency.
// Throws std::invalid_argument naming the known scenarios for an unknown name.
Scenario make_scenario(std::string_view name, std::uint64_t seed);

}  // namespace bench::flight
