// Fuzz target: a flight log as `panel replay` reads it (IGC records), and the
// log turned into the host variables where it has usable fixes.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>

#include "bench/replay/igc_log.h"
#include "bench/replay/logged_flight.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const bench::replay::IgcLog log = bench::replay::parse_igc(in, "fuzz.igc");
    try {
        const bench::replay::LoggedFlight flight(log, "fuzz.igc");
        // Every moment of the flight can be asked for, between and beyond the fixes.
        for (double t = flight.first_s() - 1.0; t <= flight.last_s() + 1.0; t += (flight.last_s() - flight.first_s()) / 16.0 + 0.5) {
            static_cast<void>(flight.at(t));
        }
    } catch (const std::runtime_error&) {
        // no usable fixes: refused with a message naming the file
    }
    return 0;
}
