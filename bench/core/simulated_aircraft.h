// The effects of the simulator events the gauges send on the cockpit, as the
// bench's simulated aircraft applies them: the one rule every caller uses,
// the frame loop on its cockpit and the script mode on its variables.
#pragma once

#include "bench/core/cockpit_state.h"
#include "bench/core/host_variables.h"
#include "bench/core/sent_event.h"

namespace bench {

// Com radio tuning (0x10064..0x10067, 0x100AB) changes the com frequency;
// the altimeter knob (0x1015B, 0x1015C) the pressure setting. Other events
// change nothing. Returns whether the cockpit changed.
bool apply_simulated_event(CockpitState& cockpit, SentEvent sent);

// The same rule on the cockpit's variables (token 0x17, token 0x4B), as an
// event is sent: a variable the event leaves as it was is not written.
void apply_simulated_event(HostVariables& variables, SentEvent sent);

}  // namespace bench
