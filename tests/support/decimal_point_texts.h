// The modules' texts that carry a decimal point, each with the text it must
// read in any locale: the table that the comma-locale test on Linux and its
// twin under Wine both go through, after their process has set a locale whose
// decimal point is a comma, as a host that calls setlocale does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "radiqon/frequency_display.h"
#include "zendavar/instrument.h"
#include "zendavar/menu_texts.h"
#include "zendavar/vario_state.h"

namespace test_support {

struct DecimalPointText {
    const char* shows;
    const char* expected;
    void (*write)(char* text, std::size_t text_size);
};

// A fresh variometer state with menu item `item` selected.
inline zendavar::VarioState& variometer_showing(std::int32_t item) {
    zendavar::state = zendavar::VarioState{};
    zendavar::state.menu_item = item;
    return zendavar::state;
}

inline void radio_text(std::uint32_t reported_bcd, char* text, std::size_t text_size) {
    radiqon::write_frequency_text(radiqon::decode_frequency_mhz(reported_bcd), text,
                                  static_cast<std::int32_t>(text_size) - 1);
}

inline const DecimalPointText decimal_point_texts[] = {
    {"the radio at its start", "118.00", [](char* text, std::size_t size) { radio_text(0x1800, text, size); }},
    {"the radio tuned", "136.97", [](char* text, std::size_t size) { radio_text(0x3697, text, size); }},
    {"MacCready at its start", "MC    0.0",
     [](char* text, std::size_t size) {
         variometer_showing(zendavar::menu::mac_cready);
         zendavar::compose_menu_text(text, size);
     }},
    {"MacCready set", "MC    1.5",
     [](char* text, std::size_t size) {
         variometer_showing(zendavar::menu::mac_cready).mc_setting = 1.5;
         zendavar::compose_menu_text(text, size);
     }},
    {"final-glide distance", "DIST 45.5",
     [](char* text, std::size_t size) {
         variometer_showing(zendavar::menu::distance).glide_distance = 45.5;
         zendavar::compose_menu_text(text, size);
     }},
    {"headwind", "WIND-25.0",
     [](char* text, std::size_t size) {
         variometer_showing(zendavar::menu::wind).wind_speed = -25.0;
         zendavar::compose_menu_text(text, size);
     }},
    {"total-energy compensation", "CS  100.0",
     [](char* text, std::size_t size) {
         zendavar::VarioState& state = variometer_showing(zendavar::menu::glider);
         state.alt_function = 1;
         state.te_compensation = 1000;
         zendavar::compose_menu_text(text, size);
     }},
};

// Each text as the module writes it now, in a buffer the size the host gives
// the display ("" when it fits).
inline std::string mismatch(const DecimalPointText& text) {
    char written[zendavar::line1_max_chars + 1] = {};
    text.write(written, sizeof written);
    if (std::string(written) == text.expected) return "";
    return std::string(text.shows) + ": \"" + written + "\", not \"" + text.expected + "\"";
}

}  // namespace test_support
