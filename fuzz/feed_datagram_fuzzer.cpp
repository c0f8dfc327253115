// Fuzz target: a datagram as the FlightGear and Condor readers take it, and
// the host variables a good reading sets: every datagram is either refused
// with a message or read into finite values.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "bench/feeds/condor_protocol.h"
#include "bench/feeds/feed_variables.h"
#include "bench/feeds/flightgear_protocol.h"

namespace {

void check(const std::variant<bench::feeds::SimulatorReading, bench::feeds::DatagramFault>& read) {
    if (const auto* fault = std::get_if<bench::feeds::DatagramFault>(&read)) {
        if (bench::feeds::describe(*fault).empty()) __builtin_trap();
        return;
    }
    const bench::feeds::SimulatorReading& reading = std::get<bench::feeds::SimulatorReading>(read);
    for (double value : {reading.vertical_speed_mps, reading.indicated_airspeed_kt, reading.pressure_altitude_m, reading.flap_position,
                         reading.outside_temperature_c, reading.time_rate, reading.pressure_setting_hpa.value_or(0.0),
                         reading.com_frequency_mhz.value_or(0.0)}) {
        if (!std::isfinite(value)) __builtin_trap();
    }
    bench::HostVariables variables;
    bench::feeds::publish_reading(reading, bench::feeds::CockpitSettings{reading.pressure_setting_hpa.value_or(1013.25)}, 1, variables);
    if (!std::isfinite(variables.as_double(bench::token::altitude))) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view datagram(reinterpret_cast<const char*>(data), size);
    check(bench::feeds::flightgear::read_output_datagram(datagram));
    static bench::feeds::condor::CondorReader condor;
    static std::int64_t arrival_ms = 0;
    check(condor.read(datagram, arrival_ms += 40));
    return 0;
}
