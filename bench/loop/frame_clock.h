// The clock a panel's frame loop runs on, injected: the real clock for a live
// session (the pacer waits for each frame's instant), or a simulated one that
// never waits, for the folder commands and the tests, where frames follow
// each other at exact steps of panel time as fast as the machine goes.
#pragma once

#include <algorithm>
#include <cstdint>

#include "bench/loop/frame_pacer.h"

namespace bench::loop {

class FrameClock {
public:
    virtual ~FrameClock() = default;
    // The next frame's time since the loop began, ms; a real clock waits for it.
    virtual std::int64_t next_frame_ms() = 0;
    // A frame due at `real_ms` since the loop began (a recorded session's):
    // a real clock waits for it, or not at all when it is late, and says the
    // time it is; a simulated one returns it at once.
    virtual std::int64_t frame_at_ms(std::int64_t real_ms) { return real_ms; }
    // Frames skipped because the panel was late for them.
    virtual std::int64_t dropped() const { return 0; }
};

// The real clock at a steady frame rate.
class RealFrameClock final : public FrameClock {
public:
    explicit RealFrameClock(int frames_per_second) : pacer_(frames_per_second) {}
    std::int64_t next_frame_ms() override { return pacer_.wait_for_frame(); }
    std::int64_t frame_at_ms(std::int64_t real_ms) override { return pacer_.wait_until_ms(real_ms); }
    std::int64_t dropped() const override { return pacer_.dropped(); }

private:
    FramePacer pacer_;
};

// Frames exactly `frame_ms` apart, 0 first, with no waiting.
class SimulatedFrameClock final : public FrameClock {
public:
    explicit SimulatedFrameClock(std::int64_t frame_ms) : frame_ms_(frame_ms) {}
    std::int64_t next_frame_ms() override { return frame_ms_ * frames_++; }
    std::int64_t frame_at_ms(std::int64_t real_ms) override {
        frames_ = std::max(frames_, real_ms / frame_ms_ + 1);
        return real_ms;
    }

private:
    std::int64_t frame_ms_;
    std::int64_t frames_ = 0;
};

}  // namespace bench::loop
