// An NMEA 0183 sentence's frame: '$', the body of comma-separated fields, '*',
// two hexadecimal digits of the body's XOR checksum and CR LF. The feeds'
// NMEA reader and the glide computers' output both use it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bench::nmea {

// The XOR of the body's bytes (what lies between '$' and '*').
unsigned checksum_of(std::string_view body);

// `body` as a sentence with its checksum and line end: "$body*CS\r\n".
std::string framed_sentence(std::string_view body);

enum class SentenceProblem { none, no_dollar, no_checksum, wrong_checksum };

// A line taken apart: the body when the checksum is right, or the problem.
// Line ends are ignored.
struct CheckedSentence {
    SentenceProblem problem = SentenceProblem::none;
    std::string_view line;   // without its line end
    std::string_view body;   // between '$' and '*'; empty unless the sentence has both
    unsigned body_sum = 0;   // what the body sums to
};
CheckedSentence check_sentence(std::string_view line);

// The body's fields, the sentence's name first ("LXWP0", "Y", "95.3", ...).
std::vector<std::string_view> sentence_fields(std::string_view body);

}  // namespace bench::nmea
