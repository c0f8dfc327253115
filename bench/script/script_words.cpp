// Reading a script line's words and numbers; see script_words.h.
#include "bench/script/script_words.h"

#include <charconv>
#include <string_view>

#include "bench/script/script_runner.h"

namespace bench {

std::vector<std::string> split_words(const std::string& line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == '#') break;
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '\\' && i + 1 < line.size()) {
                    word += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    word += line[i++];
                }
            }
            if (!closed) throw ScriptError("unterminated quoted text");
            words.push_back("\"" + word);  // a leading quote marks quoted text
            continue;
        }
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
        words.push_back(word);
    }
    return words;
}

template <typename T>
T parse_integer(const std::string& word, const char* what) {
    T value{};
    std::string_view digits = word;
    bool negative = false;
    if (digits.starts_with('-')) negative = true, digits.remove_prefix(1);
    int base = 10;
    if (digits.starts_with("0x") || digits.starts_with("0X")) base = 16, digits.remove_prefix(2);
    const std::string text = (negative ? "-" : "") + std::string(digits);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (digits.empty() || result.ec != std::errc{} || result.ptr != text.data() + text.size())
        throw ScriptError(std::string(what) + " '" + word + "' is not a whole number in range");
    return value;
}

template std::int32_t parse_integer<std::int32_t>(const std::string&, const char*);
template std::uint32_t parse_integer<std::uint32_t>(const std::string&, const char*);
template std::int64_t parse_integer<std::int64_t>(const std::string&, const char*);

double parse_number(const std::string& word, const char* what) {
    if (word.starts_with("0x") || word.starts_with("0X") || word.starts_with("-0x"))
        return static_cast<double>(parse_integer<std::int64_t>(word, what));
    double value = 0.0;
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || result.ec != std::errc{} || result.ptr != word.data() + word.size())
        throw ScriptError(std::string(what) + " '" + word + "' is not a number");
    return value;
}

std::int64_t parse_wall_ms(const std::string& word) {
    const std::size_t point = word.find('.');
    const std::string whole = word.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : word.substr(point + 1);
    if (fraction.size() > 3) throw ScriptError("time '" + word + "' has more than milliseconds");
    const bool negative = whole.starts_with('-');
    const auto seconds = parse_integer<std::int64_t>(whole, "time");
    fraction.resize(3, '0');
    const auto ms = fraction == "000" ? 0 : parse_integer<std::int64_t>(fraction, "time");
    if (ms < 0 || seconds > INT64_MAX / 1000 - 1 || seconds < INT64_MIN / 1000 + 1)
        throw ScriptError("time '" + word + "' is out of range");
    return seconds * 1000 + (negative ? -ms : ms);
}

}  // namespace bench
