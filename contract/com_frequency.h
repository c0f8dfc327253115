// The host's com frequency variable: four BCD digits of the frequency in
// hundredths of a megahertz, the hundreds digit 1 implied (0x2347 is
// 123.47 MHz), and how a reading of it decodes.
#pragma once

#include <cstdint>

namespace contract {

// The frequency in hundredths of a megahertz (12347 for 0x2347), read the way
// the radio's display reads any value: a nibble above 9 counts ten or more of
// its place, and every bit above the low twelve counts into the tens of
// megahertz.
constexpr std::uint64_t com_frequency_hundredths(std::uint32_t frequency_bcd) {
    const std::uint64_t tens = frequency_bcd >> 12;
    const std::uint64_t units = (frequency_bcd >> 8) & 0xF;
    const std::uint64_t tenths = (frequency_bcd >> 4) & 0xF;
    const std::uint64_t hundredths = frequency_bcd & 0xF;
    return 10000 + 1000 * tens + 100 * units + 10 * tenths + hundredths;
}

}  // namespace contract
