// Dispatch of simulator events to the simulated radio and altimeter.
#include "bench/core/simulated_aircraft.h"

#include "bench/core/panel_session.h"
#include "bench/core/simulated_altimeter.h"
#include "bench/core/simulated_radio.h"

namespace bench {

void apply_simulated_event(HostVariables& variables, SentEvent sent) {
    const std::uint32_t frequency = variables.as_uint32(token::com_frequency_bcd);
    const std::uint32_t tuned = apply_radio_event(frequency, sent.event, sent.parameter);
    if (tuned != frequency) variables.set_uint32(token::com_frequency_bcd, tuned);

    const double setting_hpa = variables.as_double(token::pressure_setting_hpa);
    const double set_hpa = apply_pressure_event(setting_hpa, sent.event);
    if (set_hpa != setting_hpa) variables.set_double(token::pressure_setting_hpa, set_hpa);
}

}  // namespace bench
