// Reading NMEA sentences into the panel's terms; see nmea_protocol.h.
#include "bench/sources/feeds/nmea_protocol.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/atmosphere/standard_atmosphere.h"
#include "bench/core/nmea_sentence.h"
#include "bench/sources/feeds/feed_units.h"
#include "bench/sources/feeds/field_reading.h"

namespace bench::feeds::nmea {
namespace {

using bench::nmea::check_sentence;
using bench::nmea::CheckedSentence;
using bench::nmea::SentenceProblem;
using bench::nmea::sentence_fields;

constexpr double feet_per_metre = 1.0 / metres_per_foot;
constexpr std::int64_t ms_per_day = 24LL * 3600 * 1000;

constexpr NumberField altitude_m{"barometric altitude", "m", -1000.0, 20000.0};
// The metre bounds converted, so that the same heights pass in either unit: about -3281 ft to
// 65617 ft.
constexpr NumberField altitude_ft{"barometric altitude", "ft", -1000.0 * feet_per_metre, 20000.0 * feet_per_metre};
constexpr NumberField airspeed_kmh{"airspeed", "km/h", -50.0, 600.0};
constexpr NumberField vario_mps{"vario", "m/s", -50.0, 50.0};
constexpr NumberField pressure_hpa{"static pressure", "hPa", 50.0, 1100.0};
constexpr NumberField temperature_c{"temperature", "degC", -100.0, 80.0};
constexpr NumberField ground_speed_kt{"ground speed", "kt", 0.0, 2000.0};
constexpr NumberField fix_quality{"fix quality", "", 0.0, 9.0};
constexpr NumberField gps_altitude_m{"GPS altitude", "m", -1000.0, 20000.0};

// The body between '$' and '*' of a sentence whose checksum is right, or why not.
std::variant<std::string_view, DatagramFault> checked_body(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    // The line end is stripped first and does not count: 200 bytes pass, 201 are refused before
    // the checksum is looked at.
    if (line.size() > max_sentence_bytes) {
        return DatagramFault{FaultKind::oversized, std::to_string(line.size()) + " bytes, a sentence has at most " +
                                                       std::to_string(max_sentence_bytes)};
    }
    const CheckedSentence checked = check_sentence(line);
    switch (checked.problem) {
        case SentenceProblem::none: return checked.body;
        case SentenceProblem::no_dollar: return DatagramFault{FaultKind::foreign, quoted_excerpt(line) + " is no NMEA sentence"};
        case SentenceProblem::no_checksum:
            return DatagramFault{FaultKind::truncated, quoted_excerpt(line.substr(0, 12)) + " has no checksum at its end (cut off?)"};
        case SentenceProblem::wrong_checksum: break;
    }
    // Only a wrong checksum gets here, the other cases have returned. The fault shows both sums,
    // the one written after the last '*' and the one computed, as two hex digits.
    char expected[8];
    std::snprintf(expected, sizeof expected, "%02X", checked.body_sum);
    return DatagramFault{FaultKind::checksum, quoted_excerpt(line.substr(0, 12)) + ": checksum " +
                                                  std::string(line.substr(line.rfind('*') + 1)) + ", the sentence sums to " + expected};
}

// hhmmss or hhmmss.ss as ms since midnight.
std::optional<std::int64_t> time_of_day_ms(std::string_view text) {
    // Both forms start with six digits, so an empty or shorter field ends here and the loop below
    // can index without further checks.
    if (text.size() < 6) return std::nullopt;
    int parts[3] = {};
    for (int i = 0; i < 3; ++i) {
        const char a = text[2 * i], b = text[2 * i + 1];
        if (a < '0' || a > '9' || b < '0' || b > '9') return std::nullopt;
        parts[i] = (a - '0') * 10 + (b - '0');
    }
    // Second 60 is let through for a leap second, so 235960 gives 86400000 ms, one past the day's
    // last value; sentence_time_ms turns that one away.
    if (parts[0] > 23 || parts[1] > 59 || parts[2] > 60) return std::nullopt;
    std::int64_t fraction_ms = 0;
    if (text.size() > 6) {
        if (text[6] != '.') return std::nullopt;
        // The first decimal is worth 100 ms, the next 10, then 1; after that the scale is 0, so
        // further digits are checked but add nothing. 123519.25 gives 45319000 + 250 = 45319250
        // ms.
        std::int64_t scale = 100;
        for (std::size_t i = 7; i < text.size(); ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            fraction_ms += (text[i] - '0') * scale;
            scale /= 10;
        }
    }
    return ((parts[0] * 60LL + parts[1]) * 60 + parts[2]) * 1000 + fraction_ms;
}

// "ddmm.mmmm" (latitude) or "dddmm.mmmm" (longitude) with its hemisphere
// letter, as degrees, negative south and west; none when it is no such field.
std::optional<double> angle_deg(std::string_view text, std::string_view hemisphere, std::size_t degree_digits,
                                std::string_view positive, std::string_view negative) {
    // At least two characters must follow the degrees, so the minutes are never empty; a
    // hemisphere letter other than the two given, or none, makes the field no angle.
    if (text.size() < degree_digits + 2 || (hemisphere != positive && hemisphere != negative)) return std::nullopt;
    double degrees = 0.0;
    for (std::size_t i = 0; i < degree_digits; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        degrees = degrees * 10.0 + (text[i] - '0');
    }
    // strtod needs a terminated string, which a view into the line is not, hence the copy.
    const std::string minutes_text(text.substr(degree_digits));
    char* end = nullptr;
    const double minutes = std::strtod(minutes_text.c_str(), &end);
    // The number must use up the whole text, and the condition is written as a negation so that
    // NaN fails it too. "4807.038" with two degree digits and N gives 48 + 7.038 / 60 = 48.1173
    // degrees.
    if (end != minutes_text.c_str() + minutes_text.size() || !(minutes >= 0.0 && minutes < 60.0)) return std::nullopt;
    const double angle = degrees + minutes / 60.0;
    return hemisphere == negative ? -angle : angle;
}

// Any two-letter talker is taken, as in GPRMC or GNRMC. The length is tested first because
// substr(2) throws on a name shorter than two characters.
bool is_position_sentence(std::string_view name, std::string_view kind) { return name.size() == 5 && name.substr(2) == kind; }

// A value a sentence told, and when: a value not told again within
// value_lifetime_ms is gone, as if it had never been told.
template <typename T>
struct Told {
    std::optional<T> value;
    std::int64_t told_ms = 0;

    void tell(T told, std::int64_t now_ms) {
        value = told;
        told_ms = now_ms;
    }
    // A value exactly 3000 ms old still stands. Telling it again, even unchanged, starts its time
    // anew.
    void forget_if_stale(std::int64_t now_ms) {
        if (value && now_ms - told_ms > value_lifetime_ms) value.reset();
    }
};

// What the sentences said so far, in the reading's units.
struct Heard {
    Told<double> pressure_altitude_m;
    Told<double> airspeed_kt;
    Told<double> vertical_speed_mps;
    Told<double> temperature_c;
    Told<double> ground_speed_kt;
    Told<double> gps_altitude_m;
    Told<bool> fix;
    Told<AircraftPosition> position;

    void forget_stale(std::int64_t now_ms) {
        pressure_altitude_m.forget_if_stale(now_ms);
        airspeed_kt.forget_if_stale(now_ms);
        vertical_speed_mps.forget_if_stale(now_ms);
        temperature_c.forget_if_stale(now_ms);
        ground_speed_kt.forget_if_stale(now_ms);
        gps_altitude_m.forget_if_stale(now_ms);
        fix.forget_if_stale(now_ms);
        position.forget_if_stale(now_ms);
    }
};

// Gathers the state from sentences that each tell a part of it: read checks the line, take puts
// its fields into a copy of what was heard, and reading makes the whole picture from what is kept.
// The state lives in heard_, so one reader must serve one source from line to line.
class SentenceReader final : public ProtocolReader {
public:
    ReadResult read(std::string_view line, std::int64_t arrival_ms) override {
        auto body = checked_body(line);
        if (auto* fault = std::get_if<DatagramFault>(&body)) return std::move(*fault);
        const std::vector<std::string_view> fields = sentence_fields(std::get<std::string_view>(body));
        // The work is done on a copy that is stored only when the whole sentence was accepted. An
        // LXWP0 with a good airspeed and an unreadable altitude thus changes nothing, not even the
        // airspeed.
        Heard heard = heard_;
        // Stale values go before the new ones are told, so the reading returned below holds
        // nothing older than value_lifetime_ms at this arrival.
        heard.forget_stale(arrival_ms);
        std::optional<DatagramFault> fault = take(fields, heard, arrival_ms);
        if (fault) return std::move(*fault);
        heard_ = heard;
        return reading();
    }

private:
    // A field read as `number`, empty fields left as they were.
    static std::optional<DatagramFault> number(const std::vector<std::string_view>& fields, std::size_t i, const NumberField& field,
                                               Told<double>& into, std::int64_t now_ms, double factor = 1.0) {
        // A missing or empty field is no fault, but it does not renew the value either: one that
        // stays empty lets the earlier value run out.
        if (i >= fields.size() || fields[i].empty()) return std::nullopt;
        auto value = read_number(fields[i], field, std::string(fields[0]) + " field " + std::to_string(i));
        if (auto* fault = std::get_if<DatagramFault>(&value)) return std::move(*fault);
        // The field's bounds are in the sentence's unit and the factor comes after them, giving
        // the reading's unit: 100 km/h is kept as about 54 kt.
        into.tell(std::get<double>(value) * factor, now_ms);
        return std::nullopt;
    }

    static std::optional<DatagramFault> take(const std::vector<std::string_view>& fields, Heard& heard, std::int64_t now_ms) {
        const std::string_view name = fields[0];
        if (name == "PGRMZ") {
            // $PGRMZ,altitude,f|m,fix dimension; Garmin writes the unit in lower case, other makers in upper.
            const bool feet = fields.size() > 2 && (fields[2] == "f" || fields[2] == "F");
            const bool metres = fields.size() > 2 && (fields[2] == "m" || fields[2] == "M");
            if (!feet && !metres) return DatagramFault{FaultKind::field_count, "PGRMZ: no altitude unit f or m"};
            // Bounds and factor must be chosen together: 1000 f is read against the feet bounds
            // and kept as 304.8 m.
            return number(fields, 1, feet ? altitude_ft : altitude_m, heard.pressure_altitude_m, now_ms, feet ? metres_per_foot : 1.0);
        }
        if (name == "LXWP0") {
            // $LXWP0,logger,IAS km/h,baro altitude m,vario m/s (up to six, the newest first),heading,wind...
            if (fields.size() < 5) return DatagramFault{FaultKind::field_count, "LXWP0: " + std::to_string(fields.size()) + " fields, at least 5"};
            if (auto fault = number(fields, 2, airspeed_kmh, heard.airspeed_kt, now_ms, 1.0 / kmh_per_knot)) return fault;
            if (auto fault = number(fields, 3, altitude_m, heard.pressure_altitude_m, now_ms)) return fault;
            // Only the first of the vario values, the newest, is read.
            return number(fields, 4, vario_mps, heard.vertical_speed_mps, now_ms);
        }
        if (name == "POV") {
            // $POV,letter,value,letter,value,...: P static pressure hPa, E total-energy vario m/s, S airspeed km/h, T temperature degC
            if (fields.size() % 2 != 1) return DatagramFault{FaultKind::field_count, "POV: a letter without its value"};
            for (std::size_t i = 1; i + 1 < fields.size(); i += 2) {
                // The pressure goes into a local, fresh for each pair, because only the altitude
                // derived from it is kept. An empty P value leaves it unset and the earlier
                // altitude in place. Letters other than these four are passed over.
                Told<double> pressure;
                std::optional<DatagramFault> fault;
                if (fields[i] == "P") fault = number(fields, i + 1, pressure_hpa, pressure, now_ms);
                else if (fields[i] == "E") fault = number(fields, i + 1, vario_mps, heard.vertical_speed_mps, now_ms);
                else if (fields[i] == "S") fault = number(fields, i + 1, airspeed_kmh, heard.airspeed_kt, now_ms, 1.0 / kmh_per_knot);
                else if (fields[i] == "T") fault = number(fields, i + 1, temperature_c, heard.temperature_c, now_ms);
                if (fault) return fault;
                if (pressure.value) heard.pressure_altitude_m.tell(atmosphere::pressure_altitude_m(*pressure.value), now_ms);
            }
            return std::nullopt;
        }
        if (is_position_sentence(name, "RMC")) {
            // $xxRMC,time,A|V,lat,N,lon,E,speed kt,course,date,...
            if (fields.size() < 10) return DatagramFault{FaultKind::field_count, std::string(name) + ": " + std::to_string(fields.size()) + " fields, at least 10"};
            // An empty time is accepted, as receivers may send one before they have a fix; the
            // time is only checked here, not kept.
            if (!fields[1].empty() && !time_of_day_ms(fields[1])) {
                return DatagramFault{FaultKind::not_a_number, std::string(name) + " field 1 (time): " + quoted_excerpt(fields[1]) + " is no hhmmss"};
            }
            // The fix is told even when it is lost. The sentence then ends here, and reading stops
            // using the earlier ground speed and position at once instead of waiting for them to
            // expire.
            heard.fix.tell(fields[2] == "A", now_ms);
            if (!*heard.fix.value) return std::nullopt;
            const std::optional<double> latitude = angle_deg(fields[3], fields[4], 2, "N", "S");
            const std::optional<double> longitude = angle_deg(fields[5], fields[6], 3, "E", "W");
            // Both angles must be good and within the globe, since 99 degrees of latitude would
            // pass angle_deg. Otherwise the earlier position stays until it expires, and the
            // ground speed is still read.
            if (latitude && longitude && std::abs(*latitude) <= 90.0 && std::abs(*longitude) <= 180.0) {
                const double track = std::strtod(std::string(fields[8]).c_str(), nullptr);
                // An empty course reads as 0, and 360 becomes 0. The finite test comes first
                // because fmod of an infinity is NaN.
                heard.position.tell({*latitude, *longitude, std::isfinite(track) ? std::fmod(std::fabs(track), 360.0) : 0.0,
                                     std::nullopt}, now_ms);
            }
            return number(fields, 7, ground_speed_kt, heard.ground_speed_kt, now_ms);
        }
        if (is_position_sentence(name, "GGA")) {
            // $xxGGA,time,lat,N,lon,E,quality,satellites,dilution,altitude,M,...
            if (fields.size() < 11) return DatagramFault{FaultKind::field_count, std::string(name) + ": " + std::to_string(fields.size()) + " fields, at least 11"};
            Told<double> quality;
            if (auto fault = number(fields, 6, fix_quality, quality, now_ms)) return fault;
            // An empty quality counts as 0, no fix. RMC and GGA tell the same fix, so the later of
            // the two decides.
            heard.fix.tell(quality.value.value_or(0.0) > 0.0, now_ms);
            // The altitude is taken only with a fix and in metres; with another unit the earlier
            // one is left to run out.
            if (*heard.fix.value && fields[10] == "M") return number(fields, 9, gps_altitude_m, heard.gps_altitude_m, now_ms);
            return std::nullopt;
        }
        return DatagramFault{FaultKind::foreign, "an unknown sentence $" + std::string(name.substr(0, 12))};
    }

    SimulatorReading reading() const {
        SimulatorReading reading;
        std::string lacking;
        // Collects what is missing or replaced, parted by "; ", so that the panel can say why a
        // value is absent or stands in for another.
        const auto lack = [&](const std::string& what) { lacking += (lacking.empty() ? "" : "; ") + what; };
        if (heard_.pressure_altitude_m.value) {
            // Barometric altitude goes before GPS altitude whenever it is still fresh, however new
            // the GPS one is.
            reading.aircraft.altitude_m = *heard_.pressure_altitude_m.value;
        } else if (heard_.gps_altitude_m.value) {
            reading.aircraft.altitude_m = *heard_.gps_altitude_m.value;
            lack("no barometric altitude (PGRMZ, LXWP0 or POV P): GPS altitude shown");
        } else {
            lack("no barometric altitude (PGRMZ, LXWP0 or POV P)");
        }
        reading.aircraft.vertical_speed_mps = heard_.vertical_speed_mps.value.value_or(0.0);
        if (!heard_.vertical_speed_mps.value) lack("no vario (LXWP0 or POV E)");
        // Ground speed counts only while the fix holds; it stands in for a missing airspeed below.
        const bool has_ground_speed = heard_.fix.value.value_or(false) && heard_.ground_speed_kt.value.has_value();
        const double ground_speed_kt = heard_.ground_speed_kt.value.value_or(0.0);
        if (heard_.airspeed_kt.value) {
            reading.aircraft.indicated_airspeed_kt = *heard_.airspeed_kt.value;
        } else if (has_ground_speed) {
            reading.aircraft.indicated_airspeed_kt = ground_speed_kt;
            lack("no airspeed (LXWP0 or POV S): ground speed shown");
        } else {
            lack("no airspeed (LXWP0 or POV S)");
        }
        // Must follow the choice of altitude: without a measured temperature, the standard
        // atmosphere's at that altitude is shown, about 8.5 degC at 1000 m.
        reading.aircraft.outside_temperature_c = heard_.temperature_c.value.value_or(
            atmosphere::standard_atmosphere_temperature_k(reading.aircraft.altitude_m) - kelvin_at_zero_celsius);
        // No sentence tells whether the wheels touch: a glider this slow over the ground stands on it.
        reading.aircraft.on_ground = true;
        if (has_ground_speed) reading.aircraft.ground_speed_kt = ground_speed_kt;
        if (heard_.fix.value.value_or(false)) reading.aircraft.position = heard_.position.value;
        // The prefix is added only when something is lacking, so an empty text keeps meaning that
        // nothing is.
        reading.lacking = lacking.empty() ? lacking : "NMEA: " + lacking;
        return reading;
    }

    Heard heard_;
};

// Each call gives a reader that has heard nothing, so two feeds do not mix their values.
std::unique_ptr<ProtocolReader> make_reader() { return std::make_unique<SentenceReader>(); }

}  // namespace

std::string sentence(std::string_view body) { return bench::nmea::framed_sentence(body); }

std::optional<std::int64_t> sentence_time_ms(std::string_view line) {
    auto body = checked_body(line);
    // Any fault means no time here; the fault itself is told when the same line goes through read.
    if (!std::holds_alternative<std::string_view>(body)) return std::nullopt;
    const std::vector<std::string_view> fields = sentence_fields(std::get<std::string_view>(body));
    if (fields.size() < 2 || !(is_position_sentence(fields[0], "RMC") || is_position_sentence(fields[0], "GGA"))) return std::nullopt;
    const std::optional<std::int64_t> ms = time_of_day_ms(fields[1]);
    // Keeps the result below one day: 235960 is the one time that time_of_day_ms accepts and this
    // refuses.
    if (ms && *ms >= ms_per_day) return std::nullopt;
    return ms;
}

const ProtocolDescriptor udp_descriptor{
    .name = "nmea",
    .display_name = "NMEA",
    .summary = "NMEA sentences over UDP (PGRMZ, LXWP0, POV, RMC, GGA), one way",
    .transport = Transport::udp_listen,
    .default_port = default_port,
    .reads_lines = true,
    .max_line_bytes = max_sentence_bytes,
    .make_reader = make_reader,
};

const ProtocolDescriptor tcp_descriptor{
    .name = "nmea-tcp",
    .display_name = "NMEA",
    .summary = "NMEA sentences from a TCP server, reconnecting, one way",
    .transport = Transport::tcp_connect,
    .default_port = default_port,
    .reads_lines = true,
    .max_line_bytes = max_sentence_bytes,
    .make_reader = make_reader,
};

// The one descriptor with line_time_ms, which gives the times to play by; a file has no port, so
// none is set. Reader and line bound are the same as for the two network feeds.
const ProtocolDescriptor file_descriptor{
    .name = "nmea-file",
    .display_name = "NMEA",
    .summary = "a file of NMEA sentences, played at the pace of their times (--speed N)",
    .transport = Transport::timed_file,
    .reads_lines = true,
    .max_line_bytes = max_sentence_bytes,
    .make_reader = make_reader,
    .line_time_ms = sentence_time_ms,
};

}  // namespace bench::feeds::nmea
