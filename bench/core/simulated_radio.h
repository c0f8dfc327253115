// The bench's stand-in for the simulator's com radio: how the events a radio
// gauge sends change the com frequency that the simulator reports back as
// four BCD digits (0x1800 is 118.00 MHz, the hundreds digit 1 implied). It
// tunes the band of contract/com_frequency.h in steps of 0.05 MHz.
#pragma once

#include <cstdint>
#include <string>

namespace bench {

// The frequency as a pilot reads it, "123.47" for 0x2347 (decoded as the
// display decodes it, see contract/com_frequency.h).
std::string frequency_text(std::uint32_t frequency_bcd);

// The frequency on the radio's grid that it tunes from when it holds
// `frequency_bcd`. The value is read the way the gauge's display reads it
// (a nibble above 9 counts ten or more of its place, every bit above the low
// twelve counts into the tens of megahertz); a reading below the band tunes
// from 118.00, one above it from 136.95, and a fraction between two steps
// from the step below it (123.07 from 123.05).
std::uint32_t bring_into_band(std::uint32_t frequency_bcd);

// The com frequency after one event:
// - set (0x100ab): the parameter's low sixteen bits, exactly as given, so a
//   script can show what the display makes of any four nibbles;
// - megahertz up/down (0x10065/0x10064): 136 up gives 118, 118 down gives 136,
//   the fraction kept;
// - fraction up/down (0x10067/0x10066): by 0.05 MHz, .95 up gives .00 and .00
//   down gives .95, the megahertz kept: the radio gauge sends the carry itself.
// Stepping starts from bring_into_band(frequency_bcd) and always leaves four
// decimal digits in the band. Any other event leaves the value as it is.
std::uint32_t apply_radio_event(std::uint32_t frequency_bcd, std::uint32_t event, std::uint32_t parameter);

}  // namespace bench
