// One step of the point-mass glider.
#include "bench/sources/flight/glider_motion.h"

#include <algorithm>
#include <cmath>

namespace bench::flight {
namespace {

// Moves the point-mass glider through one step: first the airspeed, then the path at the mean
// speed, then the height, and last the rates. The motion mode selects both the speed law and the
// climb law. Flaring is the exception in order, as its end speed comes out of the energy balance
// after the path is done. Position is kept twice, in the drifting air mass where the circles lie
// and over the ground, and both must advance together.
double responding_airspeed_kmh(double airspeed_kmh, double target_kmh, double step_s) {
    // The gap to the target closes with the time constant, up to the limit: 20 km/h short asks for
    // 2.8 m/s2, while 30 km/h short would ask for 4.2 and gets 3.
    const double change_mps2 = std::clamp(kmh_to_mps(target_kmh - airspeed_kmh) / airspeed_time_constant_s,
                                          -airspeed_change_limit_mps2, airspeed_change_limit_mps2);
    return std::max(airspeed_kmh + mps_to_kmh(change_mps2 * step_s), 0.0);
}

double rolling_airspeed_kmh(double airspeed_kmh, const GliderControls& controls, double step_s) {
    const double rolled_kmh = airspeed_kmh + mps_to_kmh(controls.ground_acceleration_mps2 * step_s);
    // The pull stops at the target speed. The inner maximum keeps a glider already faster than the
    // target at its speed instead of dropping it to the target in one step.
    if (controls.ground_acceleration_mps2 > 0.0) return std::min(rolled_kmh, std::max(controls.airspeed_target_kmh, airspeed_kmh));
    // Braking ends at rest, exactly.
    return std::max(rolled_kmh, 0.0);
}

// Moves the glider along its path for one step at the mean airspeed
// `speed_mps`, in air that moves over the ground at `local_wind`. Sets the
// heading, the bank and both positions.
void follow_path(GliderState& state, const GliderControls& controls, double speed_mps, GroundVector local_wind,
                 GroundVector free, double step_s) {
    // The air-mass frame already moves with the free wind, so only the difference between the
    // local and the free wind shifts the glider within it.
    const GroundVector drift_in_air_mass = step_s * (local_wind - free);
    // The radius is divided by below, so a circle without one is flown as a straight course.
    if (controls.circling && !state.on_ground && controls.circle_radius_m > 0.0) {
        if (!state.circling) {
            // Roll into a left turn: the centre lies to the left of the heading.
            state.circling = true;
            // Frozen for the whole circle; a new radius in the controls counts only when the next
            // circle begins.
            state.circle_radius_m = controls.circle_radius_m;
            state.circle_centre_m =
                state.position_m + controls.circle_radius_m * unit_of_bearing(state.heading_rad - 0.5 * pi);
            // Seen from the centre the glider is on the opposite side: heading north, the centre
            // lies west and the glider east of it.
            state.circle_bearing_rad = state.heading_rad + 0.5 * pi;
        }
        const GroundVector old_position = state.position_m;
        const GroundVector to_target = controls.circle_centre_target_m - state.circle_centre_m;
        const double target_distance = to_target.length();
        // Capped at the distance left, so the centre cannot overshoot its target. At 5 m/s and 50
        // ms it moves at most 0.25 m a step.
        const double shift = std::min(target_distance, controls.centring_speed_mps * step_s);
        if (target_distance > 0.0) state.circle_centre_m += (shift / target_distance) * to_target;
        state.circle_centre_m += drift_in_air_mass;
        // A left turn makes the bearing fall, by speed over radius: 25 m/s on 100 m is 0.25 rad/s,
        // a circle in about 25 s.
        state.circle_bearing_rad =
            wrap_angle(state.circle_bearing_rad - speed_mps / state.circle_radius_m * step_s);
        state.position_m = state.circle_centre_m + state.circle_radius_m * unit_of_bearing(state.circle_bearing_rad);
        // The heading is the tangent: due east of the centre, the glider flies north.
        state.heading_rad = wrap_angle(state.circle_bearing_rad - 0.5 * pi);
        // A left turn banks to the left: negative.
        state.bank_rad = -std::atan(speed_mps * speed_mps / (gravity_mps2 * state.circle_radius_m));
        // Taken from the actual displacement, so the centring shift and the drift are included;
        // the free wind brings it from the air-mass frame to the ground.
        state.ground_velocity_mps = (1.0 / step_s) * (state.position_m - old_position) + free;
        state.ground_position_m += step_s * state.ground_velocity_mps;
        return;
    }
    // Cleared so that the next circle starts from a fresh centre.
    state.circling = false;
    double turn_rate = 0.0;
    // The speed check also keeps the division below away from zero.
    if (!state.on_ground && speed_mps > 1.0) {
        // Turn rate at the bank limit: at 25 m/s about 0.23 rad/s, or 13 degrees a second.
        const double most = gravity_mps2 * std::tan(course_change_bank_rad) / speed_mps;
        // Half the remaining error per second, so the turn eases out: 20 degrees off asks for 10
        // degrees a second.
        const double wanted = wrap_angle(controls.heading_target_rad - state.heading_rad) / 2.0;
        turn_rate = std::clamp(wanted, -most, most);
    }
    state.heading_rad = wrap_angle(state.heading_rad + turn_rate * step_s);
    // The same turn relation solved for bank, so the limit above gives 30 degrees, positive to the
    // right.
    state.bank_rad = std::atan(speed_mps * turn_rate / gravity_mps2);
    const GroundVector through_air = speed_mps * unit_of_bearing(state.heading_rad);
    state.ground_velocity_mps = through_air + local_wind;
    state.position_m += step_s * through_air + drift_in_air_mass;
    state.ground_position_m += step_s * state.ground_velocity_mps;
}

}  // namespace

double airbrake_vertical_speed_mps(double airbrake, double airspeed_kmh) {
    const double speed_ratio = airspeed_kmh / 100.0;
    // Half brakes at 100 km/h give -1.5 m/s; full brakes at 200 km/h give -24 m/s.
    return -airbrake_sink_at_100kmh_mps * airbrake * speed_ratio * speed_ratio * speed_ratio;
}

void advance_glider(GliderState& state, const GliderControls& controls, const AirMass& air,
                    const DayWeather& weather, const GliderPolar& polar, double step_s) {
    const double start_airspeed_kmh = state.airspeed_kmh;
    const double start_altitude_m = state.altitude_m;
    const GroundVector free = free_wind(weather);
    const GroundVector local_wind = wind_at(weather, state.altitude_m);
    // On the ground the air's lift is left out, so a thermal cannot raise a parked glider.
    state.air_vertical_mps = state.on_ground ? 0.0 : air.vertical_velocity_mps(state.position_m, state.altitude_m);

    double end_airspeed_kmh = start_airspeed_kmh;
    switch (controls.mode) {
        case MotionMode::parked: end_airspeed_kmh = 0.0; break;
        case MotionMode::ground_roll: end_airspeed_kmh = rolling_airspeed_kmh(start_airspeed_kmh, controls, step_s); break;
        case MotionMode::towed:
        case MotionMode::gliding:
            end_airspeed_kmh = responding_airspeed_kmh(start_airspeed_kmh, controls.airspeed_target_kmh, step_s);
            break;
        case MotionMode::flaring: break;  // follows from the energy below
    }

    const double mean_speed_mps = kmh_to_mps(0.5 * (start_airspeed_kmh + end_airspeed_kmh));
    follow_path(state, controls, mean_speed_mps, local_wind, free, step_s);
    if (controls.mode == MotionMode::parked || controls.mode == MotionMode::ground_roll) state.bank_rad = 0.0;

    const double mean_airspeed_kmh = mps_to_kmh(mean_speed_mps);
    double climb_mps = 0.0;
    state.polar_vertical_mps = 0.0;
    switch (controls.mode) {
        case MotionMode::parked:
        case MotionMode::ground_roll: break;
        case MotionMode::towed:
            state.polar_vertical_mps = polar.turning_vertical_speed_mps(mean_airspeed_kmh, state.bank_rad);
            // The tug and the air set the climb; the polar's sink is only recorded in the state.
            climb_mps = controls.tow_climb_mps + state.air_vertical_mps;
            if (state.on_ground && climb_mps <= 0.0) climb_mps = 0.0;
            break;
        case MotionMode::gliding: {
            state.polar_vertical_mps = polar.turning_vertical_speed_mps(mean_airspeed_kmh, state.bank_rad) +
                                       airbrake_vertical_speed_mps(controls.airbrake, mean_airspeed_kmh);
            // What the glider loses or gains in speed it gains or loses in height.
            const double speed_change_mps2 = kmh_to_mps(end_airspeed_kmh - start_airspeed_kmh) / step_s;
            // At 30 m/s, speeding up by 1 m/s2 costs about 3.1 m/s of climb.
            climb_mps = state.air_vertical_mps + state.polar_vertical_mps - mean_speed_mps * speed_change_mps2 / gravity_mps2;
            break;
        }
        case MotionMode::flaring: {
            state.polar_vertical_mps = polar.vertical_speed_mps(start_airspeed_kmh) +
                                       airbrake_vertical_speed_mps(controls.airbrake, start_airspeed_kmh);
            climb_mps = -controls.flare_descent_mps;
            const double energy_rate = state.air_vertical_mps + state.polar_vertical_mps;
            const double start_mps = kmh_to_mps(start_airspeed_kmh);
            // The descent is held, so speed pays for the rest. With an energy rate of -0.8 m/s and
            // a descent of 0.3 m/s, 25 m/s falls to about 24.99 in 50 ms.
            const double speed_squared = start_mps * start_mps + 2.0 * gravity_mps2 * (energy_rate - climb_mps) * step_s;
            end_airspeed_kmh = mps_to_kmh(std::sqrt(std::max(speed_squared, 0.0)));
            break;
        }
    }

    state.airspeed_kmh = end_airspeed_kmh;
    state.altitude_m = start_altitude_m + climb_mps * step_s;
    // Exactly zero counts as on the ground.
    if (state.altitude_m > 0.0) {
        state.on_ground = false;
    } else {
        state.altitude_m = 0.0;
        state.on_ground = true;
        state.circling = false;
    }
    // Measured after the clamp to the ground: touching down from 0.01 m in a 50 ms step shows -0.2
    // m/s, whatever climb was computed.
    state.vertical_speed_mps = (state.altitude_m - start_altitude_m) / step_s;
    const double start_mps = kmh_to_mps(start_airspeed_kmh);
    const double end_mps = kmh_to_mps(end_airspeed_kmh);
    // In gliding flight the exchange of speed and height cancels here, leaving the air's motion
    // plus the glider's sink, unless the step ends on the ground.
    state.energy_rate_mps =
        state.vertical_speed_mps + (end_mps * end_mps - start_mps * start_mps) / (2.0 * gravity_mps2 * step_s);
}

}  // namespace bench::flight
