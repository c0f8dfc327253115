// Reading Condor's key=value datagrams; see condor_protocol.h.
#include "bench/sources/feeds/condor_protocol.h"

#include <array>
#include <cmath>

#include "bench/atmosphere/standard_atmosphere.h"
#include "bench/sources/feeds/com_frequency.h"
#include "bench/sources/feeds/feed_units.h"
#include "bench/sources/feeds/field_reading.h"
#include "bench/sources/feeds/text_lines.h"

namespace bench::feeds::condor {
namespace {

// Reads a datagram line by line into one optional slot per known key, then converts the slots to
// the panel's units. read_datagram keeps no state and returns either values or the first fault it
// meets. CondorReader adds what needs more than one datagram: it remembers when the in-game time
// last changed and derives the pause from that. The reader must therefore see a feed's datagrams
// in order of arrival.
constexpr double wheel_on_ground_m = 0.3;
// Condor's clock standing still this long, while its datagrams come, is a pause.
constexpr std::int64_t pause_after_ms = 500;

// These serve as indexes into `keys` and `values`, so their order must match the table below; a
// key added or moved in one has to follow in the other.
enum Key { airspeed, altitude, vario, radiofrequency, time, flaps, vx, vy, vz, wheelheight };

// `key` is compared exactly, case included. `number` goes to read_number with the name, unit and
// two bounds of the field.
struct KeyField {
    std::string_view key;
    bool required;
    NumberField number;
};

constexpr std::array<KeyField, 10> keys{{
    {"airspeed", true, {"airspeed", "m/s", -100.0, 1000.0}},
    {"altitude", true, {"altitude", "m", -5000.0, 100000.0}},
    {"vario", true, {"vario", "m/s", -300.0, 300.0}},
    {"radiofrequency", false, {"radio frequency", "MHz", 0.0, 1000.0}},
    {"time", false, {"time", "h", 0.0, 1000.0}},
    {"flaps", false, {"flaps", "position", 0.0, 100.0}},
    {"vx", false, {"speed x", "m/s", -1000.0, 1000.0}},
    {"vy", false, {"speed y", "m/s", -1000.0, 1000.0}},
    {"vz", false, {"speed z", "m/s", -1000.0, 1000.0}},
    {"wheelheight", false, {"wheel height", "m", -1000.0, 100000.0}},
}};

}  // namespace

std::variant<CondorValues, DatagramFault> read_datagram(std::string_view datagram) {
    if (datagram.size() > max_datagram_bytes) {
        return DatagramFault{FaultKind::oversized, std::to_string(datagram.size()) + " bytes, Condor's datagrams are at most " +
                                                       std::to_string(max_datagram_bytes)};
    }
    std::array<std::optional<double>, keys.size()> values{};
    int line_number = 0;
    bool any_pair = false;
    std::string_view rest = datagram;
    while (!rest.empty()) {
        const std::string_view line = take_line(rest);
        ++line_number;
        // Blank lines are skipped but still counted, so a fault's line number matches the datagram
        // as sent.
        if (line.empty()) continue;
        const std::size_t equals = line.find('=');
        // A line such as "=5" has no key and is refused like one without '='. One such line
        // rejects the whole datagram, even after good pairs.
        if (equals == std::string_view::npos || equals == 0) {
            return DatagramFault{FaultKind::foreign, "line " + std::to_string(line_number) + " " + quoted_excerpt(line) + " is no key=value"};
        }
        any_pair = true;
        const std::string_view key = line.substr(0, equals);
        // An unknown key matches no entry and its value is never parsed, so it cannot cause a
        // fault. A key sent twice keeps its last value.
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (key != keys[k].key) continue;
            auto value = read_number(line.substr(equals + 1), keys[k].number, "key " + std::string(key));
            if (auto* fault = std::get_if<DatagramFault>(&value)) return std::move(*fault);
            values[k] = std::get<double>(value);
        }
    }
    // Tells a datagram with no pairs from one that has pairs but lacks a needed key, which the
    // next loop reports as missing_field.
    if (!any_pair) return DatagramFault{FaultKind::foreign, datagram.empty() ? "an empty datagram" : "no key=value line"};
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (keys[k].required && !values[k]) {
            return DatagramFault{FaultKind::missing_field, "no " + std::string(keys[k].key) + "= line"};
        }
    }

    CondorValues result;
    SimulatorReading& reading = result.reading;
    reading.aircraft.vertical_speed_mps = *values[vario];
    reading.aircraft.indicated_airspeed_kt = *values[airspeed] * knots_per_mps;
    reading.aircraft.altitude_m = *values[altitude];
    // A frequency that has no BCD form is left unset rather than refused: 99.9 MHz gives 9990
    // hundredths, below the lowest 10000. One that has a form is kept in megahertz as sent, not
    // cut to hundredths.
    if (values[radiofrequency] && bcd_from_mhz(*values[radiofrequency])) reading.com_frequency_mhz = values[radiofrequency];
    reading.aircraft.flap_position = values[flaps].value_or(0.0);
    // Condor sends no temperature: the standard atmosphere's at the altitude.
    reading.aircraft.outside_temperature_c = atmosphere::standard_atmosphere_temperature_k(*values[altitude]) - kelvin_at_zero_celsius;
    const bool has_speed_vector = values[vx] && values[vy] && values[vz];
    // All three components are needed: 3, 4 and 0 give 5 m/s. With one missing the airspeed stands
    // in, made positive because the table admits values down to -100.
    const double speed_mps = has_speed_vector ? std::hypot(*values[vx], *values[vy], *values[vz]) : std::abs(*values[airspeed]);
    // Without the wheel height, a glider this slow over the ground stands on it.
    reading.aircraft.on_ground = !values[wheelheight] || *values[wheelheight] < wheel_on_ground_m;
    reading.aircraft.ground_speed_kt = speed_mps * knots_per_mps;
    result.time_h = values[time];
    return result;
}

ReadResult CondorReader::read(std::string_view datagram, std::int64_t arrival_ms) {
    auto values = read_datagram(datagram);
    // A faulty datagram returns before the clock's memory is touched, so it neither starts nor
    // ends a pause.
    if (auto* fault = std::get_if<DatagramFault>(&values)) return std::move(*fault);
    CondorValues& good = std::get<CondorValues>(values);
    // The first time received differs from the empty optional, so it sets the arrival that later
    // ones are measured from.
    if (good.time_h != last_time_h_) {
        last_time_h_ = good.time_h;
        time_changed_ms_ = arrival_ms;
    }
    // With the clock unchanged since an arrival at 1000 ms, one at 1500 is not yet a pause and one
    // at 1501 is. Without a time no pause can be told, hence the has_value test.
    good.reading.aircraft.paused = good.time_h.has_value() && arrival_ms - time_changed_ms_ > pause_after_ms;
    return good.reading;
}

// make_reader builds a new CondorReader at each call, so two feeds never share the remembered
// clock.
const ProtocolDescriptor descriptor{
    .name = "condor",
    .display_name = "Condor",
    .summary = "Condor's UDP output (also Silent Wings' in Condor's format), one way",
    .transport = Transport::udp_listen,
    .default_port = default_port,
    .make_reader = []() -> std::unique_ptr<ProtocolReader> { return std::make_unique<CondorReader>(); },
};

}  // namespace bench::feeds::condor
