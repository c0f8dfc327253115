// The flight's trace as CSV: per row the panel time, the flight's own state
// (altitude, airspeed, the true total-energy climb, ...) and every reading of
// every gauge on the panel, needles and icons as numbers, texts as text.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "bench/core/atomic_file.h"
#include "bench/flight/flight_model.h"
#include "bench/flight/panel_readings.h"
#include "bench/flight/published_variables.h"

namespace bench::flight {

class FlightTrace {
public:
    // Starts writing `file` (it appears at finish()); throws
    // std::runtime_error naming it when it cannot.
    explicit FlightTrace(const std::filesystem::path& file);

    // One row. The header is written before the first row, from its readings.
    void add(const FlightSample& sample, const PublishInputs& published, const std::vector<ElementReading>& panel);
    // The same row from its parts: the altitude the altimeter should show and what the cockpit holds.
    void add(const FlightSample& sample, double altimeter_should_show_m, const CockpitState& cockpit,
             const std::vector<ElementReading>& panel);

    // Puts the complete trace in place of `file`.
    void finish() { out_.commit(); }

    std::size_t rows() const { return rows_; }

private:
    AtomicFile out_;
    std::size_t rows_ = 0;
};

}  // namespace bench::flight
