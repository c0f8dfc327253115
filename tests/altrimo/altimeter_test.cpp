// The altimeter's readings: both needles from metres or feet, the pressure
// subscale's turn, and the setting knob's commands.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "altrimo/altitude_needles.h"
#include "altrimo/setting_knob.h"
#include "altrimo/subscale.h"
#include "tests/support/fake_host.h"
#include "contract/host_tokens.h"

namespace {

using namespace altrimo;

class Altimeter : public ::testing::Test {
protected:
    // The needles' source variable as the host hands it over, already refreshed.
    SimVar altitude_source(double altitude) { return SimVar{contract::token::altitude, 0, {altitude}}; }

    test_support::FakeHost host;
};

TEST_F(Altimeter, NeedlesReadMetresOrFeetFromTheZeroAtSixOClock) {
    struct Row {
        const char* what;
        double units;
        double altitude;
        double km_needle_deg;
        double hundreds_needle_deg;
    };
    const Row rows[] = {
        {"0 m: both on the 0 at six o'clock", 2.0, 0.0, 90.0, 90.0},
        {"500 m: long needle at twelve o'clock on the 5", 2.0, 500.0, 108.0, 270.0},
        {"1000 ft is 304.8 m", 0.0, 1000.0, 100.9728, 199.728},
        {"-100 m: anticlockwise of the 0", 2.0, -100.0, 86.4, 54.0},
        {"12 km: no modulo, the short needle on its second turn", 2.0, 12000.0, 522.0, 4410.0},
        {"units 1.0 means feet", 1.0, 1000.0, 100.9728, 199.728},
        {"units 2.0000001 means feet", 2.0000001, 1000.0, 100.9728, 199.728},
        {"units one bit above 2.0 means feet", std::nextafter(2.0, 3.0), 1000.0, 100.9728, 199.728},
        {"units NaN means feet", std::nan(""), 1000.0, 100.9728, 199.728},
    };
    for (const Row& row : rows) {
        host.set(contract::token::units, row.units);
        SimVar altitude = altitude_source(row.altitude);
        EXPECT_DOUBLE_EQ(km_needle_cb(&altitude), row.km_needle_deg) << row.what;
        EXPECT_DOUBLE_EQ(hundreds_needle_cb(&altitude), row.hundreds_needle_deg) << row.what;
    }
}

TEST_F(Altimeter, FeetAreConvertedBeforeTheNeedleFactor) {
    // The conversion is its own rounding step: metres first, then degrees.
    host.set(contract::token::units, 0.0);
    SimVar altitude = altitude_source(3333.0);
    EXPECT_EQ(hundreds_needle_cb(&altitude), 3333.0 * 0.3048 * 0.36 + 90.0);
    EXPECT_EQ(km_needle_cb(&altitude), 3333.0 * 0.3048 * 0.036 + 90.0);
}

TEST_F(Altimeter, UnitsSettingIsReadAgainOnEveryNeedleCall) {
    SimVar altitude = altitude_source(500.0);
    host.set(contract::token::units, 2.0);
    EXPECT_EQ(hundreds_needle_cb(&altitude), 270.0);
    host.set(contract::token::units, 0.0);
    EXPECT_DOUBLE_EQ(hundreds_needle_cb(&altitude), 500.0 * 0.3048 * 0.36 + 90.0);
    EXPECT_DOUBLE_EQ(km_needle_cb(&altitude), 500.0 * 0.3048 * 0.036 + 90.0);
    EXPECT_EQ(host.reads_of(contract::token::units), 3);
}

TEST_F(Altimeter, SubscaleTurnsThreePointZeroTwoTwoDegreesPerHectopascal) {
    SimVar setting{contract::token::pressure_setting_hpa, 0, {1013.25}};
    const double turn_deg = subscale_cb(&setting);
    EXPECT_DOUBLE_EQ(turn_deg, 3062.0415);
    EXPECT_NEAR(std::fmod(turn_deg, 360.0), 182.0415, 1e-9);
    setting.value.as_double = 960.0;
    EXPECT_DOUBLE_EQ(subscale_cb(&setting), 2901.12);
}

TEST_F(Altimeter, KnobHalvesSendOneStepEachAndPassTheFlagsBack) {
    PixelPoint click{60, 38};
    for (std::uint32_t flags : {0x20000000u, 0x20200000u, 0u}) {
        EXPECT_EQ(pressure_up(&click, flags), flags);
        EXPECT_EQ(pressure_down(&click, flags), flags);
        const std::vector<std::pair<std::uint32_t, std::uint32_t>> expected{{0x1015b, 1}, {0x1015c, 1}};
        EXPECT_EQ(host.take_events(), expected) << "flags " << flags;
    }
}

}  // namespace
