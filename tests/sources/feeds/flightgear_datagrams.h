// Test datagrams of the glider panel's FlightGear output protocol, written
// with the chunk formats of feeds/flightgear/glider-panel-out.xml, and a
// table of bad datagrams with what the panel must say about each.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "bench/sources/feeds/datagram_fault.h"

namespace feeds_test {

// Builds the text lines that the FlightGear reader is tested with, starting from plain structs
// whose defaults a test overrides by name. One formatter writes the 12 basic fields, and its
// overload extends that line with 7 position fields. The table of bad datagrams starts mostly from
// such good lines and damages one thing in each, so the expected fault kind and message can be
// tied to a single cause.
struct FlightGearFields {
    double vertical_speed_fps = 0.0;
    double airspeed_kt = 0.0;
    double pressure_altitude_ft = 0.0;
    double setting_hpa = 1013.25;
    double com_mhz = 118.0;
    double flaps = 0.0;
    double temperature_c = 15.0;
    double speed_up = 1.0;
    int paused = 0;
    int wow = 0;
    double groundspeed_kt = 0.0;
};

// Writes the tag and 11 values, 12 fields in the order the reader expects. Values are rounded to
// the printed decimals, so a test must allow for that: a climb keeps four decimals, an altitude
// two. The defaults give a line that starts "glider-panel-1,0.0000,0.000,0.00,1013.25,118.000".
inline std::string flightgear_datagram(const FlightGearFields& f) {
    char text[400];
    std::snprintf(text, sizeof text, "glider-panel-1,%.4f,%.3f,%.2f,%.2f,%.3f,%.3f,%.2f,%.3f,%d,%d,%.2f\n",
                  f.vertical_speed_fps, f.airspeed_kt, f.pressure_altitude_ft, f.setting_hpa, f.com_mhz, f.flaps,
                  f.temperature_c, f.speed_up, f.paused, f.wow, f.groundspeed_kt);
    return text;
}

// The fields a newer protocol file appends: where the glider is and goes.
struct FlightGearPosition {
    // These seven values become fields 13 to 19 of the line, in this order; the bad latitude and
    // longitude cases below count on that numbering.
    double latitude_deg = 0.0;
    double longitude_deg = 0.0;
    double track_deg = 0.0;
    double true_airspeed_kt = 0.0;
    double heading_deg = 0.0;
    double wind_from_deg = 0.0;
    double wind_speed_kt = 0.0;
};

// `flightgear_datagram(f)` as a protocol file with the position sends it.
inline std::string flightgear_datagram(const FlightGearFields& f, const FlightGearPosition& p) {
    std::string datagram = flightgear_datagram(f);
    char text[200];
    std::snprintf(text, sizeof text, ",%.6f,%.6f,%.1f,%.2f,%.1f,%.1f,%.2f\n", p.latitude_deg, p.longitude_deg, p.track_deg,
                  p.true_airspeed_kt, p.heading_deg, p.wind_from_deg, p.wind_speed_kt);
    // Drops the basic line's newline before appending, because the appended text begins with a
    // comma and brings its own line end. The result is one line of 12 + 7 = 19 fields.
    return datagram.substr(0, datagram.size() - 1) + text;
}

// A datagram in flight: 2 m/s climb (6.5617 ft/s), 55 kt, 4000 ft.
inline std::string cruising_datagram() {
    return flightgear_datagram({.vertical_speed_fps = 6.5617, .airspeed_kt = 55.0, .pressure_altitude_ft = 4000.0, .com_mhz = 123.45});
}

struct BadDatagram {
    // The views point at string literals, which outlive the table; the datagram is put together at
    // run time and so is owned by its row.
    std::string_view case_name;
    std::string datagram;
    bench::feeds::FaultKind kind;
    std::string_view said;   // a part of the warning that names what was wrong
};

// `datagram` with field `index` (1 = the tag) replaced by `text`.
inline std::string with_field(std::string datagram, std::size_t index, std::string_view text) {
    // Each pass moves start just past the next comma, so index 4 takes three passes and lands on
    // the altitude. The index must not exceed the number of fields: a failed find returns npos,
    // and npos + 1 wraps to 0, back at the tag.
    std::size_t start = 0;
    for (std::size_t i = 1; i < index; ++i) start = datagram.find(',', start) + 1;
    // The newline counts as a delimiter too, so replacing the last field keeps the line end, and
    // the reader sees a bad field rather than a truncated line.
    std::size_t end = datagram.find_first_of(",\n", start);
    return datagram.replace(start, end - start, text);
}

// `cruising_datagram()` with field `index` replaced by `text`.
inline std::string with_field(std::size_t index, std::string_view text) { return with_field(cruising_datagram(), index, text); }

inline std::vector<BadDatagram> bad_flightgear_datagrams() {
    using bench::feeds::FaultKind;
    const std::string good = cruising_datagram();
    // The newline is put back after the cut; without it the reader would have a missing line end
    // to report instead of the missing field.
    const std::string without_last = good.substr(0, good.rfind(',')) + "\n";
    const std::string positioned = flightgear_datagram({.airspeed_kt = 55.0}, {.latitude_deg = 46.5, .longitude_deg = 7.25});
    // with_field takes its datagram by value, so each call damages a fresh copy and positioned
    // stays good for the next row.
    const auto positioned_with = [&](std::size_t index, std::string_view text) { return with_field(positioned, index, text); };
    // Some rows rest on exact lengths. The tag and its comma take 15 bytes, so 15 + 700 sevens + a
    // newline make the 716 in the message. The first 30 bytes of the good line end after the 4 of
    // 4000.00, in the middle of a field. Position 14 is the comma after the tag, so
    // "glider-panel-2" replaces the tag alone. The binary row passes its length because its first
    // byte is a zero, which would otherwise end the string at once.
    return {
        {"one field short", without_last, FaultKind::field_count, "11 fields, the protocol has 12"},
        {"one field over", good.substr(0, good.size() - 1) + ",7\n", FaultKind::field_count, "13 fields"},
        {"the position cut short", positioned.substr(0, positioned.rfind(',')) + "\n", FaultKind::field_count,
         "18 fields, the protocol has 12, or 19 with the position"},
        {"latitude beyond a pole", positioned_with(13, "91.000000"), FaultKind::out_of_range, "field 13 (latitude)"},
        {"a word for a longitude", positioned_with(14, "east"), FaultKind::not_a_number, "field 14 (longitude): 'east'"},
        {"a word for a number", with_field(4, "high"), FaultKind::not_a_number, "field 4 (pressure altitude): 'high'"},
        {"an empty field", with_field(3, ""), FaultKind::not_a_number, "field 3 (indicated airspeed)"},
        {"two numbers in a field", with_field(2, "1.5 2.5"), FaultKind::not_a_number, "field 2 (vertical speed)"},
        {"two signs", with_field(2, "+-6.5617"), FaultKind::not_a_number, "field 2 (vertical speed): '+-6.5617'"},
        {"two plus signs", with_field(3, "++55"), FaultKind::not_a_number, "field 3 (indicated airspeed): '++55'"},
        {"not a number", with_field(2, "nan"), FaultKind::not_finite, "field 2 (vertical speed): 'nan'"},
        {"infinite", with_field(3, "inf"), FaultKind::not_finite, "field 3 (indicated airspeed): 'inf'"},
        {"minus infinity", with_field(4, "-inf"), FaultKind::not_finite, "field 4 (pressure altitude)"},
        {"beyond a double", with_field(4, "1e400"), FaultKind::out_of_range, "field 4 (pressure altitude)"},
        {"absurd climb", with_field(2, "98425.2000"), FaultKind::out_of_range, "field 2 (vertical speed): 98425.2 ft/s"},
        {"absurd setting", with_field(5, "33000.00"), FaultKind::out_of_range, "field 5 (altimeter setting)"},
        {"pause flag 2", with_field(10, "2"), FaultKind::out_of_range, "field 10 (paused): 2 is outside 0 to 1"},
        {"half a pause", with_field(10, "0.5"), FaultKind::out_of_range, "field 10 (paused): '0.5' is neither 0 nor 1"},
        {"cut short", good.substr(0, 30), FaultKind::truncated, "no line end"},
        {"oversized", "glider-panel-1," + std::string(700, '7') + "\n", FaultKind::oversized, "716 bytes"},
        {"two lines", good + good, FaultKind::field_count, "more than one line"},
        {"condor's text", "airspeed=30.5\r\naltitude=1200\r\nvario=1.2\r\n", FaultKind::foreign, "starts with 'airspeed=30.5'"},
        {"an nmea sentence", "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n", FaultKind::foreign,
         "starts with '$GPRMC'"},
        {"another version", "glider-panel-2" + good.substr(14), FaultKind::foreign, "'glider-panel-2'"},
        {"binary bytes", std::string("\x00\xff\x10\x80", 4), FaultKind::foreign, "'\\x00\\xFF\\x10\\x80'"},
        {"empty", "", FaultKind::foreign, "an empty datagram"},
    };
}

}  // namespace feeds_test
