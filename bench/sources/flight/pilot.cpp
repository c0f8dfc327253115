// The pilot's stages, his speed to fly and his clicks on the panel.
#include "bench/sources/flight/pilot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace bench::flight {
namespace {

// The tow.
constexpr double tow_roll_acceleration_mps2 = 1.6;
// At the roll's 1.6 m/s2 this speed, 25 m/s, is reached after about 15.6 s.
constexpr double liftoff_airspeed_kmh = 90.0;
constexpr double tow_climb_ramp_s = 8.0;
constexpr double tow_orbit_from_m = 1500.0;     // the tug circles once this near the first thermal
constexpr double tow_orbit_radius_m = 500.0;
constexpr double tow_orbit_least_altitude_m = 300.0;
constexpr double tow_orbit_centring_mps = 3.0;

// Thermalling.
constexpr double pull_up_distance_m = 140.0;     // pull up this far before the thermal's axis
constexpr double roll_in_margin_kmh = 6.0;       // roll into the turn once this close to circling speed
constexpr double centring_speed_mps = 1.5;       // how fast the pilot moves his circle toward the core
constexpr double netto_feel_time_s = 5.0;
constexpr double speed_change_kmh = 12.0;        // the pilot changes his speed at once for a difference this large,
constexpr double speed_trim_kmh = 4.0;           // and for a smaller one that lasts
constexpr double speed_trim_after_s = 8.0;
constexpr double detour_corridor_m = 600.0;      // a thermal this near the track ahead is worth passing through
constexpr double detour_reach_m = 3000.0;
constexpr double detour_least_ahead_m = 300.0;
constexpr double detour_passed_m = 120.0;
constexpr double climb_average_time_s = 30.0;
constexpr double weak_climb_mps = 0.5;
constexpr double least_circling_time_s = 150.0;
constexpr double thermal_fading_fraction = 0.85; // of the layer's top: climbs die out above

// Final glide, circuit and landing.
constexpr double final_glide_margin_m = 250.0;
constexpr double unseen_sink_mps = -0.1;   // the pilot's allowance for sink he cannot see on the way
constexpr double circuit_from_goal_m = 400.0;
constexpr double circuit_altitude_m = 100.0;
constexpr double circuit_airspeed_kmh = 95.0;
constexpr double circuit_bank_rad = 0.6108652381980153;   // 35 degrees
constexpr double circuit_centring_mps = 5.0;
constexpr double approach_airspeed_kmh = 95.0;
constexpr double approach_airbrake = 1.0;
constexpr double flare_height_m = 3.0;
constexpr double land_out_altitude_m = 250.0;
constexpr double land_out_near_goal_m = 100.0;   // near the goal he glides on while this much and 1 in 20 remain
constexpr double land_out_glide_ratio = 20.0;
constexpr double landing_roll_drag_mps2 = 1.0;
constexpr double wheel_brake_mps2 = 1.5;
constexpr double wheel_brake_below_kmh = 60.0;

// The radius of a level, coordinated turn, v squared over g tan(bank). At 92 km/h and 45 degrees
// that is 25.6 m/s and about 67 m; at 95 km/h and 35 degrees about 101 m. The bank must lie
// strictly between zero and a right angle.
double circle_radius_m(double airspeed_kmh, double bank_rad) {
    const double speed_mps = kmh_to_mps(airspeed_kmh);
    return speed_mps * speed_mps / (gravity_mps2 * std::tan(bank_rad));
}

}  // namespace

// The scenario and the polar are held by reference, so both must outlive the pilot. One passed
// flag is made for each thermal, under the same index as in the scenario.
Pilot::Pilot(const Scenario& scenario, const GliderPolar& polar)
    : scenario_(scenario),
      polar_(polar),
      landing_site_m_(scenario.goal_m),
      thermal_passed_(scenario.thermals.size(), false) {}

// The air-mass frame drifts with the free wind and coincides with the ground frame at time zero.
// With air moving east at 5 m/s, a point on the ground stands 300 m further west in it after 60 s.
GroundVector Pilot::air_mass_position(GroundVector ground_m, double sim_time_s) const {
    return ground_m - sim_time_s * free_wind(scenario_.weather);
}

double Pilot::final_glide_altitude_m(double distance_m, double tailwind_mps) const {
    const double speed_kmh =
        std::clamp(polar_.speed_to_fly_kmh(scenario_.mc_setting_mps, scenario_.environment_sink_mps),
                   slowest_cruise_kmh, fastest_cruise_kmh);
    const double sink_mps = polar_.vertical_speed_mps(speed_kmh) + scenario_.environment_sink_mps + unseen_sink_mps;
    // A headwind as strong as the airspeed would make the ground speed zero or negative; the floor
    // of 1 m/s turns that into a very large required altitude.
    const double ground_speed_mps = std::max(kmh_to_mps(speed_kmh) + tailwind_mps, 1.0);
    return final_glide_margin_m + distance_m / ground_speed_mps * -sink_mps;
}

// Needs a scenario with at least one climb. The index stays valid after the last climb because
// leave_thermal_when_done advances it only while another climb follows.
int Pilot::climb_thermal_index() const { return scenario_.climbs[static_cast<std::size_t>(climb_index_)].thermal; }

const Thermal& Pilot::climb_thermal() const {
    return scenario_.thermals[static_cast<std::size_t>(climb_thermal_index())];
}

// The stage and its start time change together, since the time in a stage is measured from this
// start.
void Pilot::enter(FlightPhase phase, double sim_time_s) {
    phase_ = phase;
    phase_start_s_ = sim_time_s;
}

double Pilot::heading_to_ground_point(const GliderState& glider, GroundVector target_m) const {
    // Crab into the crosswind so that the track over the ground leads to the target.
    const double track = bearing_of(target_m - glider.ground_position_m);
    const GroundVector wind = wind_at(scenario_.weather, glider.altitude_m);
    // The wind's component toward the right of the track, so a positive value turns the heading
    // left. With 5 m/s from the left at 25 m/s airspeed, the correction is asin(0.2), about 11.5
    // degrees.
    const double crosswind_mps = wind.dot(unit_of_bearing(track + 0.5 * pi));
    const double speed_mps = std::max(kmh_to_mps(glider.airspeed_kmh), 1.0);
    // The clamp keeps asin defined when the crosswind exceeds the airspeed; the heading then
    // stands square to the track, against the wind.
    return track - std::asin(std::clamp(crosswind_mps / speed_mps, -1.0, 1.0));
}

// Returns a point in the air-mass frame: the centre of a thermal to pass through, or the target
// itself, unchanged. The choice is remembered in detour_, so the pilot keeps to one thermal from
// step to step until he is within 120 m of it.
GroundVector Pilot::thermal_on_the_way(const GliderState& glider, GroundVector target_m) {
    // Fly on through a thermal just off the track ahead: the lift is worth a
    // small detour, and the speed to fly drops in it.
    if (detour_ >= 0) {
        const GroundVector centre = scenario_.thermals[static_cast<std::size_t>(detour_)].centre_m;
        if ((centre - glider.position_m).length() > detour_passed_m) return centre;
        // Marking it passed stops the search below, which runs on in the same call, from picking
        // the thermal just reached again.
        thermal_passed_[static_cast<std::size_t>(detour_)] = true;
        detour_ = -1;
    }
    const GroundVector to_target = target_m - glider.position_m;
    const double target_distance = to_target.length();
    // On top of the target there is no direction to normalise, and the division below would be by
    // zero.
    if (target_distance <= 0.0) return target_m;
    const GroundVector along_track = (1.0 / target_distance) * to_target;
    for (std::size_t i = 0; i < scenario_.thermals.size(); ++i) {
        const GroundVector centre = scenario_.thermals[i].centre_m;
        // The thermal being flown to is not a detour. The exact comparison works because
        // glide_to_thermal passes that thermal's own centre as the target.
        if (thermal_passed_[i] || centre == target_m) continue;
        const GroundVector offset = centre - glider.position_m;
        // Splits the offset into a part along the track and a part across it. Flying north, a
        // thermal 1500 m ahead and 400 m aside qualifies when the target is more than 1800 m away,
        // which leaves 300 m between them along the track.
        const double ahead = offset.dot(along_track);
        const double aside = (offset - ahead * along_track).length();
        if (ahead > detour_least_ahead_m && ahead < std::min(detour_reach_m, target_distance - detour_least_ahead_m) &&
            aside < detour_corridor_m) {
            // The first match in scenario order wins, not the nearest.
            detour_ = static_cast<int>(i);
            return centre;
        }
    }
    return target_m;
}

bool Pilot::too_low_to_go_on(const GliderState& glider) const {
    return !glider.on_ground && glider.altitude_m < land_out_altitude_m;
}

void Pilot::land_out(const GliderState& glider, double sim_time_s) {
    // A field below: circle down over it, then land into the wind.
    landing_site_m_ = glider.ground_position_m;
    // At or below 100 m there is no height left for circling down, so the circuit is skipped.
    enter(glider.altitude_m > circuit_altitude_m ? FlightPhase::circuit : FlightPhase::approach, sim_time_s);
}

// The order matters: the air is felt first, because the held speed is used by the controls, and
// the stage is chosen before the controls are made for it. A stage entered here therefore takes
// effect in the same step.
GliderControls Pilot::fly(const GliderState& glider, double sim_time_s, std::int64_t panel_time_ms, double step_s) {
    feel_the_air(glider, step_s);
    // Done on the first call, since the clicks need a panel time to start from, and once only.
    if (!planned_ground_checks_) {
        planned_ground_checks_ = true;
        plan_ground_checks(panel_time_ms);
    }
    // What the pilot sees as the step begins; a stage he enters in this step
    // is flown from it.
    const StepStart start{sim_time_s, panel_time_ms, sim_time_s - phase_start_s_,
                          air_mass_position(landing_site_m_, sim_time_s)};
    choose_phase(glider, start);
    return controls_for_phase(glider, start);
}

void Pilot::feel_the_air(const GliderState& glider, double step_s) {
    // A first-order lag: each step closes the fraction step / time constant of the gap, 2 % for a
    // step of 0.1 s. The step must stay well below both time constants for the averages to be
    // smooth.
    felt_netto_mps_ += (glider.air_vertical_mps - felt_netto_mps_) * (step_s / netto_feel_time_s);
    climb_average_mps_ += (glider.energy_rate_mps - climb_average_mps_) * (step_s / climb_average_time_s);
    speed_to_fly_kmh_ = std::clamp(polar_.speed_to_fly_kmh(scenario_.mc_setting_mps, felt_netto_mps_),
                                   slowest_cruise_kmh, fastest_cruise_kmh);
    const double speed_difference_kmh = std::abs(speed_to_fly_kmh_ - held_speed_kmh_);
    // The timer runs while the difference exceeds 4 km/h and restarts from zero when it does not.
    // Holding 120 km/h, the pilot ignores 123, takes up 126 after more than 8 s, and 135 at once.
    speed_difference_s_ = speed_difference_kmh > speed_trim_kmh ? speed_difference_s_ + step_s : 0.0;
    if (speed_difference_kmh > speed_change_kmh || speed_difference_s_ > speed_trim_after_s) {
        // The held speed begins at zero and the speed to fly is at least 95 km/h, so the first
        // step already sets it.
        held_speed_kmh_ = speed_to_fly_kmh_;
        speed_difference_s_ = 0.0;
    }
}

double Pilot::goal_distance_m(const GliderState& glider) const {
    return (scenario_.goal_m - glider.ground_position_m).length();
}

// ---------------------------------------------------------------- the stage

void Pilot::choose_phase(const GliderState& glider, const StepStart& start) {
    // At most one change of stage is made per step.
    const double now_s = start.sim_time_s;
    switch (phase_) {
        case FlightPhase::before_takeoff:
            if (now_s >= scenario_.takeoff_time_s) {
                enter(FlightPhase::takeoff_roll, now_s);
                plan_takeoff_clicks(start.panel_time_ms);
            }
            break;
        case FlightPhase::takeoff_roll:
            if (glider.airspeed_kmh >= liftoff_airspeed_kmh) enter(FlightPhase::tow, now_s);
            break;
        case FlightPhase::tow:
            if (glider.altitude_m >= scenario_.release_altitude_m) enter(FlightPhase::glide_to_thermal, now_s);
            break;
        case FlightPhase::glide_to_thermal:
            // Tested before the height, so a pilot who arrives low still tries the thermal rather
            // than landing out.
            if ((climb_thermal().centre_m - glider.position_m).length() < pull_up_distance_m) {
                enter(FlightPhase::thermal_entry, now_s);
            } else if (too_low_to_go_on(glider)) {
                land_out(glider, now_s);
            }
            break;
        case FlightPhase::thermal_entry:
            if (glider.airspeed_kmh <= circling_airspeed_kmh + roll_in_margin_kmh) {
                enter(FlightPhase::circling, now_s);
                // Starts the average afresh, so that the cruise and the pull-up do not count
                // toward the judgement of this climb.
                climb_average_mps_ = 0.0;
            }
            break;
        case FlightPhase::circling: leave_thermal_when_done(glider, start); break;
        case FlightPhase::final_glide: end_final_glide_when_there(glider, now_s); break;
        case FlightPhase::circuit:
            if (glider.altitude_m <= circuit_altitude_m) enter(FlightPhase::approach, now_s);
            break;
        case FlightPhase::approach:
            // Ground contact is tested first, because a glider on the ground may also be below the
            // flare height and would otherwise flare for a step.
            if (glider.on_ground) enter(FlightPhase::landing_roll, now_s);
            else if (glider.altitude_m <= flare_height_m) enter(FlightPhase::flare, now_s);
            break;
        case FlightPhase::flare:
            if (glider.on_ground) enter(FlightPhase::landing_roll, now_s);
            break;
        case FlightPhase::landing_roll:
            // An exact comparison: the roll ends only when the airspeed is precisely zero, not
            // merely small.
            if (glider.airspeed_kmh == 0.0) enter(FlightPhase::at_rest, now_s);
            break;
        case FlightPhase::at_rest: break;
    }
}

void Pilot::leave_thermal_when_done(const GliderState& glider, const StepStart& start) {
    const bool last_climb = climb_index_ + 1 == static_cast<int>(scenario_.climbs.size());
    // The average restarts from zero on entry, so it says little at first. The 150 s wait is five
    // of its 30 s time constants, enough for it to settle before it can condemn the climb.
    const bool weak = start.time_in_phase_s > least_circling_time_s && climb_average_mps_ < weak_climb_mps;
    const bool fading = glider.altitude_m >= thermal_fading_fraction * scenario_.layer.top_m;
    if (!last_climb) {
        const double leave_m = scenario_.climbs[static_cast<std::size_t>(climb_index_)].leave_altitude_m;
        if (glider.altitude_m >= leave_m || weak || fading) {
            // Must come before the increment, which makes climb_thermal_index() name the next
            // thermal.
            thermal_passed_[static_cast<std::size_t>(climb_thermal_index())] = true;
            ++climb_index_;
            enter(FlightPhase::glide_to_thermal, start.sim_time_s);
        }
    } else {
        const GroundVector course = unit_of_bearing(bearing_of(scenario_.goal_m - glider.ground_position_m));
        const double tailwind_mps = free_wind(scenario_.weather).dot(course);
        // A weak or fading climb also starts the final glide, even below the wanted altitude,
        // since waiting would gain little. The tailwind is negative for a headwind and so raises
        // that altitude.
        if (glider.altitude_m >= final_glide_altitude_m(goal_distance_m(glider), tailwind_mps) || weak || fading) {
            thermal_passed_[static_cast<std::size_t>(climb_thermal_index())] = true;
            enter(FlightPhase::final_glide, start.sim_time_s);
            plan_final_glide_entry(glider, start.panel_time_ms);
        }
    }
    // The stage is tested again because the branches above may just have left the thermal; landing
    // out would then overwrite the new stage.
    if (phase_ == FlightPhase::circling && too_low_to_go_on(glider)) land_out(glider, start.sim_time_s);
}

void Pilot::end_final_glide_when_there(const GliderState& glider, double sim_time_s) {
    const double distance_m = goal_distance_m(glider);
    if (distance_m < circuit_from_goal_m) {
        // Close to the goal the landing site is left as it is, so the circuit is flown over the
        // goal.
        enter(glider.altitude_m > circuit_altitude_m ? FlightPhase::circuit : FlightPhase::approach, sim_time_s);
    } else if (glider.altitude_m <
               std::min(land_out_altitude_m, land_out_near_goal_m + distance_m / land_out_glide_ratio)) {
        land_out(glider, sim_time_s);
    }
}

// ---------------------------------------------------------------- the controls

GliderControls Pilot::controls_for_phase(const GliderState& glider, const StepStart& start) {
    GliderControls controls;
    // Stages that set no heading of their own, such as the rolls, the thermal entry and the flare,
    // hold the present one.
    controls.heading_target_rad = glider.heading_rad;
    switch (phase_) {
        case FlightPhase::before_takeoff:
        case FlightPhase::at_rest: controls.mode = MotionMode::parked; break;
        case FlightPhase::takeoff_roll:
            controls.mode = MotionMode::ground_roll;
            controls.ground_acceleration_mps2 = tow_roll_acceleration_mps2;
            controls.airspeed_target_kmh = scenario_.tow_airspeed_kmh;
            break;
        case FlightPhase::tow: tow(glider, start.time_in_phase_s, controls); break;
        case FlightPhase::glide_to_thermal: glide_to_thermal(glider, controls); break;
        case FlightPhase::thermal_entry:
            controls.mode = MotionMode::gliding;
            controls.airspeed_target_kmh = circling_airspeed_kmh;
            break;
        case FlightPhase::circling:
            circle(circling_airspeed_kmh, circling_bank_rad, climb_thermal().centre_m, centring_speed_mps, controls);
            break;
        case FlightPhase::final_glide: glide_to_goal(glider, start.sim_time_s, controls); break;
        case FlightPhase::circuit:
            controls.airbrake = 1.0;
            // The landing site is fixed on the ground and so moves through the air mass with the
            // wind, while the thermals' centres stay put in it. Hence the faster centring than in
            // a climb.
            circle(circuit_airspeed_kmh, circuit_bank_rad, start.landing_site_in_air, circuit_centring_mps, controls);
            break;
        case FlightPhase::approach:
            controls.mode = MotionMode::gliding;
            controls.airspeed_target_kmh = approach_airspeed_kmh;
            controls.airbrake = approach_airbrake;
            // Lands into the wind. In a calm the bearing means nothing and the present heading is
            // kept.
            if (scenario_.weather.wind_speed_kmh > 0.0) controls.heading_target_rad = radians(scenario_.weather.wind_from_deg);
            break;
        case FlightPhase::flare:
            controls.mode = MotionMode::flaring;
            controls.airbrake = 1.0;
            // The descent eases from 1.35 m/s at 3 m to 0.15 m/s at the ground. The constant part
            // is what brings the glider down at all; without it the descent would fade to nothing
            // with height.
            controls.flare_descent_mps = 0.15 + 0.4 * glider.altitude_m;
            break;
        case FlightPhase::landing_roll:
            controls.mode = MotionMode::ground_roll;
            // Negative, to slow down: 1.0 m/s2 of drag, and 2.5 m/s2 below 60 km/h with the wheel
            // brake added.
            controls.ground_acceleration_mps2 =
                -(landing_roll_drag_mps2 + (glider.airspeed_kmh < wheel_brake_below_kmh ? wheel_brake_mps2 : 0.0));
            break;
    }
    return controls;
}

void Pilot::tow(const GliderState& glider, double time_in_phase_s, GliderControls& controls) const {
    controls.mode = MotionMode::towed;
    controls.airspeed_target_kmh = scenario_.tow_airspeed_kmh;
    // The climb rate grows in proportion to the time in the stage: half the tow's rate at 4 s, the
    // full rate from 8 s on.
    controls.tow_climb_mps = scenario_.tow_climb_mps * std::min(time_in_phase_s / tow_climb_ramp_s, 1.0);
    // Near the first thermal the tug circles once the pair is high enough.
    const GroundVector to_thermal = climb_thermal().centre_m - glider.position_m;
    // Once circling, the tow goes on circling even if the distance or height test no longer holds,
    // so it cannot flicker between circle and straight flight.
    if (glider.circling || (to_thermal.length() < tow_orbit_from_m && glider.altitude_m > tow_orbit_least_altitude_m)) {
        controls.circling = true;
        controls.circle_radius_m = tow_orbit_radius_m;
        controls.circle_centre_target_m = climb_thermal().centre_m;
        controls.centring_speed_mps = tow_orbit_centring_mps;
    } else {
        controls.heading_target_rad = bearing_of(to_thermal);
    }
}

void Pilot::glide_to_thermal(const GliderState& glider, GliderControls& controls) {
    controls.mode = MotionMode::gliding;
    controls.airspeed_target_kmh = held_speed_kmh_;
    const GroundVector target = thermal_on_the_way(glider, climb_thermal().centre_m);
    // Glider and thermal are both in the air-mass frame and drift together, so the plain bearing
    // needs no wind correction.
    controls.heading_target_rad = bearing_of(target - glider.position_m);
}

void Pilot::glide_to_goal(const GliderState& glider, double sim_time_s, GliderControls& controls) {
    controls.mode = MotionMode::gliding;
    controls.airspeed_target_kmh = held_speed_kmh_;
    const GroundVector goal_in_air = air_mass_position(scenario_.goal_m, sim_time_s);
    const GroundVector target = thermal_on_the_way(glider, goal_in_air);
    // thermal_on_the_way returns the goal unchanged when there is no detour, so exact equality
    // tells the cases apart. The goal is fixed on the ground and needs crabbing; a thermal drifts
    // with the air and is flown to directly.
    controls.heading_target_rad = target == goal_in_air ? heading_to_ground_point(glider, scenario_.goal_m)
                                                        : bearing_of(target - glider.position_m);
}

// Shared by the climb and the circuit. It sets no airbrake, so the circuit's setting, made before
// the call, is kept.
void Pilot::circle(double airspeed_kmh, double bank_rad, GroundVector centre_m, double centring_mps,
                   GliderControls& controls) const {
    controls.mode = MotionMode::gliding;
    controls.airspeed_target_kmh = airspeed_kmh;
    controls.circling = true;
    controls.circle_radius_m = circle_radius_m(airspeed_kmh, bank_rad);
    controls.circle_centre_target_m = centre_m;
    controls.centring_speed_mps = centring_mps;
}

}  // namespace bench::flight
