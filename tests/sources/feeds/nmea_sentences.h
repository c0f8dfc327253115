// NMEA test sentences, their checksums summed here apart from the reader's.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace feeds_test {

// "$BODY*HH" with the XOR of the body's bytes.
inline std::string nmea(std::string_view body) {
    unsigned sum = 0;
    for (unsigned char c : body) sum ^= c;
    char checksum[4];
    std::snprintf(checksum, sizeof checksum, "%02X", sum);
    return "$" + std::string(body) + "*" + checksum;
}

// A glider at 50 kt (92.6 km/h), 1500.5 m, climbing 1.25 m/s, as a glide computer's LXWP0.
inline std::string lxwp0_cruise() { return nmea("LXWP0,Y,92.6,1500.5,1.25,,,,,,,,"); }

}  // namespace feeds_test
