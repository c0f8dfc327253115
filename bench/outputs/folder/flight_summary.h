// The flight folder's texts: summary.txt (the day, the task, the phases and
// the pictures) and pilot-clicks.csv (what the pilot clicked, when, where).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bench/outputs/folder/flown_flight.h"

namespace bench::folder {

// "12:34" for a panel time.
std::string clock_text(std::int64_t ms);

// summary.txt's text. `pictures`: each picture's file name in the folder with its moment.
std::string flight_summary(const FlownFlight& flight, const std::vector<std::pair<std::string, KeyMoment>>& pictures,
                           bool contact_sheet, std::size_t trace_rows, std::int64_t trace_every_ms);

// pilot-clicks.csv's text.
std::string pilot_clicks_csv(const std::vector<panel::PilotClick>& clicks);

}  // namespace bench::folder
