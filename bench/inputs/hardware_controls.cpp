// The knobs and buttons as the session's controls.
#include "bench/inputs/hardware_controls.h"

#include <ostream>

namespace bench::inputs {

// Turns joystick and input-device events into panel actions, once per poll. Each source hands its
// inputs to take(), which looks up the bound action and records a press, release or click in
// actions_; after both sources are read, the queue is applied to the panel in the same poll. A
// source not chosen in the constructor stays empty and is skipped. Notes from both go out through
// note().
HardwareControls::HardwareControls(ControlBindings bindings, const HardwareChoice& choice, std::ostream& notes, std::string who)
    : bindings_(std::move(bindings)), notes_(notes), who_(std::move(who)) {
    if (choice.joysticks) joysticks_.emplace();
    if (choice.devices) devices_.emplace(*choice.devices);
}

void HardwareControls::note(const std::string& line) { notes_ << who_ << ": " << line << "\n" << std::flush; }

void HardwareControls::take(std::string_view device, const InputEvent& event) {
    // An input that no binding covers ends here and leaves the queue untouched.
    const PilotAction* action = bindings_.action_for(event, device);
    if (action == nullptr) return;
    if (event.kind == InputKind::device_relative) actions_.click(*action, event.value);
    else if (event.value != 0) actions_.press(*action);
    else actions_.release(*action);
}

void HardwareControls::poll(loop::LivePanel& panel, loop::SessionSwitches&, std::int64_t real_ms) {
    const InputSink inputs = [this](std::string_view device, const InputEvent& event) { take(device, event); };
    const NoteSink notes = [this](const std::string& line) { note(line); };
    if (joysticks_) joysticks_->poll(inputs, notes);
    if (devices_) devices_->poll(real_ms, inputs, notes);
    actions_.apply(panel, real_ms);

    const std::int64_t left_out = actions_.left_out();
    // Told at 0, a count of 3 is noted at once; if it reaches 7 two seconds later that stays
    // quiet, and the next note, five seconds after the first, gives the new total.
    if (left_out > left_out_told_ && (!left_out_told_ms_ || real_ms - *left_out_told_ms_ >= left_out_note_interval_ms)) {
        note("a control was worked faster than the panel takes (" + std::to_string(max_clicks_per_frame) +
             " steps a frame): " + std::to_string(left_out) + " steps left out so far");
        left_out_told_ = left_out;
        left_out_told_ms_ = real_ms;
    }
}

HardwareChoice hardware_for(const ControlBindings& bindings) {
    HardwareChoice choice;
    if (bindings.uses_devices()) choice.devices = "/dev/input";
    return choice;
}

}  // namespace bench::inputs
