// Writing the replay's trace rows.
#include "bench/outputs/folder/replay_trace.h"

#include <optional>
#include <sstream>
#include <string>

#include "bench/panel/panel_trace_columns.h"
#include "bench/outputs/folder/replayed_log.h"

namespace bench::folder {
namespace {

using panel::append_csv_number;

// A number, or nothing where the log has none.
void append_optional_number(std::string& row, std::optional<double> value, const char* format) {
    // An absent value writes nothing, and the caller's commas around it leave an empty field, so
    // the later columns keep their places.
    if (value) append_csv_number(row, *value, format);
}

}  // namespace

// The values are appended in the order of the header's names; a new column has to go into both at
// the same place.
void ReplayTrace::add(double panel_time_s, const LoggedState& state, double altimeter_should_show_m,
                      double pressure_setting_hpa, const std::vector<panel::ElementReading>& panel) {
    // One row is built in a string kept from row to row, and handed to the file whole.
    std::string& row = row_;
    row.clear();
    // The header waits for the first row because the panel's columns are named from its readings.
    // Later rows must bring the same readings in the same order to stay under those names.
    if (rows_ == 0) {
        std::ostringstream header;
        header << "time_s,utc,on_ground,altitude_m,altimeter_should_show_m,vertical_speed_mps,raw_vertical_speed_mps,"
                  "logged_vario_mps,airspeed_kmh,true_airspeed_kmh,ground_speed_kmh,outside_temperature_c,"
                  "pressure_setting_hpa";
        panel::write_panel_header(header, panel);
        header << '\n';
        row = header.str();
    }
    append_csv_number(row, panel_time_s, "%.2f");
    row += ',';
    row += utc_text(state.time_s);
    // This text carries the commas on both sides of the flag, which is why none is added before or
    // after it.
    row += state.on_ground ? ",1," : ",0,";
    append_csv_number(row, state.altitude_m, "%.2f");
    row += ',';
    append_csv_number(row, altimeter_should_show_m, "%.2f");
    row += ',';
    append_csv_number(row, state.vertical_speed_mps);
    row += ',';
    append_csv_number(row, state.raw_vertical_speed_mps);
    row += ',';
    append_optional_number(row, state.logged_vario_mps, "%.2f");
    row += ',';
    append_csv_number(row, state.airspeed_kmh, "%.2f");
    row += ',';
    append_optional_number(row, state.true_airspeed_kmh, "%.2f");
    row += ',';
    append_csv_number(row, state.ground_speed_kmh, "%.2f");
    row += ',';
    append_optional_number(row, state.outside_temperature_c, "%.1f");
    row += ',';
    append_csv_number(row, pressure_setting_hpa, "%.2f");
    // No separator is added between the pressure setting and the panel's values here, nor before
    // `write_panel_header` above.
    panel::append_panel_values(row, panel);
    row += '\n';
    out_.write(row);
    // Counts data rows only: the header is written together with the first row and is not a row of
    // its own.
    ++rows_;
}

}  // namespace bench::folder
