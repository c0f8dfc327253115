// The com frequency in megahertz, as a simulator holds it, as the four BCD
// digits of the host's com frequency variable (0x2347 is 123.47 MHz, the
// hundreds digit 1 implied). The way back, digits to megahertz, is the
// radio display's own decoding, contract::com_frequency_mhz.
#pragma once

#include <cstdint>
#include <optional>

namespace bench::feeds {

// The BCD form of `mhz`, cut to whole hundredths as the radio's display shows
// them (123.475 MHz gives 0x2347); none outside 100.00 to 199.99 MHz or when
// not finite.
std::optional<std::uint32_t> bcd_from_mhz(double mhz);

}  // namespace bench::feeds
