// Pacing the live panel's frames.
#include "bench/loop/frame_pacer.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace bench::loop {

FramePacer::FramePacer(int frames_per_second, Now now, Sleep sleep_until)
    : now_(now ? std::move(now) : Now([] { return Clock::now(); })),
      sleep_until_(sleep_until ? std::move(sleep_until) : Sleep([](Clock::time_point t) { std::this_thread::sleep_until(t); })) {
    if (frames_per_second < 1) throw std::invalid_argument("the frame rate must be at least 1 frame a second");
    period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / frames_per_second));
    start_ = now_();
}

std::int64_t FramePacer::wait_for_frame() {
    const Clock::time_point now = now_();
    // Late: the instants that passed while the last frame was worked on are
    // dropped, and this frame is the one of the latest instant, made now.
    const std::int64_t passed = (now - start_) / period_;
    if (passed >= next_) {
        dropped_ += passed - next_;
        next_ = passed;
    }
    const Clock::time_point due = start_ + next_ * period_;
    if (due > now) sleep_until_(due);
    ++next_;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::max(due, now) - start_).count();
}

std::int64_t FramePacer::wait_until_ms(std::int64_t real_ms) {
    const Clock::time_point due = start_ + std::chrono::milliseconds(real_ms);
    const Clock::time_point now = now_();
    if (due > now) sleep_until_(due);
    next_ = std::max(next_, (due - start_) / period_ + 1);
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::max(due, now) - start_).count();
}

}  // namespace bench::loop
