// A stand-in for the panel host in unit tests of one instrument's code: it
// fills the import table with a services table whose variables come from a
// map, records the events sent, and drives the module's clocks.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "contract/gauge_records.h"
#include "contract/host_services.h"

namespace test_support {

class FakeHost {
public:
    // Installs itself as the host of the code under test and sets the wall
    // clock to `start_wall_ms` (ms_clock reads 0 from there).
    explicit FakeHost(std::int64_t start_wall_ms = 1'700'000'000'000);
    ~FakeHost();
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    // Host variables by token. Unset tokens read 0.0.
    void set(std::int32_t token, double value) { doubles_[token] = value; }
    void set_uint32(std::int32_t token, std::uint32_t value) { integers_[token] = value; }

    // The wall clock in milliseconds since the epoch.
    void set_wall_ms(std::int64_t wall_ms) { wall_ms_ = wall_ms; }
    void advance_ms(std::int64_t ms) { wall_ms_ += ms; }
    std::int64_t wall_ms() const { return wall_ms_; }

    std::vector<std::pair<std::uint32_t, std::uint32_t>> take_events() { return std::exchange(events_, {}); }
    const std::vector<std::int32_t>& bound_tokens() const { return bound_; }
    int reads_of(std::int32_t token) const;

private:
    static void sim_var_bind(SimVar* variable);
    static void sim_var_read(SimVar* variable);
    static void host_event_send(std::uint32_t event, std::uint32_t parameter);
    static std::int64_t wall_clock(void* context);

    HostServices services_{};
    std::int64_t wall_ms_;
    std::map<std::int32_t, double> doubles_;
    std::map<std::int32_t, std::uint32_t> integers_;
    std::map<std::int32_t, int> reads_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> events_;
    std::vector<std::int32_t> bound_;
};

}  // namespace test_support
