// The variometer's first readings in operation at any frame rate: the netto
// and speed-to-fly samples it took before the start-up reset gave its polar a
// wing loading are not numbers, and none of them may show.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/zendavar/instrument_fixture.h"
#include "zendavar/indicator_icons.h"
#include "zendavar/instrument.h"
#include "zendavar/polars.h"
#include "zendavar/vario_cycle.h"
#include "zendavar/vario_state.h"

namespace zendavar_test {
namespace {

using namespace zendavar;

struct Readings {
    double needle;
    double arrow;
};

class FirstOperatingFrame : public InstrumentTest {
protected:
    // Still air: 100 km/h and the DG300's sink there, roughly 0.7 m/s.
    void set_still_air_cruise() {
        set_airspeed_kmh(100.0);
        host.set(token::vertical_speed_256, -180.0);
        host.set(token::at_rest, 1.0);
        host.set(token::rate_factor, 1.0);
    }

    // One panel frame in the order of the element chain: the first line, the
    // speed-to-fly arrow, the needle.
    Readings frame(std::int64_t period_ms) {
        host.advance_ms(period_ms);
        host.set(token::tick_counter, tick += 1.0);
        line1();
        const double arrow = stf_arrow_cb(nullptr);
        const double needle = vario_needle_update();
        return {needle, arrow};
    }

    // The instrument as a pilot finds it after a long cruise: every window
    // full of samples of the scaled polar, in operation with speed-to-fly
    // indication.
    Readings settled() {
        reinstall();
        set_still_air_cruise();
        startup_polar_reset();
        press(power_on_click);
        press(mode_stf_click);
        for (int i = 0; i < 2 * max_window_length; ++i) {
            frame(110);
        }
        EXPECT_EQ(state.operating, 1);
        return frame(110);
    }

    // Off for more cycles than the longest window holds (every slot then
    // holds a sample of the unscaled polar), switched on with speed-to-fly
    // indication, and run at `period_ms` a frame up to the first frame in
    // operation and the one after it.
    std::pair<Readings, Readings> operation_start(std::int64_t period_ms) {
        reinstall();
        set_still_air_cruise();
        for (int i = 0; i < max_window_length + 10; ++i) {
            frame(period_ms);
        }
        press(power_on_click);
        press(mode_stf_click);
        for (int i = 0; i < 1000; ++i) {
            const Readings shown = frame(period_ms);
            if (state.operating != 0) {
                return {shown, frame(period_ms)};
            }
        }
        ADD_FAILURE() << "no operation at " << period_ms << " ms a frame";
        return {};
    }
};

TEST_F(FirstOperatingFrame, ShowsWhatTheSettledInstrumentShowsAtAnyFrameRate) {
    const Readings expected = settled();
    ASSERT_GT(expected.needle, -1280.0);
    ASSERT_LT(expected.needle, 1280.0);
    ASSERT_NE(expected.arrow, static_cast<double>(image_blank));

    // Below 16 s a frame a cycle runs between the start-up reset (from the
    // 4-second point) and the start of operation (past 15 whole seconds).
    // Slower still, the first frame in operation reaches the arrow before any
    // cycle of the scaled polar: no arrow then.
    const struct {
        std::int64_t period_ms;
        bool arrow_blank_at_first;
    } cases[] = {
        {110, false},  {150, false},  {200, false},   {250, false},   {400, false},  {1000, false},
        {3000, false}, {7000, false}, {12000, false}, {15000, false}, {16000, true}, {30000, true},
    };
    for (const auto& c : cases) {
        const auto [first, second] = operation_start(c.period_ms);
        EXPECT_EQ(first.needle, expected.needle) << c.period_ms << " ms a frame";
        EXPECT_EQ(first.arrow, c.arrow_blank_at_first ? static_cast<double>(image_blank) : expected.arrow)
            << c.period_ms << " ms a frame";
        EXPECT_EQ(second.needle, expected.needle) << c.period_ms << " ms a frame, the next frame";
        EXPECT_EQ(second.arrow, expected.arrow) << c.period_ms << " ms a frame, the next frame";
    }
}

}  // namespace
}  // namespace zendavar_test
