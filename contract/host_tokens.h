// The simulator's host variables and events that the instruments and the
// bench share, each named once: a variable's token with the unit its value is
// in, the coded values a variable holds, and the event numbers the instruments
// send. Modules bind these tokens; the bench publishes values under them.
#pragma once

#include <cstdint>

namespace contract {

namespace token {
inline constexpr std::int32_t none = 0;                           // an element source that reads nothing
inline constexpr std::int32_t element_source = 0x01;              // the nominal source of a text line or needle whose callback reads module state
inline constexpr std::int32_t tick_counter = 0x05;                // advances while the simulation runs, stands still in a pause
inline constexpr std::int32_t com_frequency_bcd = 0x17;           // four BCD digits, 1d3d2.d1d0 MHz, an integer in the value's low 32 bits
inline constexpr std::int32_t at_rest = 0x3C;                     // zero while the aircraft stands still
inline constexpr std::int32_t airspeed_kt = 0x3D;                 // indicated airspeed, knots
inline constexpr std::int32_t vertical_speed_256 = 0x41;          // 1/256 m/s, positive up
inline constexpr std::int32_t unread_0x49 = 0x49;                 // bound by the electronic variometer, read by nothing
inline constexpr std::int32_t altitude = 0x4A;                    // metres when `units` holds altitude_units_metres, else feet
inline constexpr std::int32_t pressure_setting_hpa = 0x4B;        // the altimeter's pressure setting, hPa
inline constexpr std::int32_t flap_position = 0x148;              // flap position index, 0 for cruise
inline constexpr std::int32_t units = 0x14F;                      // the altitude's units, see altitude_units_metres
inline constexpr std::int32_t rate_factor = 0x150;                // simulation time rate, 1 at normal rate
inline constexpr std::int32_t unread_0x156 = 0x156;               // bound by the electronic variometer, read by nothing
inline constexpr std::int32_t outside_temperature_256 = 0x15E;    // degrees Celsius / 256 (value x 256 = degrees)
}  // namespace token

// The value of token::units under which token::altitude is in metres (any
// other value: feet).
inline constexpr double altitude_units_metres = 2.0;

namespace event {
inline constexpr std::uint32_t com_mhz_down = 0x10064;            // the com radio's whole megahertz one down, wrapping
inline constexpr std::uint32_t com_mhz_up = 0x10065;
inline constexpr std::uint32_t com_fraction_down = 0x10066;       // the fraction one channel down, within the megahertz
inline constexpr std::uint32_t com_fraction_up = 0x10067;
inline constexpr std::uint32_t com_frequency_set = 0x100ab;       // parameter: four BCD digits
inline constexpr std::uint32_t pressure_setting_up = 0x1015b;     // the altimeter's setting one step up
inline constexpr std::uint32_t pressure_setting_down = 0x1015c;
}  // namespace event

}  // namespace contract
