// The standard atmosphere every source's altitude is in.
#include <gtest/gtest.h>

#include "bench/atmosphere/standard_atmosphere.h"

namespace bench {
namespace {

TEST(StandardAtmosphere, TheAltimeterReadsHigherForAHigherSetting) {
    // The standard atmosphere's pressure altitudes: 1023.25 hPa lies 82.9 m below 1013.25 hPa, 1000 hPa 110.9 m above.
    EXPECT_DOUBLE_EQ(atmosphere::altimeter_reading_m(1500.0, 1013.25), 1500.0);
    EXPECT_NEAR(atmosphere::altimeter_reading_m(1500.0, 1023.25), 1582.9, 0.1);
    EXPECT_NEAR(atmosphere::altimeter_reading_m(1500.0, 1000.0), 1389.1, 0.1);
}

}  // namespace
}  // namespace bench
