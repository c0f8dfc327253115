// The texts of the ten menu items on the nine-character first line.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zendavar {

inline constexpr std::int32_t line1_max_chars = 9;

// Writes the text of the selected menu item into `text` (at most text_size
// bytes, NUL included). A figure too wide for its place saturates at the
// largest value its place holds (distance 9999 km, wind 99999 / -9999 km/h);
// anything else that would still be longer than the buffer is cut at its end.
void compose_menu_text(char* text, std::size_t text_size);

// The selected glider's nine-character type name, as the start-up shows it.
void compose_glider_name(char* text, std::size_t text_size);

}  // namespace zendavar
