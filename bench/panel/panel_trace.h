// The panel's trace as CSV: per row the panel time, the aircraft as its source
// reports it (altitude, airspeed, the true total-energy climb where known,
// ...) and every reading of every gauge on the panel, needles and icons as
// numbers, texts as text. A column the source cannot tell is left empty.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "bench/core/aircraft_state.h"
#include "bench/core/atomic_file.h"
#include "bench/core/published_variables.h"
#include "bench/panel/panel_readings.h"

namespace bench::panel {

class PanelTrace {
public:
    // Writes its rows into `out`, which its owner commits when the trace is
    // complete. With `source_status` every row ends with a live source's
    // status ("no data from FlightGear on port 5501", empty while it is healthy).
    explicit PanelTrace(AtomicFile& out, bool source_status = false) : out_(out), source_status_(source_status) {}

    // One row. The header is written before the first row, from its readings.
    void add(std::int64_t panel_time_ms, const AircraftReport& aircraft, const CockpitState& cockpit,
             const std::vector<ElementReading>& panel, std::string_view status = {});

    std::size_t rows() const { return rows_; }

private:
    AtomicFile& out_;
    bool source_status_ = false;
    std::size_t rows_ = 0;
};

}  // namespace bench::panel
