// The subcommands of the Windows panel, in the order the help lists them:
// all but `live` and `feeds`, which need the simulator feeds' sockets.
#include "bench/commands/command_line.h"

namespace bench {

void add_panel_commands(CommandLine& panel) {
    add_script_command(panel);
    add_render_command(panel);
    add_fly_command(panel);
    add_replay_command(panel);
    add_showcase_command(panel);
    add_sound_command(panel);
}

}  // namespace bench
