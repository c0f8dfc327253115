// The com radio's module state: where its knobs stand and what its display
// last decoded, in one record that lies in module storage as it stands when
// the module is loaded; no routine of the gauge resets it. The knobs follow
// only this gauge's own clicks; the display follows the simulator. A test
// starts afresh by assigning a new RadioState.
#pragma once

#include <cstdint>

#include "contract/gauge_records.h"
#include "contract/host_tokens.h"
#include "radiqon/knob_state.h"

namespace radiqon {

struct RadioState {
    // The simulator's com frequency, the gauge's own host variable. Its value
    // field holds an unsigned 32-bit integer in its first four bytes, not a double.
    SimVar com_frequency_var{contract::token::com_frequency_bcd, 0, {0.0}};
    double display_frequency = 0.0;            // MHz, the frequency last decoded

    std::int32_t mhz_index = 0;                // outer tuning ring, 0..mhz_positions - 1
    std::int32_t khz_index = 0;                // inner tuning knob, 0..khz_positions - 1
    std::int32_t volume_position = 0;          // 0..volume_top
    std::int32_t channel_position = channel_top;  // the knob starts on its last channel
};

extern RadioState state;

}  // namespace radiqon
