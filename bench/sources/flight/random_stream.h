// Random numbers for the flight's variants. Every draw is made here from the
// raw 64-bit output of std::mt19937_64, whose sequence the C++ standard fixes,
// so a seed gives the same flight with every standard library (the library's
// own distributions are not specified to the bit).
#pragma once

#include <cstdint>
#include <random>

#include "contract/numeric.h"

namespace bench::flight {

class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed) : engine_(seed) {}

    // Uniform in [0, 1): the top 53 bits of one draw, exactly representable.
    double unit() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

    // Uniform in [low, high).
    double uniform(double low, double high) { return low + (high - low) * unit(); }

    // One of `count` choices, 0 .. count-1, by the same 53-bit draw.
    int pick(int count) {
        const int choice = contract::truncate_to_int32(unit() * count);
        return choice < count ? choice : count - 1;
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace bench::flight
