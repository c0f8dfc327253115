// The average-climb line and the climb trend. Samples are single precision,
// like the window that sums them; the newest sample counts twice and slot 320
// is never summed, so a steady climb reads 319/320 of itself.
#include "zendavar/lcd_line2.h"

#include <cstdio>

#include "contract/fixed_text.h"
#include "contract/gauge_clock.h"
#include "contract/units.h"
#include "zendavar/instrument.h"
#include "zendavar/vario_state.h"

namespace zendavar {
namespace {

constexpr std::int32_t sample_after_ms = 100;       // a sample at the first update past this
constexpr float vario_units_per_mps = static_cast<float>(contract::vertical_speed_units_per_mps);
constexpr double trend_dead_band_mps = 0.0001;
// The average's decimals, in the order they are tried: tenths, else whole m/s.
constexpr int average_decimals[] = {1, 0};


// The average with one decimal ("%4.1f"). An average of -10.0 m/s or less, or
// of 100.0 m/s or more, would take five places: it is shown in whole m/s
// instead ("%4.0f", "-12", " 150"), and beyond -999 or 9999 as those values.
void show_average(char* text, std::size_t text_size, float average_mps) {
    const double average = static_cast<double>(average_mps);
    for (const int decimals : average_decimals) {
        const contract::FixedText figure = contract::fixed_text(average, line2_max_chars, decimals);
        std::snprintf(text, text_size, "%s", figure.chars);
        if (figure.length <= line2_max_chars) {
            return;
        }
    }
    std::snprintf(text, text_size, "%s", average < 0.0 ? "-999" : "9999");
}

// The trend keeps the direction of the last change beyond the dead band.
void update_trend(float average_mps) {
    const double average = static_cast<double>(average_mps);
    state.trend_value = trend_none;
    if (state.last_climb_average - trend_dead_band_mps > average) {
        state.trend_falling = 1;
        state.trend_rising = 0;
    }
    if (state.last_climb_average + trend_dead_band_mps < average) {
        state.trend_rising = 1;
        state.trend_falling = 0;
    }
    if (state.trend_rising != 0) {
        state.trend_value = trend_up;
    }
    if (state.trend_falling != 0) {
        state.trend_value = trend_down;
    }
}

}  // namespace

double lcd_line2_update(SimVar* source, char* text, std::size_t text_size) {
    const double source_value = source != nullptr ? source->value.as_double : 0.0;
    char scratch[line2_max_chars + 1];
    if (text == nullptr || text_size == 0) {
        text = scratch;
        text_size = sizeof scratch;
    }
    const std::int32_t now_ms = contract::ms_clock();
    if (state.operating == 0) {
        state.climb_sample_ms = now_ms;
        text[0] = '\0';
        return source_value;
    }
    if (contract::clock_interval(now_ms, state.climb_sample_ms) > sample_after_ms) {
        const float climb_mps = static_cast<float>(state.te_vario) / vario_units_per_mps;
        const float average_mps = state.climb_window.add(climb_mps, climb_window_length);
        show_average(text, text_size, average_mps);
        update_trend(average_mps);
        state.last_climb_average = static_cast<double>(average_mps);
        state.climb_sample_ms = now_ms;
    }
    return source_value;
}

}  // namespace zendavar
