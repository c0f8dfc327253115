// `--trace FILE`: the live session as the flight's CSV trace, the same
// columns as a flight folder's trace.csv, one row per panel frame.
#pragma once

#include <filesystem>

#include "bench/flight/flight_trace.h"
#include "bench/live/live_output.h"

namespace bench::live {

class TraceOutput : public LiveOutput {
public:
    // Throws std::runtime_error naming the file when it cannot be written.
    explicit TraceOutput(const std::filesystem::path& file) : trace_(file) {}
    void show(const LiveFrame& frame) override;
    void finish() override { trace_.finish(); }
    std::size_t rows() const { return trace_.rows(); }

private:
    flight::FlightTrace trace_;
};

}  // namespace bench::live
