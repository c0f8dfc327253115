// The host's store of simulation variables: one 64-bit value field per token.
// Most tokens hold a double; the com frequency holds an unsigned 32-bit
// integer in its first four bytes. A token nobody set reads zero.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <map>

namespace bench {

// Tokens the bench simulates, with the unit the gauges read them in.
namespace token {
inline constexpr std::int32_t tick_counter = 0x05;            // advances while the simulation runs
inline constexpr std::int32_t com_frequency_bcd = 0x17;       // four BCD digits, 1d3d2.d1d0 MHz
inline constexpr std::int32_t at_rest = 0x3C;                 // zero at rest
inline constexpr std::int32_t airspeed_kt = 0x3D;             // indicated airspeed, knots
inline constexpr std::int32_t vertical_speed_256 = 0x41;      // 1/256 m/s
inline constexpr std::int32_t altitude = 0x4A;                // feet, or metres when units is 2.0
inline constexpr std::int32_t pressure_setting_hpa = 0x4B;
inline constexpr std::int32_t flap_position = 0x148;
inline constexpr std::int32_t units = 0x14F;                  // 2.0: metres
inline constexpr std::int32_t rate_factor = 0x150;            // 1 at normal rate
inline constexpr std::int32_t outside_temperature_256 = 0x15E;  // degrees / 256
}  // namespace token

class HostVariables {
public:
    using Field = std::array<unsigned char, 8>;

    void set_double(std::int32_t token, double value) { std::memcpy(fields_[token].data(), &value, sizeof value); }

    void set_uint32(std::int32_t token, std::uint32_t value) {
        Field field{};
        std::memcpy(field.data(), &value, sizeof value);
        fields_[token] = field;
    }

    double as_double(std::int32_t token) const {
        double value = 0.0;
        std::memcpy(&value, field(token).data(), sizeof value);
        return value;
    }

    std::uint32_t as_uint32(std::int32_t token) const {
        std::uint32_t value = 0;
        std::memcpy(&value, field(token).data(), sizeof value);
        return value;
    }

    Field field(std::int32_t token) const {
        auto found = fields_.find(token);
        return found == fields_.end() ? Field{} : found->second;
    }

private:
    std::map<std::int32_t, Field> fields_;
};

}  // namespace bench
