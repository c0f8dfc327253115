// The simulated com radio's tuning.
#include "bench/core/simulated_radio.h"

#include <algorithm>
#include <cstdio>

#include "contract/com_frequency.h"
#include "contract/host_tokens.h"

namespace bench {
namespace {

constexpr std::uint64_t bottom_hundredths = contract::com_frequency_hundredths(contract::com_band_bottom_bcd);
constexpr std::uint64_t top_hundredths = contract::com_frequency_hundredths(contract::com_band_top_bcd);
constexpr int lowest_mhz = static_cast<int>(bottom_hundredths / 100);       // 118
constexpr int highest_mhz = static_cast<int>(top_hundredths / 100);         // 136
constexpr int fraction_step = 5;                                            // hundredths of a megahertz
constexpr int highest_fraction = static_cast<int>(top_hundredths % 100);    // 95

// A frequency on the radio's grid.
struct Tuning {
    int mhz;       // 118..136
    int fraction;  // hundredths of a megahertz, 0..95 in steps of 5
};

Tuning tuning_of(std::uint32_t frequency_bcd) {
    std::uint64_t hundredths =
        std::clamp(contract::com_frequency_hundredths(frequency_bcd), bottom_hundredths, top_hundredths);
    hundredths -= hundredths % fraction_step;
    return {static_cast<int>(hundredths / 100), static_cast<int>(hundredths % 100)};
}

std::uint32_t bcd_of(const Tuning& tuning) {
    const auto digits = static_cast<std::uint32_t>((tuning.mhz - 100) * 100 + tuning.fraction);
    return (digits / 1000) << 12 | (digits / 100 % 10) << 8 | (digits / 10 % 10) << 4 | (digits % 10);
}

}  // namespace

std::string frequency_text(std::uint32_t frequency_bcd) {
    const std::uint64_t hundredths = contract::com_frequency_hundredths(frequency_bcd);
    char text[32];
    std::snprintf(text, sizeof text, "%llu.%02llu", static_cast<unsigned long long>(hundredths / 100),
                  static_cast<unsigned long long>(hundredths % 100));
    return text;
}

std::uint32_t bring_into_band(std::uint32_t frequency_bcd) { return bcd_of(tuning_of(frequency_bcd)); }

std::uint32_t apply_radio_event(std::uint32_t frequency_bcd, std::uint32_t event, std::uint32_t parameter) {
    if (event == contract::event::com_frequency_set) {
        return parameter & 0xFFFF;
    }
    Tuning tuning = tuning_of(frequency_bcd);
    switch (event) {
    case contract::event::com_mhz_up:
        tuning.mhz = tuning.mhz == highest_mhz ? lowest_mhz : tuning.mhz + 1;
        break;
    case contract::event::com_mhz_down:
        tuning.mhz = tuning.mhz == lowest_mhz ? highest_mhz : tuning.mhz - 1;
        break;
    case contract::event::com_fraction_up:
        tuning.fraction = tuning.fraction == highest_fraction ? 0 : tuning.fraction + fraction_step;
        break;
    case contract::event::com_fraction_down:
        tuning.fraction = tuning.fraction == 0 ? highest_fraction : tuning.fraction - fraction_step;
        break;
    default:
        return frequency_bcd;
    }
    return bcd_of(tuning);
}

}  // namespace bench
