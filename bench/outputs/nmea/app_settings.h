// What a glide computer app sends to set its instrument: the LX sentences
// $PFLX2 (MacCready, ballast, bugs, ... in one) and $PLXV0,<name>,W,<value>,
// and the OpenVario commands $POV,C,MC|WL|BU,<value>. Everything else an app
// sends (its own sentence rates, read requests, ...) is passed over.
#pragma once

#include <optional>
#include <string_view>

namespace bench::nmea {

// What one sentence asks for; a setting it leaves alone is none.
struct SettingsAsked {
    std::optional<double> mac_cready_mps;
    std::optional<double> ballast_overload;   // flying mass over the reference mass: 1.0 dry
    std::optional<double> bugs_percent;       // performance lost: 0 clean
};

enum class LineVerdict {
    settings,        // a setting to make
    passed_over,     // a sentence with a right checksum that sets nothing here
    bad_checksum,    // no '$', no checksum or a wrong one
    bad_value,       // a setting sentence with a value that is no number or out of every range
};

struct ReadLine {
    LineVerdict verdict = LineVerdict::passed_over;
    SettingsAsked asked;
};

// One line from an app, its line end already taken off or not.
ReadLine read_app_line(std::string_view line);

}  // namespace bench::nmea
