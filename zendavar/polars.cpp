// The glider polar table, the sink model, the speed to fly and the automatic
// choice of speed-to-fly indication.
#include "zendavar/polars.h"

#include <cmath>

#include "contract/gauge_clock.h"
#include "contract/numeric.h"
#include "contract/sim_vars.h"
#include "contract/units.h"
#include "zendavar/instrument.h"
#include "zendavar/vario_state.h"

namespace zendavar {

// Turns the selected glider's coefficients into a sink rate, a speed to fly and the choice between
// climb and speed-to-fly indication, passing results through the shared `state`. Each vario cycle
// makes that choice first, then scales the polar, computes the sink from it and last derives the
// speed to fly. The order matters, because the later steps read the scaled coefficients and sink
// that the earlier ones leave behind. Mode and glider changes write to the same `state` between
// cycles.
const GliderPolar polar_table[polar_count] = {
    {"304 - 15m", -0.00274f, 0.0234f, -0.08274f, 450.0f, 9.9f},
    {"304 - 17m", -0.002407f, 0.018439f, -0.063107f, 450.0f, 11.6f},
    {"ASH 25   ", -0.0026078f, 0.0133466f, -0.0332944f, 750.0f, 16.3f},
    {"ASK 13   ", -0.0068914f, 0.0463011f, -0.1177445f, 480.0f, 17.5f},
    {"ASK 18   ", -0.0059422f, 0.0460303f, -0.1236964f, 335.0f, 13.0f},
    {"ASW 17   ", -0.0034736f, 0.0270308f, -0.0774237f, 570.0f, 14.9f},
    {"ASW 19   ", -0.0027262f, 0.0186787f, -0.0616319f, 450.0f, 10.8f},
    {"ASW 20   ", -0.0030313f, 0.0264985f, -0.0914313f, 420.0f, 10.5f},
    {"B 4      ", -0.0030609f, 0.0148278f, -0.0442019f, 350.0f, 14.0f},
    {"C.Libelle", -0.0029665f, 0.0196989f, -0.0638994f, 330.0f, 9.8f},
    {"Cirrus   ", -0.0036903f, 0.031399f, -0.1024569f, 460.0f, 12.6f},
    {"DG300  32", -0.0031509f, 0.0272619f, -0.0925933f, 330.0f, 10.3f},
    {"DG300  40", -0.0031509f, 0.0272619f, -0.0925933f, 411.0f, 10.3f},
    {"DG300  50", -0.0031509f, 0.0272619f, -0.0925933f, 515.0f, 10.3f},
    {"DG600M 15", -0.0021261f, 0.0150125f, -0.0544288f, 525.0f, 11.0f},
    {"DG600M 18", -0.0017088f, 0.0090405f, -0.0311277f, 525.0f, 11.6f},
    {"FS 29    ", -0.0032265f, 0.0254244f, -0.0778508f, 450.0f, 11.0f},
    {"G103 TwII", -0.0038312f, 0.0271208f, -0.0779608f, 580.0f, 17.8f},
    {"Janus B  ", -0.004077f, 0.030375f, -0.08613f, 700.0f, 17.4f},
    {"Ka 6 E   ", -0.0047229f, 0.0370476f, -0.1141541f, 300.0f, 12.4f},
    {"LS 1 f   ", -0.0032559f, 0.0263026f, -0.0877745f, 390.0f, 9.7f},
    {"LS 4     ", -0.0035743f, 0.0314498f, -0.1019137f, 472.0f, 10.5f},
    {"Nimbus II", -0.002073f, 0.0101697f, -0.0296831f, 650.0f, 14.4f},
    {"Ventus 2C", -0.0024609f, 0.0190784f, -0.06397f, 525.0f, 11.0f},
};

namespace {

constexpr std::int32_t automatic_decision_gap_s = 5;   // more than 5 whole seconds between decisions
constexpr std::int32_t flaps_cruise_position = 0;

}  // namespace

const GliderPolar& selected_polar() {
    const std::int32_t row =
        state.glider_index < 0 ? 0 : (state.glider_index >= polar_count ? polar_count - 1 : state.glider_index);
    return polar_table[row];
}

void scale_polar() {
    const GliderPolar& polar = selected_polar();
    // Dividing a and multiplying c by k stretches the curve equally in speed and sink, so the best
    // glide ratio stays the same. LS 4 at 44.95 kg/m^2: k = 21.2, a' = -0.0001686, c' = -2.161.
    const double k = std::sqrt(state.wing_loading * 10.0);
    state.polar_a_scaled = static_cast<double>(polar.a) / k;
    state.polar_b = static_cast<double>(polar.b);
    state.polar_c_scaled = static_cast<double>(polar.c) * k;
}

double polar_vertical_speed_mps(double speed_kmh) {
    return ((state.polar_a_scaled * speed_kmh) * speed_kmh + state.polar_b * speed_kmh) + state.polar_c_scaled;
}

double speed_to_fly_kmh() {
    const double netto_mps = (state.te_vario - state.polar_sink) / contract::vertical_speed_units_per_mps;
    // Solves a' v^2 = c' + netto - MacCready for v^2. LS 4 in still air: MacCready 0 gives 113
    // km/h, 1 m/s gives 137 km/h. Since a' is negative, strong lift makes the quotient negative,
    // which has no root. A quotient that is not a number passes both tests below and is returned
    // as such.
    double q = (state.polar_c_scaled + netto_mps - state.mc_setting) / state.polar_a_scaled;
    if (q < 0.0) {
        q = (state.polar_c_scaled - state.mc_setting) / state.polar_a_scaled;
    }
    if (q < 0.0) {
        q = state.polar_c_scaled / state.polar_a_scaled;
    }
    return std::sqrt(q);
}

void automatic_mode_decision() {
    if (state.flap_mode != 0) {
        if (state.mode_switch == mode_automatic) {
            // A flap reading that is not a number truncates to int32_indefinite:
            // not the cruise position, so climb indication.
            const std::int32_t flaps = contract::truncate_to_int32(contract::read_sim_var(state.flap_var));
            // Runs on every call, without the time gap that the airspeed choice observes.
            state.stf_active = flaps == flaps_cruise_position ? 1 : 0;
        }
        return;
    }
    state.auto_check_now = contract::seconds_clock();
    if (contract::clock_interval(state.auto_check_now, state.auto_check_last) > automatic_decision_gap_s) {
        if (state.mode_switch == mode_automatic) {
            state.stf_active = state.airspeed_kmh > static_cast<double>(state.auto_switch_speed) ? 1 : 0;
        }
        // Restarts the gap in every switch position, so after a change to automatic the old
        // indication can stay until the next decision.
        state.auto_check_last = state.auto_check_now;
    }
}

void select_mode_vario() {
    state.mode_switch = mode_vario;
    state.stf_active = 0;
    // Uses the reading of the last airspeed check, not a fresh one, to restart the gap.
    state.auto_check_last = state.auto_check_now;
}

void select_mode_automatic() { state.mode_switch = mode_automatic; }

void select_mode_stf() {
    state.mode_switch = mode_stf;
    state.stf_active = 1;
    state.auto_check_last = state.auto_check_now;
}

void startup_polar_reset() {
    const GliderPolar& polar = selected_polar();
    // Replaces any wing loading the pilot has set; the scaled coefficients follow at the next
    // scale_polar().
    state.wing_loading = static_cast<double>(polar.mass_kg) / static_cast<double>(polar.area_m2);
}

}  // namespace zendavar
