// `panel replay`: a flight log flown through the five gauges.
#include <memory>

#include "bench/commands/command_line.h"
#include "bench/replay/replay_driver.h"

namespace bench {

void add_replay_command(CommandLine& panel) {
    auto options = std::make_shared<replay::ReplayOptions>();
    CLI::App& replay = panel.add("replay", "replay a flight log (IGC) on the panel; pictures, trace, plot, the vario measured",
                                 [options](std::ostream& out, std::ostream& errors) {
                                     return replay::run_replay(*options, out, errors);
                                 });
    replay::add_replay_options(replay, *options);
    replay.footer("The pilot switches the variometer on before take-off, sets vario indication (--mode auto\n"
                  "leaves the automatic switching on) and sets the altimeter to the field's elevation. DIR gets\n"
                  "the panel at take-off, the strongest climb, the longest glide and the landing, a contact\n"
                  "sheet, plot.png, trace.csv, vario.wav (the audio variometer over the plot's window) and\n"
                  "summary.txt, which measures the needle against the logger's vario (VAT) where the log has one.");
}

}  // namespace bench
