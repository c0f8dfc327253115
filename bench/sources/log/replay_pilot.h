// The pilot of a replayed log at work on the panel: his clicks before
// take-off (the altimeter to the field, the variometer on and its mode), and
// a look at the variometer just after the take-off, switching it on again if
// its own switch-off at rest undid the switch-on before the roll. The same
// pilot serves the replay's folder and the live window; the frame loop makes
// his clicks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bench/loop/live_source.h"
#include "bench/sources/log/log_source.h"

namespace bench::log {

class ReplayPilot {
public:
    explicit ReplayPilot(const LogSource& source) : source_(source) {}

    // The clicks due by `panel_time_ms` that were not due before, in order, into `due`.
    void work(std::int64_t panel_time_ms, std::vector<loop::DueClick>& due);

private:
    const LogSource& source_;
    std::size_t next_click_ = 0;
    bool power_checked_ = false;
};

}  // namespace bench::log
