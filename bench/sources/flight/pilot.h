// The pilot: flies the task stage by stage (tow, climbs, cruise at the
// MacCready speed, final glide, circuit, landing) and works the panel by
// clicks at the gauges' own coordinates. He knows where the thermals are and
// feels the air through the seat of his pants, not through the instruments,
// so the flight does not depend on what the gauges show.
#pragma once

#include <cstdint>
#include <vector>

#include "bench/sources/flight/flight_phase.h"
#include "bench/sources/flight/glider_motion.h"
#include "bench/sources/flight/glider_polar.h"
#include "bench/sources/flight/scenario.h"
#include "bench/panel/panel_controls.h"

namespace bench::flight {

// How the pilot flies the glider.
inline constexpr double circling_airspeed_kmh = 92.0;
inline constexpr double circling_bank_rad = 0.7853981633974483;   // 45 degrees
inline constexpr double slowest_cruise_kmh = 95.0;
inline constexpr double fastest_cruise_kmh = 200.0;

class Pilot {
public:
    Pilot(const Scenario& scenario, const GliderPolar& polar);

    // The controls for the next step, taken at simulated time `sim_time_s`
    // and panel time `panel_time_ms`; may plan clicks.
    GliderControls fly(const GliderState& glider, double sim_time_s, std::int64_t panel_time_ms, double step_s);

    FlightPhase phase() const { return phase_; }
    double phase_start_s() const { return phase_start_s_; }
    double speed_to_fly_kmh() const { return speed_to_fly_kmh_; }
    int climb_index() const { return climb_index_; }

    const std::vector<panel::PilotClick>& clicks() const { return clicks_; }

    // Where a point fixed on the ground stands in the air-mass frame at `sim_time_s`.
    GroundVector air_mass_position(GroundVector ground_m, double sim_time_s) const;

    // The altitude the pilot wants before he sets off on a final glide of
    // `distance_m` with `tailwind_mps` behind him.
    double final_glide_altitude_m(double distance_m, double tailwind_mps) const;

private:
    // The moment a step begins, as the pilot sees it.
    struct StepStart {
        double sim_time_s;
        std::int64_t panel_time_ms;
        double time_in_phase_s;
        GroundVector landing_site_in_air;   // where he lands, in the air-mass frame
    };

    void feel_the_air(const GliderState& glider, double step_s);
    double goal_distance_m(const GliderState& glider) const;
    // The stage of the flight this step belongs to: whether he moves on.
    void choose_phase(const GliderState& glider, const StepStart& start);
    void leave_thermal_when_done(const GliderState& glider, const StepStart& start);
    void end_final_glide_when_there(const GliderState& glider, double sim_time_s);
    // The controls of that stage.
    GliderControls controls_for_phase(const GliderState& glider, const StepStart& start);
    void tow(const GliderState& glider, double time_in_phase_s, GliderControls& controls) const;
    void glide_to_thermal(const GliderState& glider, GliderControls& controls);
    void glide_to_goal(const GliderState& glider, double sim_time_s, GliderControls& controls);
    void circle(double airspeed_kmh, double bank_rad, GroundVector centre_m, double centring_mps,
                GliderControls& controls) const;

    void enter(FlightPhase phase, double sim_time_s);
    void click(std::int64_t earliest_ms, const panel::ControlPoint& point, int times = 1);
    // pilot_panel_work.cpp
    void plan_ground_checks(std::int64_t panel_time_ms);
    void plan_takeoff_clicks(std::int64_t panel_time_ms);
    void plan_final_glide_entry(const GliderState& glider, std::int64_t panel_time_ms);
    double heading_to_ground_point(const GliderState& glider, GroundVector target_m) const;
    int climb_thermal_index() const;
    const Thermal& climb_thermal() const;
    GroundVector thermal_on_the_way(const GliderState& glider, GroundVector target_m);
    bool too_low_to_go_on(const GliderState& glider) const;
    void land_out(const GliderState& glider, double sim_time_s);

    const Scenario& scenario_;
    const GliderPolar& polar_;
    GroundVector landing_site_m_;     // the goal, or a field on the way if the glider gets low
    FlightPhase phase_ = FlightPhase::before_takeoff;
    double phase_start_s_ = 0.0;
    double speed_to_fly_kmh_ = 0.0;
    double held_speed_kmh_ = 0.0;     // the speed he flies in cruise, changed when the speed to fly has moved enough
    double speed_difference_s_ = 0.0; // how long the speed to fly has differed a little from it
    double felt_netto_mps_ = 0.0;
    double climb_average_mps_ = 0.0;
    int climb_index_ = 0;
    bool planned_ground_checks_ = false;
    std::vector<bool> thermal_passed_;  // thermals climbed in or flown through
    int detour_ = -1;                  // the thermal on the way he is heading for
    std::int64_t finger_free_ms_ = 0;
    std::vector<panel::PilotClick> clicks_;
};

}  // namespace bench::flight
