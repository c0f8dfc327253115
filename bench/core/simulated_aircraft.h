// The effects of the simulator events the gauges send, as the bench's
// simulated aircraft applies them to the host variables.
#pragma once

#include "bench/core/host_variables.h"

namespace bench {

struct SentEvent;

// Com radio tuning (0x10064..0x10067, 0x100AB) changes the com frequency
// (token 0x17); the altimeter knob (0x1015B, 0x1015C) the pressure setting
// (token 0x4B). Other events change nothing.
void apply_simulated_event(HostVariables& variables, SentEvent sent);

}  // namespace bench
