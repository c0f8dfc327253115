// A script line's words and the numbers written in them: how `panel script`
// reads what a line says before a command acts on it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// The line's words, up to a '#' comment. A word in double quotes may hold
// spaces and backslash escapes; it comes back with one leading '"' to mark it
// as quoted text. Throws ScriptError on an unterminated quote.
std::vector<std::string> split_words(const std::string& line);

// A word as an error message quotes it: in single quotes, at most its first
// 80 characters, bytes that do not print written as \xNN.
std::string quoted_word(std::string_view word);

// A whole number, decimal or 0x hexadecimal, with an optional '-' before it
// (never after the 0x), that fits T; `what` names it in the error.
template <typename T>
T parse_integer(const std::string& word, const char* what);

// A decimal number (nan and inf included), or a whole number in 0x hexadecimal.
double parse_number(const std::string& word, const char* what);

// "S.mmm": whole seconds and at most three decimals, all decimal digits,
// exactly, as milliseconds; an error when that leaves the range of 64 bits.
std::int64_t parse_wall_ms(const std::string& word);

extern template std::int32_t parse_integer<std::int32_t>(const std::string&, const char*);
extern template std::uint32_t parse_integer<std::uint32_t>(const std::string&, const char*);
extern template std::int64_t parse_integer<std::int64_t>(const std::string&, const char*);

}  // namespace bench
