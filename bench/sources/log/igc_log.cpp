// Reading IGC records line by line.
#include "bench/sources/log/igc_log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <system_error>

#include "bench/core/input_file.h"
#include "bench/core/interrupt_request.h"

namespace bench::log {
namespace {

// Limits only the printout; the log can keep more problems, and the total still covers those not
// shown.
constexpr std::size_t skipped_lines_printed = 10;

// Serves both to shift fixes after midnight and to count the midnights from the last fix's time.
constexpr double seconds_per_day = 86400.0;
// A fix earlier than the one before by more than this is on the next UTC day.
constexpr double midnight_rollover_s = 12.0 * 3600.0;
// The fixed part of a B record: time, position, validity and two altitudes.
constexpr int fix_fixed_length = 35;
constexpr int first_extension_column = 36;

// An empty text counts as not numeric, so callers that go on to std::stod or std::stoi cannot hand
// them an empty string. The plain character range accepts no sign, space or decimal point.
bool all_digits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A whole number of the given field, with an optional leading minus sign;
// some recorders pad their fields with spaces.
std::optional<long> integer_field(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    // A field of spaces only, a lone minus sign, a space after the number or a value too large for
    // long gives nullopt. "  -12" gives -12 and "00350" gives 350.
    long value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) ++begin;
    // The sign is already stepped over, so a second one as in "--5" is refused here;
    // std::from_chars would itself accept a minus.
    if (begin == end || !all_digits(std::string_view(begin, static_cast<std::size_t>(end - begin)))) return std::nullopt;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return negative ? -value : value;
}

// "HHMMSS" as seconds of the day.
std::optional<double> time_of_day(std::string_view text) {
    // The length is tested first because the code below indexes six characters. "130005" gives 13
    // * 3600 + 0 * 60 + 5 = 46805; a leap second written as 60 is refused.
    if (text.size() != 6 || !all_digits(text)) return std::nullopt;
    const int hours = (text[0] - '0') * 10 + (text[1] - '0');
    const int minutes = (text[2] - '0') * 10 + (text[3] - '0');
    const int seconds = (text[4] - '0') * 10 + (text[5] - '0');
    if (hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    return hours * 3600.0 + minutes * 60.0 + seconds;
}

// "DDMMmmmN" (degree_digits 2) or "DDDMMmmmE" (3): degrees, minutes and
// thousandths of a minute, then the hemisphere.
std::optional<double> angle(std::string_view text, int degree_digits, char positive, char negative) {
    // The text must not be empty, since the last character is split off as the hemisphere. The
    // caller passes fixed pieces of 8 or 9 characters from a line whose length it has checked.
    const std::string_view digits = text.substr(0, text.size() - 1);
    const char hemisphere = text.back();
    if (!all_digits(digits) || (hemisphere != positive && hemisphere != negative)) return std::nullopt;
    const double degrees = std::stod(std::string(digits.substr(0, static_cast<std::size_t>(degree_digits))));
    // The digits after the degrees are read as one whole number of thousandths. "5130500N" splits
    // into 51 and 30500, which is 30.5 minutes, so the result is 51.50833 degrees; with S it would
    // be negative.
    const double minutes = std::stod(std::string(digits.substr(static_cast<std::size_t>(degree_digits)))) / 1000.0;
    const double limit = degree_digits == 2 ? 90.0 : 180.0;
    // The limit itself is allowed: 90 degrees 00.000 passes, 90 degrees 00.001 does not. Minutes
    // are tested separately, because 51 degrees 75 minutes would otherwise pass as 52.25.
    if (minutes >= 60.0 || degrees + minutes / 60.0 > limit) return std::nullopt;
    const double value = degrees + minutes / 60.0;
    return hemisphere == positive ? value : -value;
}

// "13:00:05" for a span of seconds.
std::string span_text(double seconds) {
    // Rounding to whole seconds comes before the split, so a fraction carries over properly:
    // 3599.6 becomes 3600 and prints as "1:00:00", not "0:59:60". Hours are not wrapped at 24.
    const long whole = std::lround(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

bool leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table; read_header tests that earlier in the same
// condition and relies on short-circuit evaluation.
int days_in_month(int month, int year) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leap_year(year) ? 29 : days[month - 1];
}

// Removes spaces at both ends only; tabs stay, and a text of spaces becomes empty.
std::string trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ')) text.remove_suffix(1);
    return std::string(text);
}

// Turns one line at a time into entries of the log it refers to, which must outlive it. Lines have
// to arrive in file order, because the day offset, the gap checks and the extension columns depend
// on what came before, and finish() must follow the last one. A bad record is noted and skipped;
// no method here throws for it on purpose.
class Reader {
public:
    explicit Reader(IgcLog& log) : log_(log) {}

    // The view is valid only during the call, since parse_igc reuses its buffer for the next line;
    // whatever is kept gets copied into strings. The number is stored first so that problem() and
    // end_flight() can name the line.
    void read_line(std::string_view line, int number) {
        number_ = number;
        if (line.empty()) return;
        // Once the flight is cut, malformed lines are no longer reported and later headers change
        // nothing.
        if (log_.cut) {
            // The flight has ended; what follows is only counted.
            if (line.front() == 'B') ++log_.cut->fixes_left_out;
            return;
        }
        switch (line.front()) {
            case 'A': log_.recorder = std::string(line.substr(1)); break;
            case 'H': read_header(line); break;
            case 'I': read_extensions(line); break;
            case 'B': read_fix(line); break;
            // Tasks, differential GNSS, events, constellation, security,
            // extension data, comments and spares: nothing the panel shows.
            case 'C': case 'D': case 'E': case 'F': case 'G': case 'J': case 'K': case 'L': case 'M': case 'N': break;
            default: problem("not an IGC record"); break;
        }
    }

    // After the last line: extensions that no fix record reaches are no use.
    void finish() {
        int reach = 0;
        for (const IgcExtension& extension : log_.extensions) reach = std::max(reach, extension.last_column);
        if (log_.fixes.empty() || reach <= longest_fix_) return;
        number_ = extensions_line_;
        problem("extension record: its columns reach " + std::to_string(reach) + ", but the longest fix record has " +
                std::to_string(longest_fix_) + " characters: the log's extensions are ignored");
        log_.extensions.clear();
        // Cleared together with the log's list, because a fix's values are matched to the
        // extensions by position.
        for (IgcFix& fix : log_.fixes) fix.extensions.clear();
    }

private:
    // Counted, and kept among the first few in line order.
    void problem(std::string message) {
        // Counted before any early return, so the total stays right for problems that are not
        // kept.
        ++log_.problem_count;
        std::vector<IgcProblem>& kept = log_.problems;
        // Problems mostly arrive in line order, but finish() reports one for an earlier line.
        // Searching for the first later line keeps the list sorted, and problems of the same line
        // stay in order of arrival.
        const auto at = std::upper_bound(kept.begin(), kept.end(), number_,
                                         [](int line, const IgcProblem& problem) { return line < problem.line; });
        if (at == kept.end() && kept.size() >= igc_problems_kept) return;
        kept.insert(at, {number_, std::move(message)});
        // An earlier line entering a full list pushes out the latest one, so the list holds the
        // lowest line numbers.
        if (kept.size() > igc_problems_kept) kept.pop_back();
    }

    // The count starts at 1 for the fix that triggered the cut; read_line adds the B records after
    // it.
    void end_flight(std::string message) { log_.cut = IgcCut{number_, std::move(message), 1}; }

    // "HFDTE170717", "HFDTEDATE:170717,01", "HFPLTPILOT:Name", "HFGTYGLIDERTYPE:LS 1", ...
    void read_header(std::string_view line) {
        // Five characters are H, the source letter and the three-letter code. The test keeps both
        // substr calls below in range; at exactly five the value is empty.
        if (line.size() < 5) {
            problem("header record too short");
            return;
        }
        // The source letter at index 1 is skipped, so the code is recognised whatever the source.
        const std::string_view code = line.substr(2, 3);
        std::string_view value = line.substr(5);
        // Takes what follows the first colon, or everything after the code if there is none. Both
        // "HFDTE170717" and "HFDTEDATE:170717,01" thus leave a value starting with 170717.
        if (const std::size_t colon = value.find(':'); colon != std::string_view::npos) value = value.substr(colon + 1);
        if (code == "DTE") {
            const std::string_view digits = value.substr(0, std::min<std::size_t>(6, value.size()));
            if (!all_digits(digits) || digits.size() != 6) {
                problem("date header without a DDMMYY date");
                return;
            }
            const std::string day(digits.substr(0, 2)), month(digits.substr(2, 2)), year(digits.substr(4, 2));
            const int century_year = std::stoi(year);
            // Two-digit years pivot at 80: 79 becomes 2079 and 80 becomes 1980.
            const int full_year = century_year < 80 ? 2000 + century_year : 1900 + century_year;
            const int month_number = std::stoi(month), day_number = std::stoi(day);
            if (month_number < 1 || month_number > 12 || day_number < 1 || day_number > days_in_month(month_number, full_year)) {
                problem("date header: '" + std::string(digits) + "' is no DDMMYY date");
                return;
            }
            // Month and day are reused as their two-digit texts, which keeps the leading zeros:
            // 050717 becomes "2017-07-05". A later valid date header replaces this one.
            log_.date = std::to_string(full_year) + "-" + month + "-" + day;
        } else if (code == "PLT") {
            log_.pilot = trimmed(value);
        } else if (code == "GTY") {
            log_.glider_type = trimmed(value);
        } else if (code == "GID") {
            log_.glider_id = trimmed(value);
        }
    }

    // "I" NN, then NN times: first column (2 digits), last column (2), code (3).
    void read_extensions(std::string_view line) {
        const std::optional<long> count = line.size() >= 3 ? integer_field(line.substr(1, 2)) : std::nullopt;
        // The length must match exactly, so the substr calls in the loop stay in range: two
        // entries need 3 + 2 * 7 = 17 characters. A count such as "-1" wraps to a huge length and
        // fails here too.
        if (!count || line.size() != 3 + static_cast<std::size_t>(*count) * 7) {
            problem("extension record: the count does not match its entries");
            return;
        }
        // Collected separately and moved into the log only at the end, so a record with one bad
        // entry leaves the log's extensions as they were.
        std::vector<IgcExtension> extensions;
        int next_free = first_extension_column;
        for (long k = 0; k < *count; ++k) {
            const std::string_view entry = line.substr(3 + static_cast<std::size_t>(k) * 7, 7);
            const std::optional<long> first = integer_field(entry.substr(0, 2));
            const std::optional<long> last = integer_field(entry.substr(2, 2));
            const std::string code(entry.substr(4, 3));
            // Entries must ascend without overlap. With "I023638FXA3941ENL" the first free column
            // goes from 36 to 39 to 42; a second entry starting at 38 would be refused.
            if (!first || !last || *first < next_free || *last < *first ||
                !std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
                problem("extension record: entry " + std::to_string(k + 1) + " '" + std::string(entry) +
                        "' is not a code in free columns after the fix");
                return;
            }
            extensions.push_back(describe_extension(code, static_cast<int>(*first), static_cast<int>(*last)));
            next_free = static_cast<int>(*last) + 1;
        }
        // Fixes already stored have one value per extension known when they were read; a new list
        // would no longer match them by position.
        if (!log_.fixes.empty()) {
            problem("extension record after the first fix");
            return;
        }
        log_.extensions = std::move(extensions);
        extensions_line_ = number_;
    }

    // B HHMMSS DDMMmmmN DDDMMmmmE V PPPPP GGGGG [extensions]
    void read_fix(std::string_view line) {
        // Guards the fixed positions used below, up to index 34.
        if (static_cast<int>(line.size()) < fix_fixed_length) {
            problem("fix record too short: " + std::to_string(line.size()) + " characters, at least " +
                    std::to_string(fix_fixed_length) + " expected");
            return;
        }
        const std::optional<double> time = time_of_day(line.substr(1, 6));
        const std::optional<double> latitude = angle(line.substr(7, 8), 2, 'N', 'S');
        const std::optional<double> longitude = angle(line.substr(15, 9), 3, 'E', 'W');
        const char validity = line[24];
        const std::optional<long> pressure_altitude = integer_field(line.substr(25, 5));
        const std::optional<long> gnss_altitude = integer_field(line.substr(30, 5));
        if (!time) return problem("fix record: time '" + std::string(line.substr(1, 6)) + "' is not HHMMSS");
        if (!latitude || !longitude) return problem("fix record: position is not DDMMmmmN DDDMMmmmE");
        if (validity != 'A' && validity != 'V') return problem("fix record: validity flag '" + std::string(1, validity) + "' is neither A nor V");
        if (!pressure_altitude || !gnss_altitude) return problem("fix record: altitudes are not whole metres");

        IgcFix fix;
        fix.line = number_;
        fix.time_s = *time + day_offset_s_;
        // A working copy: the member changes only once the fix is accepted, so a rejected fix
        // cannot move the following ones to another day.
        double day_offset_s = day_offset_s_;
        if (!log_.fixes.empty()) {
            const double previous_s = log_.fixes.back().time_s;
            // After 23:59:58 (86398 s) a fix at 00:00:02 reads as 2 s, more than twelve hours
            // earlier, so it becomes 86402 s, four seconds later. A smaller step back is not taken
            // for midnight and fails the next test.
            if (fix.time_s < previous_s - midnight_rollover_s) {
                day_offset_s += seconds_per_day;
                fix.time_s += seconds_per_day;
            }
            // Accepted times strictly increase; a repeated second is dropped as well.
            if (fix.time_s <= previous_s) {
                return problem("fix record: time " + std::string(line.substr(1, 6)) + " does not follow the fix before");
            }
            // One flight: a gap of hours or a second day is another flight, or a clock gone wrong.
            const IgcFix& first = log_.fixes.front();
            if (fix.time_s - previous_s > igc_longest_gap_s) {
                return end_flight("the flight ends here: " + span_text(fix.time_s - previous_s) +
                                  " without a fix before this one (line " + std::to_string(log_.fixes.back().line) +
                                  "), more than " + span_text(igc_longest_gap_s) + "; this fix and the later ones are left out");
            }
            if (fix.time_s - first.time_s > igc_longest_span_s) {
                return end_flight("the flight ends here: this fix is " + span_text(fix.time_s - first.time_s) +
                                  " after the first (line " + std::to_string(first.line) +
                                  "), more than a day; this fix and the later ones are left out");
            }
        }
        // From here on the fix is accepted. Later fixes start from this offset, and the length
        // counts toward the test in finish().
        day_offset_s_ = day_offset_s;
        longest_fix_ = std::max(longest_fix_, static_cast<int>(line.size()));
        fix.latitude_deg = *latitude;
        fix.longitude_deg = *longitude;
        // A fix flagged V is kept and marked, not dropped.
        fix.valid = validity == 'A';
        fix.pressure_altitude_m = static_cast<double>(*pressure_altitude);
        fix.gnss_altitude_m = static_cast<double>(*gnss_altitude);
        for (const IgcExtension& extension : log_.extensions) {
            if (static_cast<int>(line.size()) < extension.last_column) {
                // An empty value holds the place, so the positions still match the log's
                // extensions.
                fix.extensions.push_back(std::nullopt);
                continue;
            }
            const std::optional<long> raw = integer_field(
                line.substr(static_cast<std::size_t>(extension.first_column - 1), static_cast<std::size_t>(extension.width())));
            // Blank or non-numeric digits cost only this value, not the fix. A four-character TAS
            // of 1234 becomes 1234 * 0.1 = 123.4 km/h.
            fix.extensions.push_back(raw ? std::optional<double>(static_cast<double>(*raw) * extension.scale) : std::nullopt);
        }
        log_.fixes.push_back(std::move(fix));
    }

    IgcLog& log_;
    int number_ = 0;
    double day_offset_s_ = 0.0;
    int extensions_line_ = 0;
    int longest_fix_ = 0;          // characters in the longest fix record taken
};

// An IGC log begins with its A record (the recorder); some programs write the headers first.
bool begins_like_igc(std::string_view first_line) {
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    if (first_line.starts_with(byte_order_mark)) first_line.remove_prefix(byte_order_mark.size());
    return !first_line.empty() && (first_line.front() == 'A' || first_line.front() == 'H');
}

}  // namespace

// The index found also applies to each fix's own extension values. If a code occurs twice, the
// first entry wins.
std::optional<std::size_t> IgcLog::extension_index(std::string_view code) const {
    for (std::size_t i = 0; i < extensions.size(); ++i) {
        if (extensions[i].code == code) return i;
    }
    return std::nullopt;
}

// Fix times keep counting past midnight from the first fix's day, so 86402 s gives 1. An empty log
// gives 0.
int IgcLog::midnights_crossed() const {
    if (fixes.empty()) return 0;
    return static_cast<int>(std::floor(fixes.back().time_s / seconds_per_day));
}

// The field's width decides the decimals, because the record itself states none: a TAS of five
// characters is in hundredths, of four in tenths, of three in whole km/h. Codes not listed keep
// scale 1 and an empty unit.
IgcExtension describe_extension(std::string code, int first_column, int last_column) {
    IgcExtension extension{std::move(code), first_column, last_column, 1.0, ""};
    const int width = extension.width();
    if (extension.code == "TAS" || extension.code == "IAS") {
        extension.unit = "km/h";
        extension.scale = width >= 5 ? 0.01 : width == 4 ? 0.1 : 1.0;
    } else if (extension.code == "VAT") {
        extension.unit = "m/s";
        extension.scale = width >= 4 ? 0.01 : 0.1;
    } else if (extension.code == "OAT") {
        extension.unit = "degC";
        extension.scale = width >= 4 ? 0.1 : 1.0;
    }
    return extension;
}

// Bad records end up in the log's problem list; a read error, an overlong line or a wrong
// beginning throws. Input without a non-empty line gives an empty log, not an error.
IgcLog parse_igc(std::istream& in, const std::string& name) {
    IgcLog log;
    Reader reader(log);
    // Room for the longest line, its carriage return and the terminating NUL:
    // a longer line is never read whole.
    std::string buffer(igc_longest_line + 2, '\0');
    int number = 0;
    bool first = true;
    while (true) {
        in.getline(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        if (in.bad()) throw std::runtime_error(name + ": reading failed after line " + std::to_string(number));
        const auto count = static_cast<std::size_t>(in.gcount());
        // End of file with nothing read means the previous line was the last. With characters
        // read, it is a final line without a newline and is still handled.
        if (in.eof() && count == 0) break;
        ++number;
        // Without the end of file, the line ended at its newline, which gcount counts too.
        std::size_t length = in.eof() ? count : count - 1;
        // A full buffer sets failbit without end of file. The length is then set beyond the limit,
        // so the size test below rejects the line instead of passing on its first part.
        if (in.fail() && !in.eof()) length = buffer.size();   // the buffer filled before the line ended
        std::string_view line(buffer.data(), std::min(length, buffer.size()));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() > igc_longest_line) {
            throw std::runtime_error(name + ":" + std::to_string(number) + ": a line longer than " +
                                     std::to_string(igc_longest_line) + " characters: not an IGC flight log");
        }
        // Leading blank lines are passed over, and the test is made once, on the first line with
        // content.
        if (first && !line.empty()) {
            if (!begins_like_igc(line)) {
                throw std::runtime_error(name + ":" + std::to_string(number) +
                                         ": not an IGC flight log (it begins with neither the recorder's A record nor a header)");
            }
            first = false;
        }
        reader.read_line(line, number);
        if (in.eof()) break;
    }
    reader.finish();
    return log;
}

// The kind of file is settled before opening, because opening a pipe can block and a device could
// deliver data without end. Symbolic links are followed, so a link to a regular file is accepted.
IgcLog read_igc_file(const std::filesystem::path& file, std::ostream& notes) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error) throw std::runtime_error(file.string() + ": cannot open the flight log: " + error.message());
    if (std::filesystem::is_directory(status)) throw std::runtime_error(file.string() + ": is a folder, not a flight log");
    if (std::filesystem::is_fifo(status)) {
        // Opening a pipe waits until a program opens it to write; Ctrl-C or SIGTERM ends the wait.
        notes << file.string() << ": a pipe: waiting for a program to write the flight log into it\n" << std::flush;
    } else if (!std::filesystem::is_regular_file(status)) {
        throw std::runtime_error(file.string() + ": neither a regular file nor a pipe (a device or a socket): not read as a flight log");
    }
    // Must outlive the stream below, which only points to it as its buffer.
    InputFile bytes(file);
    if (!bytes.is_open()) {
        throw std::runtime_error(file.string() + ": cannot open the flight log: " + std::generic_category().message(bytes.error_number()));
    }
    std::istream in(&bytes);
    // A log that a signal cut short is no log to replay: the stop is what happened.
    const auto stopped = [&] {
        return Interrupted("stopped by " + InterruptRequest::signal_name() + " while reading " + file.string());
    };
    try {
        IgcLog log = parse_igc(in, file.string());
        // An interrupted read can look like an ordinary end of file, so parsing may succeed on
        // part of the log; the flag is checked before the result is returned.
        if (bytes.interrupted()) throw stopped();
        return log;
    } catch (const Interrupted&) {
        // Passes on the exception thrown just above, so that the general handler does not deal
        // with it again.
        throw;
    } catch (const std::exception&) {
        // A line cut off by the signal can make parsing fail; the stop is then reported in place
        // of that misleading error.
        if (bytes.interrupted()) throw stopped();
        throw;
    }
}

void print_skipped_lines(const IgcLog& log, const std::string& name, std::ostream& out) {
    for (std::size_t i = 0; i < log.problems.size() && i < skipped_lines_printed; ++i) {
        out << name << ":" << log.problems[i].line << ": " << log.problems[i].message << " (line skipped)\n";
    }
    // The rest is worked out from the total, not from the kept list: with 25 problems, 10 are
    // printed and "15 more lines skipped" follows.
    if (log.problem_count > skipped_lines_printed) {
        out << name << ": " << log.problem_count - skipped_lines_printed << " more lines skipped\n";
    }
    if (log.cut) {
        out << name << ":" << log.cut->line << ": " << log.cut->message << " (" << log.cut->fixes_left_out
            << (log.cut->fixes_left_out == 1 ? " fix record)\n" : " fix records)\n");
    }
}

}  // namespace bench::log
