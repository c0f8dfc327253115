// The replay's trace as CSV: per row the panel time, the log's UTC time,
// what the log gave the gauges (altitude, vertical speed, airspeed, ...),
// the logger's own vario, and every reading of every gauge on the panel.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "bench/core/atomic_file.h"
#include "bench/panel/panel_readings.h"
#include "bench/core/logged_state.h"

namespace bench::folder {

class ReplayTrace {
public:
    // Writes its rows into `out`, which its owner commits when the trace is complete.
    explicit ReplayTrace(AtomicFile& out) : out_(out) {}

    // One row; the header goes before the first, from its readings.
    void add(double panel_time_s, const LoggedState& state, double altimeter_should_show_m, double pressure_setting_hpa,
             const std::vector<panel::ElementReading>& panel);

    std::size_t rows() const { return rows_; }

private:
    AtomicFile& out_;
    std::size_t rows_ = 0;
    std::string row_;
};

}  // namespace bench::folder
