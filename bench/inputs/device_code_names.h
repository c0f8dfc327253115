// The Linux input codes by the kernel's names ("KEY_VOLUMEUP", "BTN_0",
// "REL_DIAL"), as libevdev knows them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bench::inputs {

struct DeviceCode {
    bool relative = false;   // EV_REL; else EV_KEY
    int code = 0;
};

// The code of a key or button name (KEY_*, BTN_*) or a relative axis (REL_*), or none.
std::optional<DeviceCode> device_code_named(std::string_view name);
// The name of a code ("REL_DIAL"), or its number when it has none.
std::string device_code_name(const DeviceCode& code);

}  // namespace bench::inputs
