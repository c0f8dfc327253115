// Reading host variables: refresh through the host, then take the value.
#pragma once

#include <cstdint>
#include <cstring>

#include "contract/gauge_records.h"
#include "contract/module_linkage.h"

namespace contract {

inline double read_sim_var(SimVar& variable) {
    host().sim_var_read(&variable);
    return variable.value.as_double;
}

// For variables whose value field holds an unsigned 32-bit integer in its first
// four bytes rather than a double.
inline std::uint32_t read_sim_var_uint32(SimVar& variable) {
    host().sim_var_read(&variable);
    std::uint32_t value = 0;
    std::memcpy(&value, variable.value.bytes, sizeof value);
    return value;
}

inline void send_event(std::uint32_t event, std::uint32_t parameter) { host().host_event_send(event, parameter); }

}  // namespace contract
