// Reading IGC records line by line.
#include "bench/replay/igc_log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <istream>
#include <ostream>
#include <stdexcept>

namespace bench::replay {
namespace {

constexpr std::size_t skipped_lines_printed = 10;

constexpr double seconds_per_day = 86400.0;
// A fix earlier than the one before by more than this is on the next UTC day.
constexpr double midnight_rollover_s = 12.0 * 3600.0;
// The fixed part of a B record: time, position, validity and two altitudes.
constexpr int fix_fixed_length = 35;
constexpr int first_extension_column = 36;

bool all_digits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A whole number of the given field, with an optional leading minus sign;
// some recorders pad their fields with spaces.
std::optional<long> integer_field(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    long value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) ++begin;
    if (begin == end || !all_digits(std::string_view(begin, static_cast<std::size_t>(end - begin)))) return std::nullopt;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return negative ? -value : value;
}

// "HHMMSS" as seconds of the day.
std::optional<double> time_of_day(std::string_view text) {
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
    const std::string_view digits = text.substr(0, text.size() - 1);
    const char hemisphere = text.back();
    if (!all_digits(digits) || (hemisphere != positive && hemisphere != negative)) return std::nullopt;
    const double degrees = std::stod(std::string(digits.substr(0, static_cast<std::size_t>(degree_digits))));
    const double minutes = std::stod(std::string(digits.substr(static_cast<std::size_t>(degree_digits)))) / 1000.0;
    const double limit = degree_digits == 2 ? 90.0 : 180.0;
    if (minutes >= 60.0 || degrees + minutes / 60.0 > limit) return std::nullopt;
    const double value = degrees + minutes / 60.0;
    return hemisphere == positive ? value : -value;
}

std::string trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ')) text.remove_suffix(1);
    return std::string(text);
}

class Reader {
public:
    explicit Reader(IgcLog& log) : log_(log) {}

    void read_line(std::string_view line, int number) {
        number_ = number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) return;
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

private:
    void problem(std::string message) { log_.problems.push_back({number_, std::move(message)}); }

    // "HFDTE170717", "HFDTEDATE:170717,01", "HFPLTPILOT:Name", "HFGTYGLIDERTYPE:LS 1", ...
    void read_header(std::string_view line) {
        if (line.size() < 5) {
            problem("header record too short");
            return;
        }
        const std::string_view code = line.substr(2, 3);
        std::string_view value = line.substr(5);
        if (const std::size_t colon = value.find(':'); colon != std::string_view::npos) value = value.substr(colon + 1);
        if (code == "DTE") {
            const std::string_view digits = value.substr(0, std::min<std::size_t>(6, value.size()));
            if (!all_digits(digits) || digits.size() != 6) {
                problem("date header without a DDMMYY date");
                return;
            }
            const std::string day(digits.substr(0, 2)), month(digits.substr(2, 2)), year(digits.substr(4, 2));
            const int century_year = std::stoi(year);
            log_.date = std::to_string(century_year < 80 ? 2000 + century_year : 1900 + century_year) + "-" + month + "-" + day;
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
        if (!count || line.size() != 3 + static_cast<std::size_t>(*count) * 7) {
            problem("extension record: the count does not match its entries");
            return;
        }
        std::vector<IgcExtension> extensions;
        int next_free = first_extension_column;
        for (long k = 0; k < *count; ++k) {
            const std::string_view entry = line.substr(3 + static_cast<std::size_t>(k) * 7, 7);
            const std::optional<long> first = integer_field(entry.substr(0, 2));
            const std::optional<long> last = integer_field(entry.substr(2, 2));
            const std::string code(entry.substr(4, 3));
            if (!first || !last || *first < next_free || *last < *first ||
                !std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
                problem("extension record: entry " + std::to_string(k + 1) + " '" + std::string(entry) +
                        "' is not a code in free columns after the fix");
                return;
            }
            extensions.push_back(describe_extension(code, static_cast<int>(*first), static_cast<int>(*last)));
            next_free = static_cast<int>(*last) + 1;
        }
        if (!log_.fixes.empty()) {
            problem("extension record after the first fix");
            return;
        }
        log_.extensions = std::move(extensions);
    }

    // B HHMMSS DDMMmmmN DDDMMmmmE V PPPPP GGGGG [extensions]
    void read_fix(std::string_view line) {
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
        if (!log_.fixes.empty()) {
            const double previous_s = log_.fixes.back().time_s;
            if (fix.time_s < previous_s - midnight_rollover_s) {
                day_offset_s_ += seconds_per_day;
                fix.time_s += seconds_per_day;
            }
            if (fix.time_s <= previous_s) {
                return problem("fix record: time " + std::string(line.substr(1, 6)) + " does not follow the fix before");
            }
        }
        fix.latitude_deg = *latitude;
        fix.longitude_deg = *longitude;
        fix.valid = validity == 'A';
        fix.pressure_altitude_m = static_cast<double>(*pressure_altitude);
        fix.gnss_altitude_m = static_cast<double>(*gnss_altitude);
        for (const IgcExtension& extension : log_.extensions) {
            if (static_cast<int>(line.size()) < extension.last_column) {
                fix.extensions.push_back(std::nullopt);
                continue;
            }
            const std::optional<long> raw = integer_field(
                line.substr(static_cast<std::size_t>(extension.first_column - 1), static_cast<std::size_t>(extension.width())));
            fix.extensions.push_back(raw ? std::optional<double>(static_cast<double>(*raw) * extension.scale) : std::nullopt);
        }
        log_.fixes.push_back(std::move(fix));
    }

    IgcLog& log_;
    int number_ = 0;
    double day_offset_s_ = 0.0;
};

}  // namespace

std::optional<std::size_t> IgcLog::extension_index(std::string_view code) const {
    for (std::size_t i = 0; i < extensions.size(); ++i) {
        if (extensions[i].code == code) return i;
    }
    return std::nullopt;
}

int IgcLog::midnights_crossed() const {
    if (fixes.empty()) return 0;
    return static_cast<int>(std::floor(fixes.back().time_s / seconds_per_day));
}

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

IgcLog parse_igc(std::istream& in, const std::string& name) {
    IgcLog log;
    Reader reader(log);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) reader.read_line(line, ++number);
    if (in.bad()) throw std::runtime_error(name + ": reading failed after line " + std::to_string(number));
    return log;
}

IgcLog read_igc_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot open the flight log");
    return parse_igc(in, file.string());
}

void print_skipped_lines(const IgcLog& log, const std::string& name, std::ostream& out) {
    for (std::size_t i = 0; i < log.problems.size() && i < skipped_lines_printed; ++i) {
        out << name << ":" << log.problems[i].line << ": " << log.problems[i].message << " (line skipped)\n";
    }
    if (log.problems.size() > skipped_lines_printed) {
        out << name << ": " << log.problems.size() - skipped_lines_printed << " more lines skipped\n";
    }
}

}  // namespace bench::replay
