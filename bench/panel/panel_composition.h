// The panel the bench flies: which instruments, in which order from left to
// right (the instrument table's order). Every command that runs the whole
// panel loads these.
#pragma once

#include <array>
#include <string_view>

#include "bench/panel/instruments.h"

namespace bench::panel {

inline constexpr auto panel_modules = [] {
    std::array<std::string_view, instruments.size()> modules{};
    for (std::size_t i = 0; i < instruments.size(); ++i) modules[i] = instruments[i].module;
    return modules;
}();

}  // namespace bench::panel
