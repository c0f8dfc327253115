// The glider as a point mass: airspeed with a first-order response to the
// pilot's stick, altitude from the energy balance, and a horizontal path that
// is either a straight course toward a heading or a position on a circle.
#pragma once

#include "bench/sources/flight/air_mass.h"
#include "bench/sources/flight/day_weather.h"
#include "bench/sources/flight/glider_polar.h"
#include "bench/sources/flight/ground_vector.h"

namespace bench::flight {

enum class MotionMode {
    parked,        // standing on the ground
    ground_roll,   // rolling on the ground: tow start or landing run
    towed,         // behind the tug: the tug sets the climb
    gliding,       // free flight
    flaring,       // holding off just above the ground, trading speed for a gentle descent
};

// What the pilot (or the tug) asks of the glider in one step.
struct GliderControls {
    MotionMode mode = MotionMode::parked;
    double airspeed_target_kmh = 0.0;
    double ground_acceleration_mps2 = 0.0;  // ground roll: tug's pull (+) or wheel brake (-)
    double tow_climb_mps = 0.0;             // towed: climb of the combination in still air
    double airbrake = 0.0;                  // 0 closed .. 1 fully out
    double flare_descent_mps = 0.0;         // flaring: the descent the pilot holds, > 0
    // The path: a straight course toward a heading, or circling.
    bool circling = false;
    double heading_target_rad = 0.0;
    double circle_radius_m = 0.0;           // taken when a circle begins
    GroundVector circle_centre_target_m;    // air-mass frame; the pilot shifts the circle toward it
    double centring_speed_mps = 0.0;
};

struct GliderState {
    GroundVector position_m;          // air-mass frame: where the glider is among the thermals
    GroundVector ground_position_m;   // over the ground; start field at the origin
    double heading_rad = 0.0;         // compass bearing of the airspeed vector
    double bank_rad = 0.0;
    double airspeed_kmh = 0.0;
    double altitude_m = 0.0;
    bool on_ground = true;

    // Circling: the glider stands on a circle around `circle_centre_m` at
    // bearing `circle_bearing_rad` from it, turning left.
    bool circling = false;
    GroundVector circle_centre_m;
    double circle_radius_m = 0.0;
    double circle_bearing_rad = 0.0;

    // Rates of the last step.
    double vertical_speed_mps = 0.0;    // altitude change, as a pressure variometer sees it
    double energy_rate_mps = 0.0;       // total-energy climb: d/dt of altitude + v^2 / 2g
    double air_vertical_mps = 0.0;      // the air's own vertical velocity at the glider
    double polar_vertical_mps = 0.0;    // the glider's sink through the air, brakes and bank included
    GroundVector ground_velocity_mps;
};

// Airspeed response of the glider to the stick.
inline constexpr double airspeed_time_constant_s = 2.0;
inline constexpr double airspeed_change_limit_mps2 = 3.0;
// Extra sink of the fully opened airbrakes at 100 km/h; it grows with v^3.
inline constexpr double airbrake_sink_at_100kmh_mps = 3.0;
// Bank of the pilot's heading changes in cruise.
inline constexpr double course_change_bank_rad = 0.5235987755982988;   // 30 degrees

// The airbrakes' added vertical speed at `airspeed_kmh`, m/s, <= 0.
double airbrake_vertical_speed_mps(double airbrake, double airspeed_kmh);

// Advances the glider by `step_s` seconds.
void advance_glider(GliderState& state, const GliderControls& controls, const AirMass& air,
                    const DayWeather& weather, const GliderPolar& polar, double step_s);

}  // namespace bench::flight
