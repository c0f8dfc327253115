// Writing the trace's rows.
#include "bench/flight/flight_trace.h"

#include <cstdio>
#include <sstream>

namespace bench::flight {
namespace {

std::string number(double value, const char* format = "%.4f") {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A text field: quoted, with inner quotes doubled.
std::string quoted(std::string_view text) {
    std::string field = "\"";
    for (char c : text) {
        field += c;
        if (c == '"') field += '"';
    }
    return field + "\"";
}

std::string frequency_text(std::uint32_t bcd) {
    char text[16];
    std::snprintf(text, sizeof text, "1%X%X.%X%X", bcd >> 12 & 0xF, bcd >> 8 & 0xF, bcd >> 4 & 0xF, bcd & 0xF);
    return text;
}

}  // namespace

FlightTrace::FlightTrace(const std::filesystem::path& file) : out_(file) {}

void FlightTrace::add(const FlightSample& sample, const PublishInputs& published,
                      const std::vector<ElementReading>& panel) {
    std::ostringstream row;
    if (rows_ == 0) {
        row << "time_s,sim_time_s,tick,paused,phase,altitude_m,altimeter_should_show_m,airspeed_kmh,"
                "vertical_speed_mps,te_climb_true_mps,air_vertical_mps,glider_sink_mps,bank_deg,heading_deg,"
                "pilot_speed_to_fly_kmh,goal_distance_km,ground_east_m,ground_north_m,outside_temperature_c,"
                "pressure_setting_hpa,com_frequency_mhz";
        for (const ElementReading& reading : panel) {
            if (reading.is_text) {
                row << ',' << reading.name;
            } else {
                row << ',' << reading.name << "_value";
                if (reading.angle_deg) row << ',' << reading.name << "_deg";
            }
            row << ',' << reading.name << "_hidden";
        }
        row << '\n';
    }
    const GliderState& glider = sample.glider;
    row << number(static_cast<double>(sample.panel_time_ms) / 1000.0, "%.2f") << ',' << number(sample.sim_time_s, "%.2f")
         << ',' << sample.tick << ',' << (sample.paused ? 1 : 0) << ',' << quoted(phase_name(sample.phase)) << ','
         << number(glider.altitude_m, "%.2f") << ',' << number(shown_altitude_m(published), "%.2f") << ','
         << number(glider.airspeed_kmh, "%.2f") << ',' << number(glider.vertical_speed_mps) << ','
         << number(glider.energy_rate_mps) << ',' << number(glider.air_vertical_mps) << ','
         << number(glider.polar_vertical_mps) << ',' << number(degrees(glider.bank_rad), "%.1f") << ','
         << number(degrees(bearing_of(unit_of_bearing(glider.heading_rad))), "%.1f") << ','
         << number(sample.speed_to_fly_kmh, "%.1f") << ',' << number(sample.goal_distance_m / 1000.0, "%.3f") << ','
         << number(glider.ground_position_m.east, "%.1f") << ',' << number(glider.ground_position_m.north, "%.1f")
         << ',' << number(sample.outside_temperature_c, "%.2f") << ','
         << number(published.cockpit.pressure_setting_hpa, "%.2f") << ','
         << frequency_text(published.cockpit.com_frequency_bcd);
    for (const ElementReading& reading : panel) {
        if (reading.is_text) {
            row << ',' << quoted(reading.text);
        } else {
            row << ',' << (reading.value ? number(*reading.value) : std::string());
            if (reading.angle_deg) row << ',' << number(*reading.angle_deg, "%.3f");
        }
        row << ',' << (reading.hidden ? 1 : 0);
    }
    row << '\n';
    out_.write(row.str());
    ++rows_;
}

}  // namespace bench::flight
