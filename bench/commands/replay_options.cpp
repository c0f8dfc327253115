// The options of `panel replay`, defined once for its command line and its help.
#include "bench/commands/replay_options.h"

#include <cctype>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

namespace bench {
namespace {

// The --mode a word names, in any case; none for another word.
std::optional<log::VarioMode> mode_named(std::string text) {
    // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
    // char can hold outside ASCII.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (text == "vario") return log::VarioMode::vario;
    if (text == "auto") return log::VarioMode::automatic;
    return std::nullopt;
}

}  // namespace

CLI::Option* add_replay_options(CLI::App& command, ReplayOptions& options) {
    command.add_option("FILE", options.log, "the flight log (IGC)")->required()->check(CLI::ExistingFile);
    CLI::Option* out = command.add_option("--out", options.out, "the folder to write into")
                           ->type_name("DIR")
                           ->default_str(options.out.string());
    // CLI11 runs the check before the function, so the optional dereferenced there holds a value:
    // "Auto" sets automatic, "fast" ends in the check's message. The default given here is only
    // text for the help; the real one is set in ReplayOptions and the two must agree.
    command
        .add_option_function<std::string>(
            "--mode", [&options](const std::string& text) { options.mode = *mode_named(text); },
            "vario: the pilot sets plain vario indication; auto: the variometer's automatic switching")
        ->type_name("vario|auto")
        ->check(CLI::Validator(
            [](std::string& text) { return mode_named(text) ? std::string() : "takes vario or auto, not '" + text + "'"; }, "",
            "MODE"))
        ->default_str("vario");
    // Only an --out actually typed conflicts with --live; its default does not count.
    return command.add_flag("--live", options.live, "play the log in the live window instead of writing the folder")
        ->excludes(out);
}

}  // namespace bench
