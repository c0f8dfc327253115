// The host's com frequency variable: four BCD digits of the frequency in
// hundredths of a megahertz, the hundreds digit 1 implied (0x2347 is
// 123.47 MHz), the band its radio tunes, and how a reading of it decodes.
#pragma once

#include <cstdint>

namespace contract {

// The airband the simulator's radio tunes, 118.00 to 136.95 MHz. The radio
// gauge sets its bottom when it is installed.
inline constexpr std::uint32_t com_band_bottom_bcd = 0x1800;
inline constexpr std::uint32_t com_band_top_bcd = 0x3695;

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

// The frequency in megahertz that the radio's display shows: the hundredths
// scaled by 0.01, the one inexact step (0x2347 gives 12347 x 0.01).
constexpr double com_frequency_mhz(std::uint32_t frequency_bcd) {
    return static_cast<double>(com_frequency_hundredths(frequency_bcd)) * 0.01;
}

}  // namespace contract
