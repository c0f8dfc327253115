// Writing the replay's trace rows.
#include "bench/replay/replay_trace.h"

#include <sstream>

#include "bench/panel/panel_trace_columns.h"
#include "bench/replay/replay_moments.h"

namespace bench::replay {
namespace {

using panel::csv_number;

std::string optional_number(std::optional<double> value, const char* format) {
    return value ? panel::csv_number(*value, format) : std::string();
}

}  // namespace

void ReplayTrace::add(double panel_time_s, const LoggedState& state, double altimeter_should_show_m,
                      double pressure_setting_hpa, const std::vector<panel::ElementReading>& panel) {
    std::ostringstream row;
    if (rows_ == 0) {
        row << "time_s,utc,on_ground,altitude_m,altimeter_should_show_m,vertical_speed_mps,raw_vertical_speed_mps,"
               "logged_vario_mps,airspeed_kmh,true_airspeed_kmh,ground_speed_kmh,outside_temperature_c,"
               "pressure_setting_hpa";
        panel::write_panel_header(row, panel);
        row << '\n';
    }
    row << panel::csv_number(panel_time_s, "%.2f") << ',' << utc_text(state.time_s) << ',' << (state.on_ground ? 1 : 0) << ','
        << panel::csv_number(state.altitude_m, "%.2f") << ',' << panel::csv_number(altimeter_should_show_m, "%.2f") << ','
        << panel::csv_number(state.vertical_speed_mps) << ',' << panel::csv_number(state.raw_vertical_speed_mps) << ','
        << optional_number(state.logged_vario_mps, "%.2f") << ',' << panel::csv_number(state.airspeed_kmh, "%.2f") << ','
        << optional_number(state.true_airspeed_kmh, "%.2f") << ',' << panel::csv_number(state.ground_speed_kmh, "%.2f") << ','
        << optional_number(state.outside_temperature_c, "%.1f") << ',' << panel::csv_number(pressure_setting_hpa, "%.2f");
    panel::write_panel_values(row, panel);
    row << '\n';
    out_.write(row.str());
    ++rows_;
}

}  // namespace bench::replay
