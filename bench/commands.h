// The bench's subcommands beyond scripts.
#pragma once

#include <string>
#include <vector>

#include "bench/script/script_runner.h"

namespace bench {

// Writes gauge pictures as PNG, or an empty writer when the bench has no renderer.
PictureWriter picture_writer();

int render_command(const std::vector<std::string>& args);
int fly_command(const std::vector<std::string>& args);
int showcase_command(const std::vector<std::string>& args);

}  // namespace bench
