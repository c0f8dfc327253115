// The flight's trace as CSV: per row the panel time, the flight's own state
// (altitude, airspeed, the true total-energy climb, ...) and every reading of
// every gauge on the panel, needles and icons as numbers, texts as text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bench/core/atomic_file.h"
#include "bench/flight/flight_model.h"
#include "bench/flight/panel_readings.h"
#include "bench/flight/published_variables.h"

namespace bench::flight {

class FlightTrace {
public:
    // Writes its rows into `out`, which its owner commits when the trace is
    // complete. With `source_status` every row ends with a live source's
    // status ("no data from FlightGear on port 5501", empty while it is healthy).
    explicit FlightTrace(AtomicFile& out, bool source_status = false) : out_(out), source_status_(source_status) {}

    // One row. The header is written before the first row, from its readings.
    void add(const FlightSample& sample, const PublishInputs& published, const std::vector<ElementReading>& panel);
    // The same row from its parts: the altitude the altimeter should show and what the cockpit holds.
    void add(const FlightSample& sample, double altimeter_should_show_m, const CockpitState& cockpit,
             const std::vector<ElementReading>& panel, std::string_view status = {});

    std::size_t rows() const { return rows_; }

private:
    AtomicFile& out_;
    bool source_status_ = false;
    std::size_t rows_ = 0;
};

}  // namespace bench::flight
