// The variometer's glider polars: the table of 24 types, the sink model scaled
// by wing loading, the MacCready speed to fly, and the choice between climb
// and speed-to-fly indication (mode switch, airspeed, flap position).
#pragma once

#include <cstdint>

namespace zendavar {

// One glider type: vertical speed = a v^2 + b v + c in m/s (negative when
// sinking, v in km/h) at the wing loading mass / area. The numbers are kept in
// single precision, as the handbook table gives them, and widened to double
// wherever they are used.
struct GliderPolar {
    char name[10];     // 9 characters for the display, blank-padded, NUL-terminated
    float a;           // m/s per (km/h)^2
    float b;           // m/s per km/h
    float c;           // m/s
    float mass_kg;
    float area_m2;
};

inline constexpr int polar_count = 24;
extern const GliderPolar polar_table[polar_count];

// The row at glider_index. An index outside the table (only possible before
// the first install) reads the nearest end row instead of outside the table.
const GliderPolar& selected_polar();

// Scales the selected polar to wing_loading: polar_a_scaled = a / k,
// polar_b = b, polar_c_scaled = c x k with k = sqrt(10 x wing_loading).
// While wing_loading is still 0.0, a' is infinite and the polar's values are
// not numbers; nothing shown at that time depends on them.
void scale_polar();

// The scaled polar's vertical speed at `speed_kmh`, m/s, negative when sinking.
double polar_vertical_speed_mps(double speed_kmh);

// MacCready speed to fly, km/h, before averaging, from the averaged te_vario,
// this cycle's polar_sink and mc_setting. In lift stronger than the polar's
// sink plus the MacCready value the netto term is dropped, and if that still
// leaves no speed, the still-air best-glide speed of the polar is taken.
double speed_to_fly_kmh();

// The start-up polar reset: wing_loading from the selected polar row's mass
// and area. Also run when the pilot selects another glider.
void startup_polar_reset();

// The mode switch's positions: climb indication, automatic, speed to fly.
void select_mode_vario();
void select_mode_automatic();
void select_mode_stf();

// Once per vario cycle: in flap mode with the switch at automatic, the flap
// position decides (flaps at 0 = cruise); otherwise the airspeed decides, at
// most once per 6 whole seconds.
void automatic_mode_decision();

}  // namespace zendavar
