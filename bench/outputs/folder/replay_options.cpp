// The options of `panel replay`, defined once for its command line and its help.
#include "bench/outputs/folder/replay_options.h"

#include <map>
#include <string>

#include <CLI/CLI.hpp>

namespace bench::replay {

// Binds each option of the command line directly to a field of `options`, so that object must
// outlive the parsing of `command`. The defaults shown in the help are given as text: the folder's
// is read from `options.out` when this runs, the mode's is fixed here. The mode's words go through
// a map to `VarioMode`, in upper or lower case.
CLI::Option* add_replay_options(CLI::App& command, ReplayOptions& options) {
    command.add_option("FILE", options.log, "the flight log (IGC)")->required()->check(CLI::ExistingFile);
    CLI::Option* out = command.add_option("--out", options.out, "the folder to write into")
                           ->type_name("DIR")
                           ->default_str(options.out.string());
    const std::map<std::string, VarioMode> modes{{"vario", VarioMode::vario}, {"auto", VarioMode::automatic}};
    command
        .add_option("--mode", options.mode,
                    "vario: the pilot sets plain vario indication; auto: the variometer's automatic switching")
        ->type_name("vario|auto")
        ->transform(CLI::CheckedTransformer(modes, CLI::ignore_case))
        ->default_str("vario");
    return command.add_flag("--live", options.live, "play the log in the live window instead of writing the folder")
        ->excludes(out);
}

}  // namespace bench::replay
