// Com frequency conversions; see com_frequency.h.
#include "bench/sources/feeds/com_frequency.h"

#include <cmath>

namespace bench::feeds {
namespace {

constexpr std::int64_t lowest_hundredths = 10000;    // 100.00 MHz
constexpr std::int64_t highest_hundredths = 19999;   // 199.99 MHz

}  // namespace

std::optional<std::uint32_t> bcd_from_mhz(double mhz) {
    if (!std::isfinite(mhz)) return std::nullopt;
    // Whole kilohertz first, so that 123.475 held as 123.47499999 still reads 123.47 and 118.1 reads 118.10.
    const std::int64_t khz = std::llround(mhz * 1000.0);
    const std::int64_t hundredths = khz / 10;
    if (khz < 0 || hundredths < lowest_hundredths || hundredths > highest_hundredths) return std::nullopt;
    std::int64_t digits = hundredths - lowest_hundredths;
    std::uint32_t bcd = 0;
    for (int place = 0; place < 4; ++place) {
        bcd |= static_cast<std::uint32_t>(digits % 10) << (4 * place);
        digits /= 10;
    }
    return bcd;
}

}  // namespace bench::feeds
