// Building the glide computers' sentences; see glide_computer_sentences.h.
#include "bench/outputs/nmea/glide_computer_sentences.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "bench/core/nmea_sentence.h"

namespace bench::nmea {
namespace {

// Turns one moment of the aircraft, or the vario's settings, into framed NMEA sentences. Each
// builder writes its body as text, using small helpers for time, angles and optional numbers, and
// hands it to framed_sentence. Nothing is kept between calls. A value that is not known becomes an
// empty field with its commas kept, because the apps find fields by their place.
constexpr double feet_per_metre = 1.0 / 0.3048;
// A fix that apps take as a good one: a 3-D fix from eight satellites.
constexpr int fix_satellites = 8;
constexpr double fix_dilution = 1.0;

struct UtcTime {
    int year, month, day, hour, minute, second, centiseconds;
};

// Splits the time into a day and the milliseconds within it. Rounding down, not towards zero,
// keeps the second part positive before 1970 too: -1 ms is 23:59:59.99 on the day before.
UtcTime utc_of(std::int64_t utc_ms) {
    using namespace std::chrono;
    const sys_time<milliseconds> time{milliseconds{utc_ms}};
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const std::int64_t in_day_ms = (time - day).count();
    // 3,723,456 ms into the day gives 01:02:03.45. The hundredths are cut, not rounded, so they
    // never reach 100.
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(in_day_ms / 3'600'000),
            static_cast<int>(in_day_ms / 60'000 % 60), static_cast<int>(in_day_ms / 1000 % 60),
            static_cast<int>(in_day_ms % 1000 / 10)};
}

std::string time_field(const UtcTime& utc) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%02d.%02d", utc.hour, utc.minute, utc.second, utc.centiseconds);
    return text;
}

// ddmm.mmmm,N or dddmm.mmmm,E: whole degrees, then minutes to four places.
std::string angle_fields(double angle_deg, int degree_digits, char positive, char negative) {
    // The sign goes into the letter alone: latitude -33.5 becomes "3330.0000,S".
    const double magnitude = std::fabs(angle_deg);
    int degrees = static_cast<int>(magnitude);
    // For 47.9999999 the minutes are 59.999994, which would print as 60.0000; the check below
    // makes it 48 degrees and "4800.0000".
    double minutes = (magnitude - degrees) * 60.0;
    // Minutes that round up to 60.0000 carry into the degrees.
    if (std::round(minutes * 10000.0) >= 600000.0) {
        ++degrees;
        minutes = 0.0;
    }
    char text[32];
    // The degrees are padded to the width asked for and the minutes to two digits before the
    // point, since readers split the two by counting digits.
    std::snprintf(text, sizeof text, "%0*d%07.4f,%c", degree_digits, degrees, minutes, angle_deg < 0.0 ? negative : positive);
    return text;
}

std::string position_fields(const AircraftPosition& position) {
    return angle_fields(position.latitude_deg, 2, 'N', 'S') + "," + angle_fields(position.longitude_deg, 3, 'E', 'W');
}

// A missing value, NaN or infinity gives an empty text; the caller writes the comma, so the later
// fields do not move.
std::string number(const char* format, std::optional<double> value) {
    if (!value || !std::isfinite(*value)) return {};
    char text[32];
    std::snprintf(text, sizeof text, format, *value);
    return text;
}

}  // namespace

std::string gprmc(const SentenceMoment& moment) {
    if (!moment.position) return {};
    // The fix's own time is preferred and the moment's time is the fallback. gpgga chooses the
    // same way, so the two sentences of one fix carry the same time.
    const UtcTime utc = utc_of(moment.position->fix_utc_ms.value_or(moment.utc_ms));
    char tail[64];
    std::snprintf(tail, sizeof tail, ",%.1f,%.1f,%02d%02d%02d,,,A", moment.ground_speed_kt, moment.position->track_deg, utc.day,
                  utc.month, utc.year % 100);
    return framed_sentence("GPRMC," + time_field(utc) + ",A," + position_fields(*moment.position) + tail);
}

std::string gpgga(const SentenceMoment& moment) {
    if (!moment.position) return {};
    const UtcTime utc = utc_of(moment.position->fix_utc_ms.value_or(moment.utc_ms));
    char tail[64];
    // The altitude is already above sea level, so the geoid separation goes out as 0.0.
    std::snprintf(tail, sizeof tail, ",1,%02d,%.1f,%.1f,M,0.0,M,,", fix_satellites, fix_dilution, moment.altitude_m);
    return framed_sentence("GPGGA," + time_field(utc) + "," + position_fields(*moment.position) + tail);
}

std::string pgrmz(const SentenceMoment& moment) {
    char body[48];
    // The sentence carries whole feet: 1000 m becomes 3281.
    std::snprintf(body, sizeof body, "PGRMZ,%.0f,f,3", moment.pressure_altitude_m * feet_per_metre);
    return framed_sentence(body);
}

std::string lxwp0(const SentenceMoment& moment) {
    std::string body = "LXWP0,N,";
    // Only the number is left out when the airspeed is too high; the comma comes with the next
    // line, so the altitude keeps its place.
    if (moment.true_airspeed_kmh <= lx_highest_airspeed_kmh) body += number("%.1f", moment.true_airspeed_kmh);
    body += "," + number("%.1f", moment.pressure_altitude_m);
    for (double vario : moment.vario_mps) body += "," + number("%.2f", vario);
    body += "," + number("%.0f", moment.heading_deg);
    body += "," + number("%.0f", moment.wind_from_deg);
    body += "," + number("%.1f", moment.wind_speed_kmh);
    return framed_sentence(body);
}

// Takes the newest vario sample alone, and the true airspeed without LXWP0's upper limit.
std::string pov(const SentenceMoment& moment) {
    char body[96];
    std::snprintf(body, sizeof body, "POV,E,%.2f,S,%.1f,P,%.2f,T,%.1f", moment.vario_mps[0], moment.true_airspeed_kmh,
                  moment.static_pressure_hpa, moment.outside_temperature_c);
    return framed_sentence(body);
}

// The closing commas hold the places of fields that are left empty here.
std::string lxwp2(const VarioSettings& settings) {
    const std::string bugs = settings.bugs_percent ? std::to_string(*settings.bugs_percent) : std::string();
    return framed_sentence("LXWP2," + number("%.1f", settings.mac_cready_mps) + "," + number("%.2f", settings.ballast_overload) +
                           "," + bugs + ",,,,");
}

}  // namespace bench::nmea
