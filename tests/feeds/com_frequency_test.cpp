// Com frequencies between a simulator's megahertz and the radio's BCD digits.
#include <gtest/gtest.h>

#include <cmath>

#include "bench/feeds/com_frequency.h"

namespace bench::feeds {
namespace {

TEST(ComFrequency, MegahertzToBcdCutsToHundredths) {
    struct Case {
        double mhz;
        std::optional<std::uint32_t> bcd;
    };
    // The hundreds digit is implied and thousandths are cut, not rounded: 122.999 gives 0x2299,
    // not 0x2300. Yet 118.1, which has no exact binary form, must still give 0x1810. The range
    // takes in 100 and leaves out 200; NaN and infinity give no value.
    const Case cases[] = {
        {118.0, 0x1800},   {136.975, 0x3697}, {123.475, 0x2347},  {123.47499999, 0x2347}, {118.1, 0x1810},
        {122.999, 0x2299}, {100.0, 0x0000},   {199.99, 0x9999},   {99.99, std::nullopt},  {200.0, std::nullopt},
        {0.0, std::nullopt}, {-123.4, std::nullopt}, {NAN, std::nullopt}, {INFINITY, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(bcd_from_mhz(c.mhz), c.bcd) << c.mhz << " MHz";
}

TEST(ComFrequency, BcdToMegahertzAndBackIsTheSameFrequency) {
    // Each passes through a double, so the cut must not lose a hundredth on the way back.
    for (std::uint32_t bcd : {0x1800u, 0x2305u, 0x3697u, 0x0000u, 0x9999u, 0x1234u}) {
        EXPECT_EQ(bcd_from_mhz(mhz_from_bcd(bcd)), bcd) << std::hex << bcd;
    }
    EXPECT_DOUBLE_EQ(mhz_from_bcd(0x2345), 123.45);
}

}  // namespace
}  // namespace bench::feeds
