// The panel the bench flies: which instruments, in which order from left to
// right. Every command that runs the whole panel loads these.
#pragma once

#include <array>
#include <string_view>

namespace bench::panel {

inline constexpr std::array<std::string_view, 5> panel_modules{"zendavar", "pollavar", "fartelo", "altrimo", "radiqon"};

}  // namespace bench::panel
