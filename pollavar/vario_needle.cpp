// The plain variometer's needle value: sample gate, average and scale limit.
#include "pollavar/vario_needle.h"

#include "contract/gauge_clock.h"
#include "contract/sim_vars.h"

namespace pollavar {

constinit NeedleState state{};

double vario_needle_cb(SimVar*) {
    // The variable is refreshed on every call, also when the gate drops it.
    const double climb = contract::read_sim_var(state.climb_var);
    state.now_ms = contract::ms_clock();
    if (contract::clock_interval(state.now_ms, state.last_sample_ms) > sample_gate_ms) {
        state.last_sample_ms = state.now_ms;
        state.shown_value = state.sample_window.add(climb, state.window_length);
    }
    // Only what the needle is given is limited; the average keeps its value,
    // so a strong climb that eases off stays at the stop until the average does.
    if (state.shown_value > scale_end) return scale_end;
    if (state.shown_value < -scale_end) return -scale_end;
    return state.shown_value;
}

}  // namespace pollavar
