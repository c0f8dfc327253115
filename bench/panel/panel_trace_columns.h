// The panel's part of a trace CSV: one or two columns per element (its value
// and drawn angle, or its text) and whether it is hidden, under the
// elements' names; and the CSV field formatting every trace uses.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/panel/panel_readings.h"

namespace bench::panel {

// A number in a printf format, "%.4f" unless told; appended to a row, or alone.
void append_csv_number(std::string& row, double value, const char* format = "%.4f");
std::string csv_number(double value, const char* format = "%.4f");
// A text field: quoted, with inner quotes doubled.
void append_csv_quoted(std::string& row, std::string_view text);
std::string csv_quoted(std::string_view text);

// ",zendavar.vario_needle_value,zendavar.vario_needle_deg,zendavar.vario_needle_hidden,..."
void write_panel_header(std::ostream& out, const std::vector<ElementReading>& panel);
// The same columns' values for one frame, onto a stream or appended to a row.
void write_panel_values(std::ostream& out, const std::vector<ElementReading>& panel);
void append_panel_values(std::string& row, const std::vector<ElementReading>& panel);

}  // namespace bench::panel
