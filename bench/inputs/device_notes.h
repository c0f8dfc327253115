// What a device source tells its user besides the inputs: a device found or
// gone, one that cannot be read. One line each, without the program's name.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "bench/inputs/control_bindings.h"

namespace bench::inputs {

// Takes each input as it comes, with the name of the device it came from.
using InputSink = std::function<void(std::string_view device, const InputEvent& event)>;
// Takes each note.
using NoteSink = std::function<void(const std::string& note)>;

// A device as `panel inputs` lists it.
struct DeviceDescription {
    std::string name;      // the device's own
    std::string where;     // "joystick 3", "/dev/input/event5"
    std::string offers;    // "12 buttons, 1 hat, 4 axes"
};

}  // namespace bench::inputs
