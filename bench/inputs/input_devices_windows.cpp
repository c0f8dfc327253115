// Windows has no Linux input devices: the list stays empty, and a binding
// that names one is told so once.
#include "bench/inputs/input_devices.h"

namespace bench::inputs {

struct InputDevices::Open {};

InputDevices::InputDevices(std::filesystem::path folder) : folder_(std::move(folder)) {}
InputDevices::~InputDevices() = default;

void InputDevices::rescan(const NoteSink& notes) {
    notes("Linux input devices are not read on Windows: bind keys or joystick inputs instead");
}

void InputDevices::poll(std::int64_t real_ms, const InputSink&, const NoteSink& notes) {
    if (scanned_ms_) return;
    scanned_ms_ = real_ms;
    rescan(notes);
}

std::vector<DeviceDescription> InputDevices::devices() const { return {}; }

}  // namespace bench::inputs
