// The live panel's frame pacing on a hand-moved clock: frames at steady
// instants, a late frame made at once, the instants missed dropped.
#include "bench/loop/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using bench::loop::FramePacer;
using namespace std::chrono_literals;

struct HandClock {
    FramePacer::Clock::time_point now{};
    std::vector<std::int64_t> slept_until_ms;

    FramePacer pacer(int fps) {
        return FramePacer(
            fps, [this] { return now; },
            [this](FramePacer::Clock::time_point until) {
                slept_until_ms.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(until.time_since_epoch()).count());
                now = until;
            });
    }
};

TEST(FramePacer, FramesComeAtSteadyInstantsWhateverTheWorkTakes) {
    HandClock clock;
    FramePacer pacer = clock.pacer(20);
    EXPECT_EQ(pacer.wait_for_frame(), 0);
    for (int frame = 1; frame <= 5; ++frame) {
        clock.now += 7ms * frame;                 // work of varying length, always inside a frame
        EXPECT_EQ(pacer.wait_for_frame(), 50 * frame);
    }
    EXPECT_EQ(pacer.dropped(), 0);
}

TEST(FramePacer, ASlowFrameDropsTheInstantsItMissedAndNeverQueuesThem) {
    HandClock clock;
    FramePacer pacer = clock.pacer(20);
    pacer.wait_for_frame();
    clock.now += 180ms;                           // frames due at 50, 100 and 150 ms have passed
    EXPECT_EQ(pacer.wait_for_frame(), 180);       // made at once, no sleep
    EXPECT_EQ(pacer.dropped(), 2);                // 50 and 100
    EXPECT_EQ(pacer.wait_for_frame(), 200);       // back on the grid: the next instant ahead
    EXPECT_EQ(clock.slept_until_ms.back(), 200);
    EXPECT_EQ(pacer.wait_for_frame(), 250);
    EXPECT_EQ(pacer.dropped(), 2);
}

TEST(FramePacer, RefusesAFrameRateBelowOne) {
    EXPECT_THROW(FramePacer(0), std::invalid_argument);
}

}  // namespace
