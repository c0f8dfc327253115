// The sentences a glide computer app reads from its instrument, built from
// one moment of the aircraft: GPS fix ($GPRMC, $GPGGA), pressure altitude
// ($PGRMZ), the LX vario sentence ($LXWP0) and settings ($LXWP2), and the
// OpenVario sentence ($POV). Each comes framed, checksum and CR LF included.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "bench/core/aircraft_position.h"

namespace bench::nmea {

// The apps take LXWP0's airspeed for the true airspeed and throw away a
// sentence whose airspeed is above this; the panel then leaves the field
// empty, so that its altitude and vario still count.
inline constexpr double lx_highest_airspeed_kmh = 250.0;

// LXWP0 carries this many vario samples, the newest first.
inline constexpr std::size_t lx_vario_samples = 6;

// The aircraft as the sentences tell it.
struct SentenceMoment {
    std::int64_t utc_ms = 0;                          // ms since 1970
    std::optional<AircraftPosition> position;         // none: no GPS sentences
    double ground_speed_kt = 0.0;
    double altitude_m = 0.0;                          // above sea level
    double pressure_altitude_m = 0.0;                 // in the standard atmosphere
    double static_pressure_hpa = 0.0;
    double true_airspeed_kmh = 0.0;
    double outside_temperature_c = 15.0;
    std::array<double, lx_vario_samples> vario_mps{}; // total-energy climb, newest first
    std::optional<double> heading_deg;
    std::optional<double> wind_from_deg;
    std::optional<double> wind_speed_kmh;
};

// The variometer's settings as the apps count them; none: not known yet.
struct VarioSettings {
    std::optional<double> mac_cready_mps;
    std::optional<double> ballast_overload;           // flying mass over the glider's reference mass: 1.0 dry
    std::optional<int> bugs_percent;                  // performance lost: 0 clean
    bool operator==(const VarioSettings&) const = default;
};

std::string gprmc(const SentenceMoment& moment);      // empty without a position
std::string gpgga(const SentenceMoment& moment);      // empty without a position
std::string pgrmz(const SentenceMoment& moment);
std::string lxwp0(const SentenceMoment& moment);
std::string pov(const SentenceMoment& moment);
std::string lxwp2(const VarioSettings& settings);

}  // namespace bench::nmea
