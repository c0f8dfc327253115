// An event a gauge sent to the host (contract/host_tokens.h names them), with its parameter.
#pragma once

#include <cstdint>

namespace bench {

struct SentEvent {
    std::uint32_t event;
    std::uint32_t parameter;
    bool operator==(const SentEvent&) const = default;
};

}  // namespace bench
