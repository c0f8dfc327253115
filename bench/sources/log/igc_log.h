// A flight log in the IGC format that glider flight recorders write: the
// recorder (A record), the headers (H), the fix extensions (I) and the fixes
// (B), each fix with the values of the extensions in the units of the
// quantity they carry. Other records (tasks, events, security) are skipped.
#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bench::log {

// One entry of the I record: a three-letter code and where its digits sit in
// every B record (1-based byte columns, inclusive), with the unit the bench
// reads them in.
struct IgcExtension {
    std::string code;                  // "TAS", "VAT", ...
    int first_column = 0;
    int last_column = 0;
    int width() const { return last_column - first_column + 1; }
    double scale = 1.0;                // the recorded integer times this is the value in `unit`
    std::string unit;                  // "km/h", "m/s", "degC", or "" for a plain number
};

struct IgcFix {
    int line = 0;                      // where it stands in the file
    double time_s = 0.0;               // UTC seconds since the midnight before the first fix; past 86400 the next day
    double latitude_deg = 0.0;         // north positive
    double longitude_deg = 0.0;        // east positive
    bool valid = false;                // 'A': a three-dimensional satellite fix; 'V': position and GNSS altitude not to be trusted
    double pressure_altitude_m = 0.0;  // from the recorder's pressure sensor, standard atmosphere
    double gnss_altitude_m = 0.0;
    std::vector<std::optional<double>> extensions;   // one per IgcLog::extensions entry, in its unit; empty if unreadable
};

// A line the reader could not use, and why.
struct IgcProblem {
    int line = 0;
    std::string message;
};

// A log holds one flight: at most a day from its first fix, without a gap of
// hours. Where its fixes go beyond that, the reader ends the flight.
struct IgcCut {
    int line = 0;                      // the first fix left out
    std::string message;               // why the flight ends before it
    std::size_t fixes_left_out = 0;    // fix records from that line on
};

inline constexpr double igc_longest_span_s = 24.0 * 3600.0;   // from the first fix to the last
inline constexpr double igc_longest_gap_s = 4.0 * 3600.0;     // between two fixes
inline constexpr std::size_t igc_longest_line = 1000;          // characters, without the line end
inline constexpr std::size_t igc_problems_kept = 10;           // the first lines skipped, with their reasons

struct IgcLog {
    std::string recorder;              // the A record without its letter
    std::string date;                  // "2017-07-17" from the HFDTE header, or empty
    std::string pilot, glider_type, glider_id;
    std::vector<IgcExtension> extensions;
    std::vector<IgcFix> fixes;         // in time order
    std::vector<IgcProblem> problems;  // the first lines skipped, in file order (igc_problems_kept at most)
    std::size_t problem_count = 0;     // all lines skipped
    std::optional<IgcCut> cut;         // where the flight ends before the log does

    // The index of an extension in every fix's `extensions`, or nothing.
    std::optional<std::size_t> extension_index(std::string_view code) const;
    // How many days the fixes run past the first one's midnight (UTC rollover).
    int midnights_crossed() const;
};

// Reads an IGC log. A line that is not valid IGC is counted among the
// problems with its line number and skipped; fixes beyond a day from the
// first or after a gap of hours end the flight there (IgcLog::cut). Throws
// std::runtime_error naming `name` and the line when the log begins with
// neither an A record nor a header (it is no IGC log), when a line is longer
// than igc_longest_line, or when the stream cannot be read.
IgcLog parse_igc(std::istream& in, const std::string& name);

// Reads the file, which must be a regular file or a pipe; throws
// std::runtime_error naming it when it is neither or cannot be opened. For a
// pipe it says on `notes` that it waits for a program to write into it.
IgcLog read_igc_file(const std::filesystem::path& file, std::ostream& notes);

// The lines the reader skipped, "NAME:LINE: why (line skipped)", the first
// ten of them and then how many more, and where the flight was cut, for the user.
void print_skipped_lines(const IgcLog& log, const std::string& name, std::ostream& out);

// The unit and scale the bench reads an extension in, from its code and its
// width in the file: airspeeds (TAS, IAS) in km/h with two digits past the
// first three counted as 1/10 and 1/100 km/h; the vario (VAT) in m/s, cm/s
// from four digits on, else dm/s; the outside temperature (OAT) in degC,
// 1/10 degC from four digits on. Other codes are plain numbers.
IgcExtension describe_extension(std::string code, int first_column, int last_column);

}  // namespace bench::log
