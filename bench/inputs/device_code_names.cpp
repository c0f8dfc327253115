// Linux input code names through libevdev's tables.
#include "bench/inputs/device_code_names.h"

#include <libevdev/libevdev.h>

namespace bench::inputs {

std::optional<DeviceCode> device_code_named(std::string_view name) {
    const bool relative = name.starts_with("REL_");
    if (!relative && !name.starts_with("KEY_") && !name.starts_with("BTN_")) return std::nullopt;
    const int code = libevdev_event_code_from_name_n(relative ? EV_REL : EV_KEY, name.data(), name.size());
    if (code < 0) return std::nullopt;
    return DeviceCode{relative, code};
}

std::string device_code_name(const DeviceCode& code) {
    const char* name = libevdev_event_code_get_name(code.relative ? EV_REL : EV_KEY, static_cast<unsigned>(code.code));
    if (name != nullptr) return name;
    return std::string(code.relative ? "REL_" : "KEY_") + std::to_string(code.code);
}

}  // namespace bench::inputs
