// Reading and writing the glider panel's FlightGear generic protocol; see flightgear_protocol.h.
#include "bench/sources/feeds/flightgear_protocol.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench/sources/feeds/com_frequency.h"
#include "bench/sources/feeds/feed_units.h"

namespace bench::feeds::flightgear {
namespace {

// Below this FlightGear has no altimeter setting to report (the property is
// missing and reads 0 when the aircraft carries no altimeter).
constexpr double lowest_real_setting_hpa = 800.0;

// Each name is the index of its field in both the table below and the parsed values, so the enum
// and the table must keep the same order. A new field goes at the end of both: latitude also marks
// where the older, shorter line stops, and moving it changes which lengths are accepted.
enum Field { vertical_speed, airspeed, pressure_altitude, setting, com, flaps, temperature, rate, freeze, wow, groundspeed,
             latitude, longitude, track, true_airspeed, heading, wind_from, wind_speed };

// Each entry pairs a property with the bounds read_number applies, in the property's own unit,
// before any conversion. One value out of bounds rejects the whole datagram, so the bounds are
// wide. The altimeter setting's begin at 0 because a missing altimeter reads 0 and must not cost
// the other fields.
constexpr std::array<OutputField, 18> fields{{
    {"/velocities/vertical-speed-fps", {"vertical speed", "ft/s", -1000.0, 1000.0}},
    {"/instrumentation/airspeed-indicator/indicated-speed-kt", {"indicated airspeed", "kt", -100.0, 2000.0}},
    {"/instrumentation/altimeter/pressure-alt-ft", {"pressure altitude", "ft", -5000.0, 200000.0}},
    {"/instrumentation/altimeter/setting-hpa", {"altimeter setting", "hPa", 0.0, 1200.0}},
    {"/instrumentation/comm[0]/frequencies/selected-mhz", {"com frequency", "MHz", 0.0, 1000.0}},
    {"/surface-positions/flap-pos-norm", {"flap position", "", -1.0, 1.0}},
    {"/environment/temperature-degc", {"outside temperature", "degC", -100.0, 80.0}},
    {"/sim/speed-up", {"simulation rate", "", 0.0, 1000.0}},
    {"/sim/freeze/master", {"paused", "", 0.0, 1.0}},
    {"/gear/gear[0]/wow", {"weight on wheels", "", 0.0, 1.0}},
    {"/velocities/groundspeed-kt", {"ground speed", "kt", 0.0, 5000.0}},
    // Added later, at the end, so that an older protocol file's shorter line
    // still reads: where the glider is and goes, for a glide computer's map.
    {"/position/latitude-deg", {"latitude", "deg", -90.0, 90.0}},
    {"/position/longitude-deg", {"longitude", "deg", -180.0, 180.0}},
    {"/orientation/track-deg", {"ground track", "deg", -360.0, 360.0}},
    {"/velocities/airspeed-kt", {"true airspeed", "kt", -100.0, 2000.0}},
    {"/orientation/heading-deg", {"heading", "deg", -360.0, 360.0}},
    {"/environment/wind-from-heading-deg", {"wind direction", "deg", -360.0, 360.0}},
    {"/environment/wind-speed-kt", {"wind speed", "kt", 0.0, 500.0}},
}};
// The fields of the protocol files before the position was added.
constexpr std::size_t older_field_count = latitude;

// Brings an angle into 0 up to but not including 360. The inner fmod keeps the sign, so -90 stays
// -90, becomes 270 after the addition, and the outer fmod leaves it; 360 goes to 0, then 360, then
// 0 again.
double compass_deg(double value) { return std::fmod(std::fmod(value, 360.0) + 360.0, 360.0); }

// The order must match the values input_datagram prints: the frequency first, the altimeter
// setting second. Nothing in the datagram names them, so swapping one side alone would exchange
// the two settings.
constexpr std::array<std::string_view, 2> input_chunks{
    "/instrumentation/comm[0]/frequencies/selected-mhz",
    "/instrumentation/altimeter/setting-hpa",
};

// Empty parts are kept, so "a,,b" gives three and an empty line gives one. A blank field therefore
// still counts, and read_number then faults it at its own place instead of shifting the later
// fields. The parts are views into the line and last only as long as its text.
std::vector<std::string_view> split(std::string_view line, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find(separator, start);
        parts.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// Exact comparison is sound here, since 0 and 1 parse to exactly those doubles.
bool is_flag(double value) { return value == 0.0 || value == 1.0; }

}  // namespace

std::span<const OutputField> output_fields() { return fields; }

std::span<const std::string_view> input_properties() { return input_chunks; }

// Goes from the cheapest checks to the dearest: size, tag, line shape, field count, then each
// number. The reading is filled only after every field has passed, so a fault never comes with
// half a reading.
std::variant<SimulatorReading, DatagramFault> read_output_datagram(std::string_view datagram) {
    if (datagram.size() > max_datagram_bytes) {
        return DatagramFault{FaultKind::oversized, std::to_string(datagram.size()) + " bytes, the protocol's datagrams are at most " +
                                                       std::to_string(max_datagram_bytes)};
    }
    if (datagram.empty()) return DatagramFault{FaultKind::foreign, "an empty datagram"};
    // The tag ends at the first comma or line end, or is the whole datagram when there is none. It
    // is judged before the line end is, so another program's text counts as foreign and not as a
    // truncated datagram of this protocol.
    const std::string_view tag = datagram.substr(0, datagram.find_first_of(",\r\n"));
    if (tag != protocol_tag) {
        return DatagramFault{FaultKind::foreign, "starts with " + quoted_excerpt(tag) + ", not '" + std::string(protocol_tag) + "'"};
    }
    std::string_view line = datagram;
    // back() needs a non-empty line, which the check for an empty datagram above ensures. The
    // message quotes the last 16 bytes at most, to show where the text broke off.
    if (line.back() != '\n') return DatagramFault{FaultKind::truncated, "no line end after " + quoted_excerpt(line.substr(line.size() > 16 ? line.size() - 16 : 0))};
    line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find_first_of("\r\n") != std::string_view::npos) return DatagramFault{FaultKind::field_count, "more than one line"};

    const std::vector<std::string_view> parts = split(line, ',');
    // The tag takes one part, so the accepted counts are 12 (11 fields, the older line) and 19 (18
    // fields). Any count between them is a fault, never a partial position.
    if (parts.size() != fields.size() + 1 && parts.size() != older_field_count + 1) {
        return DatagramFault{FaultKind::field_count, std::to_string(parts.size()) + " fields, the protocol has " +
                                                         std::to_string(older_field_count + 1) + ", or " +
                                                         std::to_string(fields.size() + 1) + " with the position"};
    }
    const std::size_t count = parts.size() - 1;
    std::array<double, fields.size()> values{};
    for (std::size_t i = 0; i < count; ++i) {
        // Fields are numbered from 1 with the tag as field 1, so index 0 is "field 2".
        const std::string where = "field " + std::to_string(i + 2);
        auto value = read_number(parts[i + 1], fields[i].number, where);
        if (auto* fault = std::get_if<DatagramFault>(&value)) return std::move(*fault);
        values[i] = std::get<double>(value);
        // The bounds already hold these to 0 through 1; this also refuses what lies between, such
        // as 0.5, which the comparisons with 1.0 below would silently take as false.
        if ((i == freeze || i == wow) && !is_flag(values[i])) {
            return DatagramFault{FaultKind::out_of_range, where + " (" + std::string(fields[i].number.name) + "): " +
                                                              quoted_excerpt(parts[i + 1]) + " is neither 0 nor 1"};
        }
    }

    SimulatorReading reading;
    reading.aircraft.vertical_speed_mps = values[vertical_speed] * metres_per_foot;
    reading.aircraft.indicated_airspeed_kt = values[airspeed];
    reading.aircraft.altitude_m = values[pressure_altitude] * metres_per_foot;
    // A setting below the limit is left unset rather than faulted: 0 from an aircraft without an
    // altimeter leaves the rest of the reading usable.
    if (values[setting] >= lowest_real_setting_hpa) reading.pressure_setting_hpa = values[setting];
    // The frequency is taken only when bcd_from_mhz gives a result for it; otherwise it stays
    // unset and the other fields still count.
    if (bcd_from_mhz(values[com])) reading.com_frequency_mhz = values[com];
    reading.aircraft.flap_position = values[flaps];
    reading.aircraft.outside_temperature_c = values[temperature];
    reading.aircraft.time_rate = values[rate];
    reading.aircraft.paused = values[freeze] == 1.0;
    reading.aircraft.on_ground = values[wow] == 1.0;
    reading.aircraft.ground_speed_kt = values[groundspeed];
    // On an older line the last seven values were never read and still hold their initial 0, so
    // without this test the glider would be placed at latitude 0, longitude 0.
    if (count == fields.size()) {
        reading.aircraft.position = AircraftPosition{values[latitude], values[longitude], compass_deg(values[track]), std::nullopt};
        reading.details.true_airspeed_kmh = values[true_airspeed] * kmh_per_knot;
        reading.details.heading_deg = compass_deg(values[heading]);
        reading.details.wind_from_deg = compass_deg(values[wind_from]);
        reading.details.wind_speed_kmh = values[wind_speed] * kmh_per_knot;
    }
    return reading;
}

std::string input_datagram(double com_frequency_mhz, double pressure_setting_hpa) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f,%.2f\n", com_frequency_mhz, pressure_setting_hpa);
    return text;
}

namespace {

class OutputReader final : public ProtocolReader {
public:
    // Each datagram is complete in itself, so the reader keeps no state and ignores the second
    // argument.
    ReadResult read(std::string_view datagram, std::int64_t) override { return read_output_datagram(datagram); }
};

class InputWriter final : public ProtocolWriter {
public:
    std::vector<std::string> settings(double com_frequency_mhz, double pressure_setting_hpa) override {
        return {input_datagram(com_frequency_mhz, pressure_setting_hpa)};
    }
};

}  // namespace

// The header's extern declaration gives this constant external linkage; a const at namespace scope
// would otherwise be private to its source file. The two factories build a new reader or writer at
// each call.
const ProtocolDescriptor descriptor{
    .name = "flightgear",
    .display_name = "FlightGear",
    .summary = "FlightGear's generic protocol (its files: panel feeds flightgear), both ways",
    .transport = Transport::udp_listen,
    .default_port = default_output_port,
    .make_reader = []() -> std::unique_ptr<ProtocolReader> { return std::make_unique<OutputReader>(); },
    .make_writer = []() -> std::unique_ptr<ProtocolWriter> { return std::make_unique<InputWriter>(); },
};

}  // namespace bench::feeds::flightgear
