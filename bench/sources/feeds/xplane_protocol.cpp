// X-Plane's dataref subscriptions, answers and writes; see xplane_protocol.h.
#include "bench/sources/feeds/xplane_protocol.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "bench/sources/feeds/com_frequency.h"
#include "bench/sources/feeds/feed_units.h"

namespace bench::feeds::xplane {
namespace {

// The put and get helpers copy numbers byte for byte without converting them, so the build stops
// on a machine with the other byte order.
static_assert(std::endian::native == std::endian::little, "X-Plane's numbers are little-endian, as this machine's");

constexpr std::string_view answer_header = "RREF";
// The four letters and one more byte, whose value the reader does not check.
constexpr std::size_t answer_header_bytes = 5;
constexpr std::size_t pair_bytes = 8;
// A glider that moves slower than this over the ground stands still.

enum Index { airspeed, vertical_speed, pressure_altitude, barometer, com, on_ground, groundspeed, temperature, flaps, paused, rate,
             latitude, longitude, track };

// Kept in the order of Index: an entry's place is the index sent in its request and the slot of
// its value in the reader. A new dataref goes at the same place in both lists, or values land
// under the wrong name.
constexpr std::array<Dataref, 14> subscribed{{
    {"sim/flightmodel/position/indicated_airspeed", {"indicated airspeed", "kt", -100.0, 2000.0}, true},
    {"sim/flightmodel/position/vh_ind", {"vertical speed", "m/s", -300.0, 300.0}, true},
    {"sim/flightmodel2/position/pressure_altitude", {"pressure altitude", "ft", -5000.0, 200000.0}, true},
    {barometer_dataref, {"barometer setting", "inHg", 0.0, 40.0}, false},
    {com_frequency_dataref, {"com 1 frequency", "kHz", 0.0, 1000000.0}, false},
    {"sim/flightmodel/failures/onground_any", {"on ground", "", 0.0, 1.0}, false},
    {"sim/flightmodel/position/groundspeed", {"ground speed", "m/s", -10.0, 3000.0}, false},
    {"sim/cockpit2/temperature/outside_air_temp_degc", {"outside temperature", "degC", -100.0, 80.0}, false},
    {"sim/cockpit2/controls/flap_ratio", {"flap ratio", "", 0.0, 1.0}, false},
    {"sim/time/paused", {"paused", "", 0.0, 1.0}, false},
    {"sim/time/sim_speed_actual", {"simulation rate", "", 0.0, 1000.0}, false},
    // The position for a glide computer's map; single precision places it to a metre.
    {"sim/flightmodel/position/latitude", {"latitude", "deg", -90.0, 90.0}, false},
    {"sim/flightmodel/position/longitude", {"longitude", "deg", -180.0, 180.0}, false},
    {"sim/flightmodel/position/hpath", {"ground track", "deg", -360.0, 360.0}, false},
}};
// X-Plane answers each subscription once a datagram; more pairs than a few
// times the subscriptions are no answer to this panel.
constexpr std::size_t most_pairs = 4 * subscribed.size();
// Below this X-Plane has no barometer to report.
constexpr double lowest_real_setting_inhg = 23.0;

void put_int(std::string& bytes, std::int32_t value) {
    char raw[4];
    std::memcpy(raw, &value, sizeof raw);
    bytes.append(raw, sizeof raw);
}

void put_float(std::string& bytes, float value) {
    char raw[4];
    std::memcpy(raw, &value, sizeof raw);
    bytes.append(raw, sizeof raw);
}

// Appends exactly `chars` bytes, at least one of them zero. With a field of 400, a text of 450 is
// cut to 399 and one zero follows. `chars` must be at least 1, or `chars - 1` wraps around.
void put_text(std::string& bytes, std::string_view text, std::size_t chars) {
    const std::size_t kept = std::min(text.size(), chars - 1);
    bytes.append(text.substr(0, kept));
    bytes.append(chars - kept, '\0');
}

// Copied rather than cast, as the numbers start at odd offsets such as 5 and 9. Nothing here
// checks the bounds; the callers settle the datagram's size first.
template <typename T>
T get(std::string_view bytes, std::size_t at) {
    T value{};
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

// A field without a zero byte is taken at its full width.
std::string text_at(std::string_view bytes, std::size_t at, std::size_t chars) {
    const std::string_view field = bytes.substr(at, chars);
    return std::string(field.substr(0, field.find('\0')));
}

bool is_subscribed(std::int32_t index) { return index >= 0 && static_cast<std::size_t>(index) < subscribed.size(); }

std::uint32_t byte_swapped(std::uint32_t bits) {
    return (bits >> 24) | ((bits >> 8) & 0xff00U) | ((bits << 8) & 0xff0000U) | (bits << 24);
}

// A value no dataref holds (a subnormal float) that is an ordinary number
// with its bytes the other way round: an answer sent big-endian.
bool looks_byte_swapped(std::uint32_t value_bits) {
    // For example 1.0 is 0x3f800000; with its bytes reversed it reads 0x0000803f, whose exponent
    // is zero, a subnormal. Plain 0.0 is not subnormal and passes.
    return std::fpclassify(std::bit_cast<float>(value_bits)) == FP_SUBNORMAL &&
           std::fpclassify(std::bit_cast<float>(byte_swapped(value_bits))) == FP_NORMAL;
}

DatagramFault byte_swapped_answer() {
    return DatagramFault{FaultKind::foreign, "its numbers have their bytes swapped (big-endian), X-Plane sends little-endian"};
}

// Keeps the last good value of each dataref between datagrams, so an answer may carry some of them
// and the reading is still built from all that are known.
class AnswerReader final : public ProtocolReader {
public:
    ReadResult read(std::string_view datagram, std::int64_t) override {
        // The length test also protects the subtraction below: "RREF" alone is four bytes, and 4 -
        // 5 would wrap to a huge size. A bare five-byte header passes and yields a reading from
        // the values already kept.
        if (datagram.size() < answer_header_bytes || !datagram.starts_with(answer_header)) {
            return DatagramFault{FaultKind::foreign, "starts with " + quoted_excerpt(datagram.substr(0, answer_header_bytes)) +
                                                         ", not X-Plane's 'RREF' answer"};
        }
        const std::size_t pairs_bytes = datagram.size() - answer_header_bytes;
        if (pairs_bytes % pair_bytes != 0) {
            return DatagramFault{FaultKind::truncated, std::to_string(pairs_bytes) + " bytes after the header, not whole index and value pairs"};
        }
        // With 14 subscriptions the limit is 56 pairs, so 57 are refused.
        if (pairs_bytes / pair_bytes > most_pairs) {
            return DatagramFault{FaultKind::oversized, std::to_string(pairs_bytes / pair_bytes) + " values, the panel asked for " +
                                                           std::to_string(subscribed.size())};
        }
        // Every pair is checked before any is taken: a bad answer changes nothing.
        // A pair of an index the panel did not ask for (a subscription of
        // another program's, an older one of this panel's) is passed over.
        std::array<std::optional<double>, subscribed.size()> taken{};
        std::optional<std::int32_t> first_unknown;
        bool any_known = false;
        for (std::size_t at = answer_header_bytes; at < datagram.size(); at += pair_bytes) {
            const auto index = get<std::int32_t>(datagram, at);
            const auto raw_value = get<std::uint32_t>(datagram, at + 4);
            const auto value = static_cast<double>(std::bit_cast<float>(raw_value));
            if (!is_subscribed(index)) {
                // Index 1 sent big-endian reads as 16777216, which is unknown, but swapped back it
                // is 1 again: the sender's byte order is reported instead of a strange index.
                if (is_subscribed(static_cast<std::int32_t>(byte_swapped(static_cast<std::uint32_t>(index))))) return byte_swapped_answer();
                if (!first_unknown) first_unknown = index;
                continue;
            }
            // Index 0 reads the same in either byte order; its value tells.
            if (looks_byte_swapped(raw_value)) return byte_swapped_answer();
            const Dataref& dataref = subscribed[static_cast<std::size_t>(index)];
            // Must come before the range check: a NaN compares false with both bounds and would
            // pass it.
            if (!std::isfinite(value)) return DatagramFault{FaultKind::not_finite, std::string(dataref.number.name)};
            if (value < dataref.number.min || value > dataref.number.max) {
                char number[40];
                std::snprintf(number, sizeof number, "%g", value);
                return DatagramFault{FaultKind::out_of_range, std::string(dataref.number.name) + ": " + number + " " +
                                                                  std::string(dataref.number.unit) + " is outside what X-Plane sends"};
            }
            // If an index comes twice in one datagram, the later pair wins.
            taken[static_cast<std::size_t>(index)] = value;
            any_known = true;
        }
        // Unknown indexes are a fault only when no known one came with them; the first is named in
        // the message.
        if (!any_known && first_unknown) {
            return DatagramFault{FaultKind::out_of_range, "index " + std::to_string(*first_unknown) + " is no dataref the panel asked for"};
        }
        // Datarefs absent from this datagram keep their earlier values.
        for (std::size_t i = 0; i < subscribed.size(); ++i) {
            if (taken[i]) values_[i] = taken[i];
        }
        // Checked after the merge, so an incomplete answer still counts: airspeed may come in one
        // datagram and pressure altitude in the next.
        for (std::size_t i = 0; i < subscribed.size(); ++i) {
            if (subscribed[i].required && !values_[i]) {
                return DatagramFault{FaultKind::missing_field, "no " + std::string(subscribed[i].number.name) + " yet"};
            }
        }
        return reading();
    }

private:
    // Call only after read() has found the required values present: the first three are
    // dereferenced unchecked. The others fall back to a default or leave their field unset.
    SimulatorReading reading() const {
        const auto value = [&](Index i, double otherwise) { return values_[i].value_or(otherwise); };
        SimulatorReading reading;
        reading.aircraft.indicated_airspeed_kt = *values_[airspeed];
        reading.aircraft.vertical_speed_mps = *values_[vertical_speed];
        reading.aircraft.altitude_m = *values_[pressure_altitude] * metres_per_foot;
        // A value of 0 passes the range check but sets no pressure here; 29.92 inHg gives about
        // 1013 hPa.
        if (values_[barometer] && *values_[barometer] >= lowest_real_setting_inhg) {
            reading.pressure_setting_hpa = *values_[barometer] * hpa_per_inhg;
        }
        // bcd_from_mhz serves only as a test here: a frequency it has no code for is left out of
        // the reading.
        if (values_[com] && bcd_from_mhz(*values_[com] / khz_per_mhz)) reading.com_frequency_mhz = *values_[com] / khz_per_mhz;
        reading.aircraft.flap_position = value(flaps, 0.0);
        reading.aircraft.outside_temperature_c = value(temperature, reading.aircraft.outside_temperature_c);
        reading.aircraft.time_rate = value(rate, 1.0);
        // Flags arrive as floats, so the half-way point decides between off and on.
        reading.aircraft.paused = value(paused, 0.0) >= 0.5;
        reading.aircraft.on_ground = value(on_ground, 0.0) >= 0.5;
        reading.aircraft.ground_speed_kt = std::abs(value(groundspeed, 0.0)) * knots_per_mps;
        if (values_[latitude] && values_[longitude]) {
            // Needs both coordinates; a missing track counts as 0. Tracks from -360 to 360 are
            // accepted, and adding 360 before the remainder brings them into 0 up to but not
            // including 360: -90 becomes 270, and 360 becomes 0.
            reading.aircraft.position = AircraftPosition{*values_[latitude], *values_[longitude],
                                                         std::fmod(value(track, 0.0) + 360.0, 360.0), std::nullopt};
        }
        return reading;
    }

    std::array<std::optional<double>, subscribed.size()> values_{};
};

// Builds datagrams and leaves sending them to the caller; its one piece of state is when it last
// handed out subscription requests.
class DatarefWriter final : public ProtocolWriter {
public:
    // The first call requests at once. After that the quiet time runs from the later of the last
    // request and the last answer: asked at 1000 ms and heard at 2500 ms, it asks again at 5500 ms
    // if nothing more comes.
    std::vector<std::string> keep_link(std::int64_t now_ms, std::optional<std::int64_t> last_heard_ms) override {
        std::int64_t quiet_since_ms = last_request_ms_.value_or(now_ms);
        if (last_heard_ms && *last_heard_ms > quiet_since_ms) quiet_since_ms = *last_heard_ms;
        if (last_request_ms_ && now_ms - quiet_since_ms < renew_after_ms) return {};
        // Recorded even though no answer has come, so a silent X-Plane is asked every 3000 ms and
        // not at each call.
        last_request_ms_ = now_ms;
        return requests(answers_per_second);
    }

    // The radio takes whole kHz, so 118.005 MHz goes out as 118005; rounding removes the
    // multiplication's small error before the narrowing to float.
    std::vector<std::string> settings(double com_frequency_mhz, double pressure_setting_hpa) override {
        return {write_request(com_frequency_dataref, static_cast<float>(std::round(com_frequency_mhz * khz_per_mhz))),
                write_request(barometer_dataref, static_cast<float>(pressure_setting_hpa / hpa_per_inhg))};
    }

    // A frequency of 0 cancels each subscription. Without an earlier request there is nothing to
    // cancel, and nothing is sent.
    std::vector<std::string> farewell() override { return last_request_ms_ ? requests(0) : std::vector<std::string>{}; }

private:
    static std::vector<std::string> requests(std::int32_t frequency_per_s) {
        std::vector<std::string> all;
        for (std::size_t i = 0; i < subscribed.size(); ++i) {
            // The place in the list goes out as the index, and AnswerReader uses the same place to
            // look the answer up.
            all.push_back(subscription_request(frequency_per_s, static_cast<std::int32_t>(i), subscribed[i].path));
        }
        return all;
    }

    std::optional<std::int64_t> last_request_ms_;
};

}  // namespace

std::span<const Dataref> datarefs() { return subscribed; }

// The size is fixed whatever the path's length: 5 + 4 + 4 + 400 = 413 bytes, the request_bytes
// that read_request expects.
std::string subscription_request(std::int32_t frequency_per_s, std::int32_t index, std::string_view dataref) {
    std::string bytes("RREF", 4);
    bytes += '\0';
    put_int(bytes, frequency_per_s);
    put_int(bytes, index);
    put_text(bytes, dataref, dataref_chars);
    return bytes;
}

// 5 + 4 + 500 = 509 bytes, matching write_bytes. The value comes before the name.
std::string write_request(std::string_view dataref, float value) {
    std::string bytes("DREF", 4);
    bytes += '\0';
    put_float(bytes, value);
    put_text(bytes, dataref, write_dataref_chars);
    return bytes;
}

// Writes the layout AnswerReader takes apart, with a comma as the fifth byte. Indexes and values
// are not checked, so faulty answers can be built too.
std::string answer(std::span<const std::pair<std::int32_t, float>> values) {
    std::string bytes(answer_header);
    bytes += ',';
    for (const auto& [index, value] : values) {
        put_int(bytes, index);
        put_float(bytes, value);
    }
    return bytes;
}

std::optional<Request> read_request(std::string_view datagram) {
    // The exact size makes the fixed offsets below valid. The explicit length 5 keeps the zero
    // byte in the comparison; a view made from the literal alone would end before it.
    if (datagram.size() == request_bytes && datagram.starts_with(std::string_view("RREF\0", 5))) {
        return Request{"RREF", get<std::int32_t>(datagram, 5), get<std::int32_t>(datagram, 9), 0.0F, text_at(datagram, 13, dataref_chars)};
    }
    if (datagram.size() == write_bytes && datagram.starts_with(std::string_view("DREF\0", 5))) {
        // A write carries no frequency or index, so both are 0.
        return Request{"DREF", 0, 0, get<float>(datagram, 5), text_at(datagram, 9, write_dataref_chars)};
    }
    return std::nullopt;
}

// Each make_reader call gives a fresh AnswerReader, so values kept from one link do not reach
// another.
const ProtocolDescriptor descriptor{
    .name = "xplane",
    .display_name = "X-Plane",
    .summary = "X-Plane 11 and 12's UDP interface (dataref subscriptions), both ways",
    .transport = Transport::udp_subscribe,
    .default_port = default_port,
    .make_reader = []() -> std::unique_ptr<ProtocolReader> { return std::make_unique<AnswerReader>(); },
    .make_writer = []() -> std::unique_ptr<ProtocolWriter> { return std::make_unique<DatarefWriter>(); },
};

}  // namespace bench::feeds::xplane
