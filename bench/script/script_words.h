// A script line's words and the numbers written in them: how `panel script`
// reads what a line says before a command acts on it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// The line's words, up to a '#' comment. A word in double quotes may hold
// spaces and backslash escapes; it comes back with one leading '"' to mark it
// as quoted text. Throws ScriptError on an unterminated quote.
std::vector<std::string> split_words(const std::string& line);

// A whole number, decimal or 0x hexadecimal, with an optional '-', that fits
// T; `what` names it in the error.
template <typename T>
T parse_integer(const std::string& word, const char* what);

// A decimal number (nan and inf included), or a whole number in 0x hexadecimal.
double parse_number(const std::string& word, const char* what);

// "S.mmm": whole seconds and at most three decimals, exactly, as milliseconds.
std::int64_t parse_wall_ms(const std::string& word);

extern template std::int32_t parse_integer<std::int32_t>(const std::string&, const char*);
extern template std::uint32_t parse_integer<std::uint32_t>(const std::string&, const char*);
extern template std::int64_t parse_integer<std::int64_t>(const std::string&, const char*);

}  // namespace bench
