// What the replay's folder shows of the log as a whole, known before the
// first frame: its title, the stretch of it the replay plays, its phases,
// take-off and landing, the moments worth a picture, the window the plot
// shows in detail, and the summary's account of the log and of how the
// pilot set the panel for it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/core/logged_state.h"
#include "bench/core/unit_conversions.h"

namespace bench::folder {

struct ReplayMoment {
    double log_time_s = 0.0;
    std::string label;          // "strongest climb: 3.1 m/s over 60 s"
};

struct TimeWindow {
    double start_s = 0.0;
    double end_s = 0.0;
};

struct ReplayedLog {
    std::string title;                     // "Flight log NAME of DATE", over the plot and the contact sheet
    double start_s = 0.0;                  // log time of the replay's panel time 0
    std::int64_t end_ms = 0;               // panel time of the replay's end
    std::vector<LoggedSpan> phases;
    TimeWindow flight;                     // take-off to landing; for a log that ends in the air, to its last fix
    TimeWindow detail;                     // the plot's window of the flight, and the sound's
    std::vector<ReplayMoment> moments;     // in time order
    std::vector<std::string> notes;        // where the airspeed and the altitude come from, a line each
    bool has_logged_vario = false;
    bool ends_in_the_air = false;
    std::string account;                   // summary.txt's opening: the log, where the figures come from, the pilot's settings

    double log_time_s(std::int64_t panel_time_ms) const { return start_s + seconds_of_ms(panel_time_ms); }
};

// "14:07:31" for a log time.
std::string utc_text(double log_time_s);

}  // namespace bench::folder
