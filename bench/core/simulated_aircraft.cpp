// Dispatch of simulator events to the simulated radio and altimeter.
#include "bench/core/simulated_aircraft.h"

#include "bench/core/simulated_altimeter.h"
#include "bench/core/simulated_radio.h"

namespace bench {

bool apply_simulated_event(CockpitState& cockpit, SentEvent sent) {
    const CockpitState before = cockpit;
    cockpit.com_frequency_bcd = apply_radio_event(cockpit.com_frequency_bcd, sent.event, sent.parameter);
    cockpit.pressure_setting_hpa = apply_pressure_event(cockpit.pressure_setting_hpa, sent.event);
    return cockpit != before;
}

void apply_simulated_event(HostVariables& variables, SentEvent sent) {
    const CockpitState before{variables.as_double(token::pressure_setting_hpa), variables.as_uint32(token::com_frequency_bcd)};
    CockpitState after = before;
    if (!apply_simulated_event(after, sent)) return;
    if (after.com_frequency_bcd != before.com_frequency_bcd) variables.set_uint32(token::com_frequency_bcd, after.com_frequency_bcd);
    if (after.pressure_setting_hpa != before.pressure_setting_hpa)
        variables.set_double(token::pressure_setting_hpa, after.pressure_setting_hpa);
}

}  // namespace bench
