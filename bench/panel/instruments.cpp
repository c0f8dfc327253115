// Looking instruments up in the bench's table.
#include "bench/panel/instruments.h"

namespace bench::panel {

// The match is exact, case included. The pointer leads into the constant table, so it stays valid
// and the caller frees nothing.
const Instrument* find_instrument(std::string_view module) {
    for (const Instrument& instrument : instruments) {
        if (instrument.module == module) return &instrument;
    }
    return nullptr;
}

std::string module_names() {
    std::string names;
    for (const Instrument& instrument : instruments) {
        if (!names.empty()) names += ", ";
        names += instrument.module;
    }
    return names;
}

}  // namespace bench::panel
