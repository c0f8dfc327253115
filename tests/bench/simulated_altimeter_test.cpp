// The simulated aircraft's altimeter setting under the altimeter knob's events:
// one hectopascal a step, held within the subscale's 960 to 1070 hPa.
#include <gtest/gtest.h>

#include <cstdint>

#include "bench/core/simulated_altimeter.h"

namespace {

using bench::apply_pressure_event;

constexpr std::uint32_t step_up = 0x1015b;
constexpr std::uint32_t step_down = 0x1015c;

TEST(SimulatedAltimeter, KnobEventsStepTheSettingOneHectopascalWithinTheSubscale) {
    struct Row {
        const char* what;
        double setting_hpa;
        std::uint32_t event;
        double expected_hpa;
    };
    const Row rows[] = {
        {"standard setting up", 1013.25, step_up, 1014.25},
        {"standard setting down", 1013.25, step_down, 1012.25},
        {"held at the top", 1070.0, step_up, 1070.0},
        {"half a step from the top", 1069.5, step_up, 1070.0},
        {"held at the bottom", 960.0, step_down, 960.0},
        {"half a step from the bottom", 960.5, step_down, 960.0},
        {"off the scale below, stepped up into it", 950.0, step_up, 960.0},
        {"off the scale above, stepped down into it", 1080.0, step_down, 1070.0},
        {"a radio tuning event is not the altimeter's", 1013.25, 0x10064, 1013.25},
        {"no event", 1013.25, 0, 1013.25},
        {"another event leaves even an off-scale setting", 950.0, 0x100ab, 950.0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(apply_pressure_event(row.setting_hpa, row.event), row.expected_hpa) << row.what;
    }
}

TEST(SimulatedAltimeter, HoldingTheKnobRunsTheSettingToTheEndOfTheScaleAndBack) {
    double setting_hpa = 1013.0;
    for (int step = 0; step < 200; ++step) setting_hpa = apply_pressure_event(setting_hpa, step_up);
    EXPECT_EQ(setting_hpa, 1070.0);
    for (int step = 0; step < 57; ++step) setting_hpa = apply_pressure_event(setting_hpa, step_down);
    EXPECT_EQ(setting_hpa, 1013.0);
}

}  // namespace
