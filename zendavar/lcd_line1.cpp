// The first text line and the power-up timing. After a click on the power
// switch's on side the line greets with the maker's text, shows the selected
// glider, and the instrument goes into operation after more than 15 whole
// seconds of seconds_clock. From the four-second point every update resets
// the wing loading to the glider's nominal value.
#include "zendavar/lcd_line1.h"

#include <cstdio>

#include "contract/gauge_clock.h"
#include "zendavar/controls.h"
#include "zendavar/final_glide.h"
#include "zendavar/menu_texts.h"
#include "zendavar/polars.h"
#include "zendavar/vario_state.h"

namespace zendavar {
namespace {

constexpr char greeting_text[] = "NL  FS98E";
constexpr std::int32_t greeting_until_s = 2;     // shown while fewer whole seconds have passed
constexpr std::int32_t glider_name_until_s = 4;
constexpr std::int32_t operating_after_s = 15;   // operation begins at the first update past this

// The start-up phases. Returns true while the line shows a start-up text and
// the update ends there.
bool startup_phase(char* text, std::size_t text_size) {
    const std::int32_t since_power_on_s = contract::clock_interval(contract::seconds_clock(), state.power_on_time);
    if (since_power_on_s < greeting_until_s) {
        std::snprintf(text, text_size, "%s", greeting_text);
        return true;
    }
    if (since_power_on_s < glider_name_until_s) {
        compose_glider_name(text, text_size);
        return true;
    }
    if (since_power_on_s > operating_after_s) {
        state.operating = 1;
        state.startup_running = 0;
    }
    startup_polar_reset();
    return false;
}

}  // namespace

double lcd_line1_update(SimVar* source, char* text, std::size_t text_size) {
    const double source_value = source != nullptr ? source->value.as_double : 0.0;
    // Without a buffer the texts go to a scratch line, so the timing still runs.
    char scratch[line1_max_chars + 1];
    if (text == nullptr || text_size == 0) {
        text = scratch;
        text_size = sizeof scratch;
    }
    if (state.startup_running != 0 && startup_phase(text, text_size)) {
        return source_value;
    }
    if (state.powered != 0) {
        final_glide_arming_check();
        compose_menu_text(text, text_size);
    } else {
        text[0] = '\0';
    }
    step_button_release();
    return source_value;
}

}  // namespace zendavar
