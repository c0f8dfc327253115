// `panel inputs`: the joysticks and input devices the panel sees, and each
// of their inputs as it comes, written as a binding takes it, with the action
// it works under the settings file's [keys] and [inputs], to help a user bind
// his knobs and buttons; `--bindings` prints what every action is bound to.
#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <thread>

#include "bench/commands/command_line.h"
#include "bench/commands/live_command_options.h"
#include "bench/core/command_errors.h"
#include "bench/core/interrupt_request.h"
#include "bench/inputs/bindings_texts.h"
#include "bench/inputs/control_bindings.h"
#include "bench/inputs/input_devices.h"
#include "bench/inputs/sdl_joysticks.h"

namespace bench {
namespace {

// Prints the pilot's bindings, or watches joysticks and input devices and prints each input with
// the action bound to it. The command line is parsed first; the callback then reads the settings
// file, which fills the bindings through the registered sections, and only then prints the table
// or starts watch_inputs. Watching is a single polling loop that ends on an interrupt or after the
// time asked for.
constexpr std::chrono::milliseconds poll_interval{10};

// Has to stay at one address once the command is registered: CLI11 and the sections keep
// references to its members. The shared pointer in add_inputs_command sees to that.
struct InputsCommandOptions {
    // Empty means no time limit; the loop then runs until an interrupt.
    std::optional<double> seconds;
    std::filesystem::path devices = "/dev/input";
    bool bindings = false;
    bool markdown = false;
    std::optional<std::filesystem::path> config;   // --config FILE
    settings::SettingsSections sections;           // the file's [keys] and [inputs]
    inputs::ControlBindings bound;                 // the defaults with the file's over them
};

// Writes the input through the same input_text that spells bindings, then adds what happened. A
// relative device reports steps, so a value of 1 gives " (1 step)" and 3 gives " (3 steps)"; for
// the other kinds any value but 0 is " down" and 0 is " up".
std::string event_text(const inputs::InputEvent& event) {
    const std::string input = inputs::input_text({event.kind, event.code, event.direction, {}});
    if (event.kind == inputs::InputKind::device_relative) return input + " (" + std::to_string(event.value) + (event.value == 1 ? " step)" : " steps)");
    return input + (event.value != 0 ? " down" : " up");
}

int watch_inputs(const InputsCommandOptions& options, std::ostream& out, std::ostream& errors) {
    return report_errors("panel inputs", errors, [&] {
        const InterruptRequest signals;
        const inputs::ControlBindings& bindings = options.bound;
        std::optional<inputs::SdlJoysticks> joysticks;
        // Joysticks that can't be started are no reason to stop: the error is printed, `joysticks`
        // stays empty, and the input devices are still watched.
        try {
            joysticks.emplace();
        } catch (const std::runtime_error& error) {
            errors << "panel inputs: " << error.what() << "\n";
        }
        inputs::InputDevices devices(options.devices);
        // Flushed at each line, here and for the events, so that an input shows at once even when
        // the output goes to a pipe.
        const inputs::NoteSink notes = [&out](const std::string& note) { out << note << "\n" << std::flush; };
        const inputs::InputSink events = [&](std::string_view device, const inputs::InputEvent& event) {
            // Null when nothing is bound to the input; the line is then printed without an arrow,
            // which still tells the user how to write the binding.
            const inputs::PilotAction* action = bindings.action_for(event, device);
            out << device << ": " << event_text(event) << (action != nullptr ? "  -> " + std::string(action->name) : std::string())
                << "\n" << std::flush;
        };
        out << "panel inputs: the joysticks and devices of " << options.devices.string()
            << " as they come and go, and their inputs (Ctrl-C ends)\n" << std::flush;
        // The steady clock keeps --seconds right when the system's time is changed during the run.
        const auto start = std::chrono::steady_clock::now();
        bool listed = false;
        while (!InterruptRequest::requested()) {
            const auto elapsed_ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
            if (joysticks) joysticks->poll(events, notes);
            devices.poll(elapsed_ms, events, notes);
            // The devices are counted once, after the first poll, since before it none need have
            // been found yet. Later arrivals are left to the notes.
            if (!listed) {
                listed = true;
                std::size_t seen = devices.devices().size() + (joysticks ? joysticks->devices().size() : 0);
                if (seen == 0) out << "no joystick or input device yet; plug one in, or see that " << options.devices.string() << " may be read\n" << std::flush;
            }
            // Tested after polling, so even a very short time gets one full round. With --seconds
            // 0.5 the loop ends in the first round that began 500 ms or more after the start.
            if (options.seconds && static_cast<double>(elapsed_ms) >= *options.seconds * 1000.0) break;
            // Without the pause the loop would keep a processor core busy; with it, an input waits
            // about 10 ms at most for the next poll.
            std::this_thread::sleep_for(poll_interval);
        }
        return 0;
    });
}

}  // namespace

void add_inputs_command(CommandLine& panel) {
    auto options = std::make_shared<InputsCommandOptions>();
    CLI::App& command = panel.add("inputs", "the joysticks and input devices the panel sees, and each input as it comes, to bind them",
                                  [options](std::ostream& out, std::ostream& errors) {
                                      // The settings file's bindings, read as panel live reads them: the
                                      // whole file is checked, a bad one refused at its line.
                                      const int read = report_errors("panel inputs", errors, [&] {
                                          // Called for its effect on options->bound, which the
                                          // registered sections fill; the settings it returns are
                                          // not needed here.
                                          read_settings(options->config, options->sections);
                                          return 0;
                                      });
                                      if (read != 0) return read;
                                      // Ends before any joystick or device is opened, so the table
                                      // can be printed without access to them.
                                      if (options->bindings) {
                                          out << (options->markdown ? inputs::bindings_table_markdown(options->bound)
                                                                    : inputs::bindings_text(options->bound));
                                          return 0;
                                      }
                                      return watch_inputs(*options, out, errors);
                                  });
    // Registered now but run later: the sections keep a reference to options->bound and write to
    // it when the callback reads the settings file.
    add_bindings_sections(options->sections, options->bound);
    add_config_option(command, options->config);
    command.add_flag("--bindings", options->bindings,
                     "print every action of the pilot's and the keys and inputs the settings file binds to it");
    // `needs` makes --markdown without --bindings a command line error instead of a flag that does
    // nothing.
    command.add_flag("--markdown", options->markdown, "with --bindings: print them as a Markdown table")->needs("--bindings");
    command.add_option("--seconds", options->seconds, "end after this many seconds (else Ctrl-C ends)")
        ->type_name("S")
        ->check(CLI::PositiveNumber);
    command.add_option("--devices", options->devices, "the folder of the Linux input devices")
        ->type_name("DIR")
        ->capture_default_str();
    command.footer("Each input is printed as a binding writes it (\"button 3\", \"hat 0 up\", \"REL_DIAL +\"), with the\n"
                   "action it works now: the defaults with the settings file's [keys] and [inputs] over them\n"
                   "(the file panel live reads, or --config FILE). Linux input devices need read access: the\n"
                   "'input' group.");
}

}  // namespace bench
