// NMEA sentence frames; see nmea_sentence.h.
#include "bench/core/nmea_sentence.h"

#include <cstdio>

namespace bench::nmea {
namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

unsigned checksum_of(std::string_view body) {
    unsigned sum = 0;
    for (char c : body) sum ^= static_cast<unsigned char>(c);
    return sum;
}

std::string framed_sentence(std::string_view body) {
    char checksum[8];
    std::snprintf(checksum, sizeof checksum, "*%02X\r\n", checksum_of(body));
    std::string sentence;
    sentence.reserve(body.size() + 6);
    sentence += '$';
    sentence += body;
    sentence += checksum;
    return sentence;
}

CheckedSentence check_sentence(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    CheckedSentence checked;
    checked.line = line;
    if (line.empty() || line.front() != '$') {
        checked.problem = SentenceProblem::no_dollar;
        return checked;
    }
    const std::size_t star = line.rfind('*');
    if (star == std::string_view::npos || star + 3 != line.size()) {
        checked.problem = SentenceProblem::no_checksum;
        return checked;
    }
    checked.body = line.substr(1, star - 1);
    checked.body_sum = checksum_of(checked.body);
    const int high = hex_value(line[star + 1]);
    const int low = hex_value(line[star + 2]);
    if (high < 0 || low < 0 || static_cast<unsigned>(high * 16 + low) != checked.body_sum) {
        checked.problem = SentenceProblem::wrong_checksum;
    }
    return checked;
}

std::vector<std::string_view> sentence_fields(std::string_view body) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = body.find(',', start);
        fields.push_back(body.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return fields;
        start = comma + 1;
    }
}

}  // namespace bench::nmea
