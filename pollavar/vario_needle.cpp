// The plain variometer's needle value: sample gate, average and scale limit.
#include "pollavar/vario_needle.h"

#include "contract/gauge_clock.h"
#include "contract/host_tokens.h"
#include "contract/sim_vars.h"

namespace pollavar {

SimVar climb_var = {contract::token::vertical_speed_256, 0, {0.0}};

SampleWindow sample_window{};
int window_length = sample_window_slots;
double shown_value = 0.0;
std::int32_t last_sample_ms = 0;
std::int32_t now_ms = 0;

double vario_needle_cb(SimVar*) {
    // The variable is refreshed on every call, also when the gate drops it.
    const double climb = contract::read_sim_var(climb_var);
    now_ms = contract::ms_clock();
    if (contract::clock_interval(now_ms, last_sample_ms) > sample_gate_ms) {
        last_sample_ms = now_ms;
        shown_value = sample_window.add(climb, window_length);
    }
    // Only what the needle is given is limited; the average keeps its value,
    // so a strong climb that eases off stays at the stop until the average does.
    if (shown_value > scale_end) return scale_end;
    if (shown_value < -scale_end) return -scale_end;
    return shown_value;
}

}  // namespace pollavar
