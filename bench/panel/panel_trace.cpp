// Writing the trace's rows.
#include "bench/panel/panel_trace.h"

#include <optional>
#include <sstream>
#include <string>

#include "bench/core/simulated_radio.h"
#include "bench/core/unit_conversions.h"
#include "bench/panel/panel_trace_columns.h"

namespace bench::panel {
namespace {

std::string optional_number(std::optional<double> value, const char* format = "%.4f") {
    return value ? csv_number(*value, format) : std::string();
}

std::optional<double> km_of(std::optional<double> metres) {
    return metres ? std::optional(km_of_metres(*metres)) : std::nullopt;
}

}  // namespace

void PanelTrace::add(std::int64_t panel_time_ms, const AircraftReport& aircraft, const CockpitState& cockpit,
                      const std::vector<ElementReading>& panel, std::string_view status) {
    std::ostringstream row;
    if (rows_ == 0) {
        row << "time_s,sim_time_s,tick,paused,phase,altitude_m,altimeter_should_show_m,airspeed_kmh,"
                "vertical_speed_mps,te_climb_true_mps,air_vertical_mps,glider_sink_mps,bank_deg,heading_deg,"
                "pilot_speed_to_fly_kmh,goal_distance_km,ground_east_m,ground_north_m,outside_temperature_c,"
                "pressure_setting_hpa,com_frequency_mhz";
        write_panel_header(row, panel);
        if (source_status_) row << ",source_status";
        row << '\n';
    }
    const AircraftState& state = aircraft.state;
    const AircraftDetails& details = aircraft.details;
    const double airspeed_kmh = details.airspeed_kmh.value_or(state.indicated_airspeed_kt * contract::kmh_per_knot);
    row << csv_number(seconds_of_ms(panel_time_ms), "%.2f") << ',' << optional_number(details.sim_time_s, "%.2f") << ','
        << state.tick << ',' << (state.paused ? 1 : 0) << ','
        << (details.phase ? csv_quoted(phase_name(*details.phase)) : std::string()) << ','
        << csv_number(state.altitude_m, "%.2f") << ',' << csv_number(shown_altitude_m(state, cockpit), "%.2f") << ','
        << csv_number(airspeed_kmh, "%.2f") << ',' << csv_number(state.vertical_speed_mps) << ','
        << optional_number(details.energy_rate_mps) << ',' << optional_number(details.air_vertical_mps) << ','
        << optional_number(details.glider_sink_mps) << ',' << optional_number(details.bank_deg, "%.1f") << ','
        << optional_number(details.heading_deg, "%.1f") << ',' << optional_number(details.pilot_speed_to_fly_kmh, "%.1f")
        << ',' << optional_number(km_of(details.goal_distance_m), "%.3f") << ',' << optional_number(details.ground_east_m, "%.1f")
        << ',' << optional_number(details.ground_north_m, "%.1f") << ','
        << csv_number(state.outside_temperature_c, "%.2f") << ',' << csv_number(cockpit.pressure_setting_hpa, "%.2f") << ','
        << frequency_text(cockpit.com_frequency_bcd);
    write_panel_values(row, panel);
    if (source_status_) row << ',' << csv_quoted(status);
    row << '\n';
    out_.write(row.str());
    ++rows_;
}

}  // namespace bench::panel
