// The tick counter a test's own source publishes: one step a frame while the
// simulation runs, standing still while it does not.
#pragma once

#include <cstdint>

namespace test_support {

class TickCounter {
public:
    double next(bool running) {
        if (running) ++ticks_;
        return static_cast<double>(ticks_);
    }
    std::int64_t ticks() const { return ticks_; }

private:
    std::int64_t ticks_ = 0;
};

}  // namespace test_support
