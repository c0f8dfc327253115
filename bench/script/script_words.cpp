// Reading a script line's words and numbers; see script_words.h.
#include "bench/script/script_words.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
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

std::string quoted_word(std::string_view word) {
    constexpr std::size_t most_characters = 80;
    std::string text = "'";
    for (std::size_t i = 0; i < word.size() && i < most_characters; ++i) {
        const auto c = static_cast<unsigned char>(word[i]);
        if (c >= 0x20 && c < 0x7f) {
            text += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            text += escaped;
        }
    }
    text += "'";
    if (word.size() > most_characters) text += " (" + std::to_string(word.size()) + " characters)";
    return text;
}

template <typename T>
T parse_integer(const std::string& word, const char* what) {
    T value{};
    std::string_view digits = word;
    bool negative = false;
    if (digits.starts_with('-')) negative = true, digits.remove_prefix(1);
    int base = 10;
    if (digits.starts_with("0x") || digits.starts_with("0X")) base = 16, digits.remove_prefix(2);
    // from_chars would take a sign after the prefix ("0x-3d"); only digits may follow it.
    const bool only_digits = !digits.empty() && digits.front() != '-' && digits.front() != '+';
    const std::string text = (negative ? "-" : "") + std::string(digits);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (!only_digits || result.ec != std::errc{} || result.ptr != text.data() + text.size())
        throw ScriptError(std::string(what) + " " + quoted_word(word) + " is not a whole number in range");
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
        throw ScriptError(std::string(what) + " " + quoted_word(word) + " is not a number");
    return value;
}

std::int64_t parse_wall_ms(const std::string& word) {
    const std::size_t point = word.find('.');
    const std::string_view whole = std::string_view(word).substr(0, point);
    const std::string_view fraction = point == std::string::npos ? "" : std::string_view(word).substr(point + 1);
    const std::string_view whole_digits = whole.starts_with('-') ? whole.substr(1) : whole;
    auto decimal = [](std::string_view digits) {
        return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (whole_digits.empty() || !decimal(whole_digits) || !decimal(fraction) || (point != std::string::npos && fraction.empty()))
        throw ScriptError("time " + quoted_word(word) + " is not seconds with up to three decimals (S.mmm)");
    if (fraction.size() > 3) throw ScriptError("time " + quoted_word(word) + " has more than milliseconds");
    std::string millis(fraction);
    millis.resize(3, '0');
    std::int64_t seconds = 0;
    std::int64_t ms = 0;
    const bool in_range = std::from_chars(whole.data(), whole.data() + whole.size(), seconds).ec == std::errc{} &&
                          std::from_chars(millis.data(), millis.data() + millis.size(), ms).ec == std::errc{} &&
                          !__builtin_mul_overflow(seconds, 1000, &seconds) &&
                          !__builtin_add_overflow(seconds, whole.starts_with('-') ? -ms : ms, &seconds);
    if (!in_range)
        throw ScriptError("time " + quoted_word(word) + " is out of range: the clock holds milliseconds within 64 bits");
    return seconds;
}

}  // namespace bench
