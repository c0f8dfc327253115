// An output of the live panel as a command line knows it: its name, its
// options, and how it is made from them and from what the session offers
// (the panel, the source's description, the terminal). The output registry
// lists every output; a live session makes the ones its command line asks
// for and then knows them only as LiveOutputs.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/inputs/control_bindings.h"
#include "bench/loop/live_output.h"
#include "bench/loop/live_panel.h"
#include "bench/loop/live_session.h"
#include "bench/outputs/sound/sound_settings.h"
#include "bench/outputs/window_choice.h"
#include "bench/panel/panel_choice.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace bench::outputs {

// What more than one output reads from the command line.
struct SharedOutputOptions {
    double scale = 1.0;                                // --scale: the window's first size and the screenshot's, times the panel's pixels
    std::optional<std::filesystem::path> screenshot;   // --screenshot: the window writes what it shows; headless, the frame is drawn
    bool headless = false;                             // --headless: no window
    audio::SoundSettings sound;                        // --sound-profile and each setting: the panel's sound, the browsers' and vario.wav's alike
    std::optional<std::string> listen;                 // --listen: where a server listens when its own option names no address
    inputs::ControlBindings bindings;                  // the keys, buttons and knobs of the pilot's actions: the window's, the browsers' and the hardware's
    std::vector<panel::NamedLayout> layouts;                  // the settings file's: the window's --layout and a browser's ?layout= name one
    WindowOptionTexts window;                          // --gauges, --arrange, --layout: the windows' instruments, and the headless screenshot's
};

// What the session offers an output that is being made.
struct OutputSession {
    std::string_view command;          // "panel live": how the lines an output prints begin
    const loop::LivePanel& panel;
    std::string source;                // the source's description, for titles: "built-in flight 'default', seed 1"
    int frames_per_second = loop::default_frames_per_second;
    const SharedOutputOptions& shared;
    std::ostream& out;                 // lines for the user (where to open the panel in a browser)
    std::ostream& warnings;            // what runs without (no sound device)
};

struct MadeOutput {
    explicit MadeOutput(std::unique_ptr<loop::LiveOutput> made, loop::LiveControls* its_controls = nullptr, bool nothing_reaches_the_user = false)
        : output(std::move(made)), controls(its_controls), idle(nothing_reaches_the_user) {}
    std::unique_ptr<loop::LiveOutput> output;
    std::string_view name;             // its descriptor's (set by the choices that make it)
    loop::LiveControls* controls = nullptr;  // the output's own input (a window's mouse and keys), part of `output`; none: it only shows
    bool idle = false;                 // made, yet nothing of the frames reaches the user (the sound without a device)
};

// One output's options as one command line holds them, and the output made from them.
class OutputOptions {
public:
    virtual ~OutputOptions() = default;
    // Adds the output's own options to `command`; what they read is kept
    // here, or in `shared` where other outputs read it too. Returns the
    // options added, in the order added.
    virtual std::vector<CLI::Option*> add_to(CLI::App& command, SharedOutputOptions& shared) = 0;
    // The output as the command line asks for it; none when it does not ask.
    // Throws std::runtime_error (a file that cannot be written, no display,
    // options that do not go together) with a message for the user.
    virtual std::optional<MadeOutput> make(const OutputSession& session) const = 0;
};

// When an output is made, the earlier stages first: the files, so that a
// path that cannot be written ends the command before a window opens; then
// the window, so that a missing display ends it before a sound device or a
// port is taken; then devices; then servers, whose addresses are printed
// once everything else is set up.
enum class OutputStage { files, window, devices, servers };

struct OutputDescriptor {
    std::string_view name;     // "trace"
    // The option that asks for the output, for messages: "--trace". Empty:
    // the output is made unless an option says otherwise (the window, the sound).
    std::string_view option;
    OutputStage stage = OutputStage::devices;
    std::unique_ptr<OutputOptions> (*new_options)() = nullptr;
};

}  // namespace bench::outputs
