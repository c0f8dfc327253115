// The Linux kernel's input events as the panel reads them, one by one, the
// same for a device and for a recording of one (`cat /dev/input/event3 >
// knob.events`).
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include <linux/input.h>

#include "bench/inputs/device_notes.h"

namespace bench::inputs {

// The input of one kernel event: a key or button down (1) or up (0), or a
// relative axis's steps; none for what the panel has no use for (the
// reports' ends, a key's autorepeat, absolute axes).
std::optional<InputEvent> decode_device_event(const input_event& event);

// The kernel's events as a recording holds them: `cat /dev/input/event3 >
// knob.events` writes one. Throws std::runtime_error naming the file when it
// cannot be read or ends within an event.
std::vector<input_event> read_event_recording(const std::filesystem::path& file);

}  // namespace bench::inputs
