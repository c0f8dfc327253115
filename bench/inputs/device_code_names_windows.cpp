// Windows has no Linux input codes: no name is one, and a code is shown by its number.
#include "bench/inputs/device_code_names.h"

namespace bench::inputs {

std::optional<DeviceCode> device_code_named(std::string_view) { return std::nullopt; }

std::string device_code_name(const DeviceCode& code) {
    return std::string(code.relative ? "REL_" : "KEY_") + std::to_string(code.code);
}

}  // namespace bench::inputs
