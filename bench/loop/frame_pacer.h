// A steady panel frame rate on a monotonic clock. Frames are due at fixed
// instants (start + k / fps); a frame that comes late is not made up: the
// pacer skips to the next instant still ahead, so a slow frame never leaves
// the panel further and further behind.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace bench::loop {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;
    using Sleep = std::function<void(Clock::time_point)>;

    // `now` and `sleep_until` default to the steady clock and this thread's sleep.
    explicit FramePacer(int frames_per_second, Now now = {}, Sleep sleep_until = {});

    // Waits for the next frame's instant and returns the real time since the
    // pacer started, in milliseconds.
    std::int64_t wait_for_frame();

    // Waits for the instant `real_ms` after the start, not at all when it has
    // passed, and returns the real time since the start then; the frames that
    // follow come at the next instants of the frame rate.
    std::int64_t wait_until_ms(std::int64_t real_ms);

    // Frames skipped so far because the panel was late for them.
    std::int64_t dropped() const { return dropped_; }

private:
    Now now_;
    Sleep sleep_until_;
    Clock::duration period_;
    Clock::time_point start_;
    std::int64_t next_ = 0;      // index of the next frame instant
    std::int64_t dropped_ = 0;
};

}  // namespace bench::loop
