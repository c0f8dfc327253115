// The bench's subcommands, in the order the help lists them.
#include "bench/commands/command_line.h"

namespace bench {

void add_panel_commands(CommandLine& panel) {
    add_script_command(panel);
    add_render_command(panel);
    add_fly_command(panel);
    add_replay_command(panel);
    add_showcase_command(panel);
    add_live_command(panel);
    add_feeds_command(panel);
    add_config_command(panel);
    add_sound_command(panel);
    add_inputs_command(panel);
}

}  // namespace bench
