// The panel's knobs against the simulator's reports, as the reconciler
// decides the cockpit: a setting the simulator changes shows; a knob turned on
// the panel stands for a second against the simulator's reports, and after it
// against repeats of what the simulator said before; a knob turned before the
// first report waits to go out with it.
#include "bench/sources/feeds/knob_reconciler.h"

#include <gtest/gtest.h>

#include <optional>

#include "contract/host_tokens.h"

namespace bench::feeds {
namespace {

constexpr SentEvent knob_up{contract::event::pressure_setting_up, 1};
constexpr SentEvent radio_up{contract::event::com_fraction_up, 1};

SimulatorReading reporting(double setting_hpa, double com_mhz) {
    SimulatorReading reading;
    reading.pressure_setting_hpa = setting_hpa;
    reading.com_frequency_mhz = com_mhz;
    return reading;
}

TEST(KnobReconciler, TheSimulatorsChangeShowsAndAKnobStandsASecondAgainstItsReports) {
    struct Step {
        const char* what;
        std::int64_t at_ms;
        std::optional<SimulatorReading> report;        // else the panel's knob turns: the cockpit after it
        std::optional<CockpitState> knob_turned_to;
        CockpitState expected;
    };
    const Step steps[] = {
        {"the first report shows", 0, reporting(1005.0, 122.5), std::nullopt, {1005.0, 0x2250}},
        {"the altimeter knob turns", 100, std::nullopt, CockpitState{1006.0, 0x2250}, {1006.0, 0x2250}},
        {"the simulator's older report", 200, reporting(1005.0, 122.5), std::nullopt, {1006.0, 0x2250}},
        {"a change within the second", 900, reporting(1010.0, 122.5), std::nullopt, {1006.0, 0x2250}},
        {"its repeat after the second", 1'200, reporting(1010.0, 122.5), std::nullopt, {1006.0, 0x2250}},
        {"a change after the second shows", 1'300, reporting(1012.0, 122.5), std::nullopt, {1012.0, 0x2250}},
        {"the radio changes in the simulator", 1'400, reporting(1012.0, 130.05), std::nullopt, {1012.0, 0x3005}},
        {"hectopascals from inches of mercury are no change", 1'500, reporting(1012.004, 130.05), std::nullopt,
         {1012.0, 0x3005}},
    };
    KnobReconciler knobs;
    for (const Step& step : steps) {
        if (step.report) {
            knobs.adopt(*step.report, step.at_ms);
        } else {
            const SentEvent event = knob_up;
            EXPECT_TRUE(knobs.turned({&event, 1}, *step.knob_turned_to, step.at_ms, false)) << step.what;
        }
        EXPECT_EQ(knobs.cockpit(), step.expected) << step.what;
    }
    EXPECT_FALSE(knobs.unsent());
}

TEST(KnobReconciler, OnlyTheKnobTurnedStandsAgainstTheReports) {
    KnobReconciler knobs;
    knobs.adopt(reporting(1005.0, 122.5), 0);
    const SentEvent event = radio_up;
    knobs.turned({&event, 1}, {1005.0, 0x2255}, 100, false);
    knobs.adopt(reporting(1008.0, 123.0), 200);
    EXPECT_EQ(knobs.cockpit(), (CockpitState{1008.0, 0x2255})) << "the altimeter follows the simulator, the radio the knob";

    const SentEvent not_a_knob{0, 0};
    EXPECT_FALSE(knobs.turned({&not_a_knob, 1}, knobs.cockpit(), 300, false));
}

TEST(KnobReconciler, AKnobTurnedBeforeTheFirstReportWaitsToGoOutAndHoldsAgainstIt) {
    KnobReconciler knobs;
    const SentEvent event = knob_up;
    knobs.turned({&event, 1}, {1014.25, 0x1800}, 0, true);
    EXPECT_TRUE(knobs.unsent());
    knobs.adopt(reporting(1002.0, 125.0), 5'000);
    EXPECT_EQ(knobs.cockpit(), (CockpitState{1014.25, 0x2500})) << "the knob's setting, the simulator's radio";
    knobs.sent();
    EXPECT_FALSE(knobs.unsent());
    knobs.adopt(reporting(1003.0, 125.0), 5'100);
    EXPECT_EQ(knobs.cockpit().pressure_setting_hpa, 1003.0) << "once sent, the simulator's changes show again";
}

}  // namespace
}  // namespace bench::feeds
