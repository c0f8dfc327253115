// `panel fly`: until the built-in flight lands, the panel at a moment of flight.
#include <iostream>

#include "bench/commands.h"

namespace bench {

int fly_command(const std::vector<std::string>& args) {
    std::cerr << "panel fly: the built-in flight is not in this bench yet; drawing the panel in a climb instead\n";
    return showcase_command(args);
}

}  // namespace bench
