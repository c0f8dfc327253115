// The altimeter's setting knob commands. How far one step moves the setting is
// the simulator's; the subscale shows the result at the next frame.
#include "altrimo/setting_knob.h"

#include "contract/host_tokens.h"
#include "contract/sim_vars.h"

namespace altrimo {

std::uint32_t pressure_up(PixelPoint*, std::uint32_t event_flags) {
    contract::send_event(contract::event::pressure_setting_up, pressure_step_parameter);
    return event_flags;
}

std::uint32_t pressure_down(PixelPoint*, std::uint32_t event_flags) {
    contract::send_event(contract::event::pressure_setting_down, pressure_step_parameter);
    return event_flags;
}

}  // namespace altrimo
