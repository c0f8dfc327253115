// Decoding the reported com frequency and writing the display text.
#include "radiqon/frequency_display.h"

#include <cstring>

#include "contract/com_frequency.h"
#include "contract/fixed_text.h"
#include "contract/sim_vars.h"
#include "radiqon/radio_state.h"

namespace radiqon {

double decode_frequency_mhz(std::uint32_t reported) { return contract::com_frequency_mhz(reported); }

void write_frequency_text(double frequency_mhz, char* text, std::int32_t max_chars) {
    if (text == nullptr || max_chars < 0) {
        return;
    }
    const contract::FixedText formatted = contract::fixed_text(frequency_mhz, 6, 2);
    const std::size_t length = static_cast<std::size_t>(formatted.length);
    const std::size_t kept = length < static_cast<std::size_t>(max_chars) ? length : static_cast<std::size_t>(max_chars);
    std::memcpy(text, formatted.chars, kept);
    text[kept] = '\0';
}

void show_reported_frequency(char* text, std::int32_t max_chars) {
    state.display_frequency = decode_frequency_mhz(contract::read_sim_var_uint32(state.com_frequency_var));
    write_frequency_text(state.display_frequency, text, max_chars);
}

}  // namespace radiqon
