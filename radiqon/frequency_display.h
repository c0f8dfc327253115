// The radio's frequency display: it decodes the com frequency the simulator
// reports, four BCD digits with the hundreds digit 1 implied, and shows it as
// "118.00" in the display's text.
#pragma once

#include <cstdint>

namespace radiqon {

// The frequency that the display shows for a reported value, MHz, decoded
// as contract/com_frequency.h decodes the host's variable: 0x1800 is 118.00,
// 0x3697 is 136.97. Nibbles above 9 count ten or more of their digit's place
// (0xFFFF reads 266.65), and every bit above the low twelve counts into the
// tens-of-megahertz digit.
double decode_frequency_mhz(std::uint32_t reported);

// Writes `frequency_mhz` as "%6.2f" into `text`, which holds max_chars
// characters and the terminating NUL: a longer text (only a reported value
// above 0xFFFF gives one) is cut to its first max_chars characters.
void write_frequency_text(double frequency_mhz, char* text, std::int32_t max_chars);

// The display's work on every update: reads the com frequency, decodes it
// into the state's display_frequency and writes the display text into `text`.
void show_reported_frequency(char* text, std::int32_t max_chars);

}  // namespace radiqon
