// Where a host finds an instrument's elements: the place of each in the
// element chain as the host walks it, the background first (1), and the name
// a reader of the panel's traces knows it by. Each instrument lists its own
// in its instrument.h.
#pragma once

#include <string_view>

namespace contract {

struct ChainElement {
    int position;
    std::string_view name;
};

}  // namespace contract
