// Com frequencies between a simulator's megahertz and the radio's BCD digits.
#include <gtest/gtest.h>

#include <cmath>

#include "bench/sources/feeds/com_frequency.h"
#include "contract/com_frequency.h"

namespace bench::feeds {
namespace {

TEST(ComFrequency, MegahertzToBcdCutsToHundredths) {
    struct Case {
        double mhz;
        std::optional<std::uint32_t> bcd;
    };
    const Case cases[] = {
        {118.0, 0x1800},   {136.975, 0x3697}, {123.475, 0x2347},  {123.47499999, 0x2347}, {118.1, 0x1810},
        {122.999, 0x2299}, {100.0, 0x0000},   {199.99, 0x9999},   {99.99, std::nullopt},  {200.0, std::nullopt},
        {0.0, std::nullopt}, {-123.4, std::nullopt}, {NAN, std::nullopt}, {INFINITY, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(bcd_from_mhz(c.mhz), c.bcd) << c.mhz << " MHz";
}

// What the feed sends a simulator is the display's decoding of the digits;
// read back, every four decimal digits are the same digits again.
TEST(ComFrequency, TheDisplaysMegahertzReadBackAreTheSameDigits) {
    for (std::uint32_t hundredths = 0; hundredths <= 9999; ++hundredths) {
        const std::uint32_t bcd = (hundredths / 1000) << 12 | (hundredths / 100 % 10) << 8 |
                                  (hundredths / 10 % 10) << 4 | (hundredths % 10);
        ASSERT_EQ(bcd_from_mhz(contract::com_frequency_mhz(bcd)), bcd) << std::hex << bcd;
    }
    EXPECT_DOUBLE_EQ(contract::com_frequency_mhz(0x2345), 123.45);
}

}  // namespace
}  // namespace bench::feeds
