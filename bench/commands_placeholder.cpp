// Subcommands whose parts are still being built.
#include <iostream>

#include "bench/commands.h"

namespace bench {

PictureWriter picture_writer() { return {}; }

int render_command(const std::vector<std::string>&) {
    std::cerr << "panel render: this bench was built without its renderer\n";
    return 2;
}

int fly_command(const std::vector<std::string>&) {
    std::cerr << "panel fly: the built-in flight is not part of this bench yet\n";
    return 2;
}

}  // namespace bench
