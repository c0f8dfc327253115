// Linux input devices (/dev/input/event*) through libevdev: a Raspberry Pi's
// rotary encoders (EV_REL such as REL_DIAL, or keys), a USB keypad, a
// control knob. The folder is looked at again every second, so that a device
// plugged in later is opened and one that went away is picked up when it
// comes back. The kernel's events are decoded one by one (device_events.h).
// Windows has no such devices: there the list stays empty.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "bench/inputs/device_notes.h"

namespace bench::inputs {

// Events read from one device in one poll at most; the rest wait in the kernel.
inline constexpr int max_device_events_per_poll = 512;
inline constexpr std::int64_t device_rescan_interval_ms = 1000;

class InputDevices {
public:
    explicit InputDevices(std::filesystem::path folder = "/dev/input");
    ~InputDevices();
    InputDevices(const InputDevices&) = delete;
    InputDevices& operator=(const InputDevices&) = delete;

    // The devices' events since the last poll at real time `real_ms`; the
    // folder looked at again when due. A device that vanished lets go of
    // what it held.
    void poll(std::int64_t real_ms, const InputSink& inputs, const NoteSink& notes);
    std::vector<DeviceDescription> devices() const;

private:
    struct Open;
    void rescan(const NoteSink& notes);

    std::filesystem::path folder_;
    std::optional<std::int64_t> scanned_ms_;
    std::vector<std::unique_ptr<Open>> open_;
    std::vector<std::filesystem::path> unreadable_;   // told once each
};

}  // namespace bench::inputs
