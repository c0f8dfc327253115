// The com frequency in megahertz, as a simulator holds it, and the four BCD
// digits of the host's com frequency variable (0x2347 is 123.47 MHz, the
// hundreds digit 1 implied).
#pragma once

#include <cstdint>
#include <optional>

namespace bench::feeds {

// The BCD form of `mhz`, cut to whole hundredths as the radio's display shows
// them (123.475 MHz gives 0x2347); none outside 100.00 to 199.99 MHz or when
// not finite.
std::optional<std::uint32_t> bcd_from_mhz(double mhz);

// The frequency of four BCD digits, MHz (decoded as the radio's display
// decodes them, see contract/com_frequency.h).
double mhz_from_bcd(std::uint32_t bcd);

}  // namespace bench::feeds
