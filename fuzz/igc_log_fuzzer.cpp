// Fuzz target: a flight log as `panel replay` reads it (IGC records), the log
// turned into the flight, and the host variables the replay publishes from
// it at moments through the flight. Every published variable must be a
// number: a NaN or an infinity would reach the gauges unnoticed, which no
// sanitizer reports, so the target stops on one.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>

#include "bench/core/host_variables.h"
#include "bench/core/published_variables.h"
#include "bench/sources/log/igc_log.h"
#include "bench/sources/log/log_source.h"
#include "bench/sources/log/logged_flight.h"

namespace {

constexpr int moments_published = 24;

void expect_numbers(const bench::HostVariables& variables, std::int64_t panel_time_ms) {
    for (const std::int32_t token : variables.tokens()) {
        if (token == bench::token::com_frequency_bcd) continue;   // an integer, not a double
        if (!std::isfinite(variables.as_double(token))) {
            std::fprintf(stderr, "host variable 0x%x is %g at panel time %lld ms\n", static_cast<unsigned>(token),
                         variables.as_double(token), static_cast<long long>(panel_time_ms));
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        const bench::log::IgcLog log = bench::log::parse_igc(in, "fuzz.igc");
        const bench::log::LoggedFlight flight(log, "fuzz.igc");
        // Every moment of the flight can be asked for, between and beyond the fixes.
        for (double t = flight.first_s() - 1.0; t <= flight.last_s() + 1.0; t += (flight.last_s() - flight.first_s()) / 16.0 + 0.5) {
            static_cast<void>(flight.at(t));
        }
        for (const auto mode : {bench::log::VarioMode::vario, bench::log::VarioMode::automatic}) {
            const bench::log::LogSource source(flight, mode);
            bench::HostVariables variables;
            for (int k = 0; k <= moments_published; ++k) {
                const std::int64_t panel_time_ms = source.end_ms() * k / moments_published;
                const bench::AircraftState aircraft = source.aircraft_at(panel_time_ms, k);
                bench::publish(variables, &aircraft, {source.altimeter_setting_hpa()});
                expect_numbers(variables, panel_time_ms);
            }
        }
    } catch (const std::runtime_error&) {
        // no IGC log, a line too long, no usable fixes: refused with a message naming the file
    }
    return 0;
}
