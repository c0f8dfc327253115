// A flight log turned into what a host would give the instruments: altitude,
// a smooth vertical speed from it, the indicated airspeed, the outside
// temperature, and the logger's own vario for comparison, at any moment
// between the fixes. It also finds the take-off and the landing, the climbs
// and the glides, and the field's elevation for the altimeter.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "bench/core/logged_state.h"
#include "bench/sources/log/igc_log.h"

namespace bench::log {

enum class AltitudeSource { pressure, gnss };
enum class AirspeedSource { indicated, true_airspeed, ground_speed };

// Logged values outside their physical bounds (logged_value_bounds.h), left out.
struct ValuesOutOfBounds {
    std::size_t altitudes = 0;        // fixes left out: their altitude (pressure, or GNSS without a pressure sensor)
    std::size_t airspeeds = 0;        // IAS or TAS values: the last good airspeed holds
    std::size_t temperatures = 0;     // OAT values: the standard atmosphere's temperature stands in
    std::size_t varios = 0;           // VAT values: left out of the comparison
};

class LoggedFlight {
public:
    // Throws std::runtime_error naming `name` when the log has no usable fix.
    LoggedFlight(const IgcLog& log, const std::string& name);

    // The flight at `time_s`, interpolated between the fixes around it and
    // held at the first and last fix.
    LoggedState at(double time_s) const;

    const std::vector<LoggedState>& fixes() const { return fixes_; }
    const std::vector<LoggedSpan>& phases() const { return phases_; }

    double takeoff_s() const { return takeoff_s_; }
    // The landing; for a log that ends in the air, its last fix.
    double landing_s() const { return landing_s_; }
    // Whether the log ends in flight (cut off, the recorder stopped): the
    // glider still moving at its last fix, or, without positions, still
    // well above the start's altitude.
    bool ends_in_the_air() const { return ends_in_the_air_; }
    double first_s() const { return fixes_.front().time_s; }
    double last_s() const { return fixes_.back().time_s; }

    AltitudeSource altitude_source() const { return altitude_source_; }
    AirspeedSource airspeed_source() const { return airspeed_source_; }
    bool has_logged_vario() const { return has_logged_vario_; }
    bool has_outside_temperature() const { return has_outside_temperature_; }

    // The field's elevation from the GNSS altitude before take-off, and the
    // altitude (pressure or GNSS) the log gives there; nothing when no valid
    // GNSS fix stands near the take-off.
    std::optional<double> field_elevation_m() const { return field_elevation_m_; }
    double field_altitude_m() const { return field_altitude_m_; }

    // Fixes the flight leaves out: with the GNSS fallback, those with a bad validity flag.
    std::size_t fixes_left_out() const { return fixes_left_out_; }
    std::size_t invalid_fixes() const { return invalid_fixes_; }
    const ValuesOutOfBounds& out_of_bounds() const { return out_of_bounds_; }

private:
    void derive_vertical_speeds();
    void derive_speeds(const IgcLog& log, const std::vector<const IgcFix*>& used);
    void find_takeoff_and_landing();
    void find_phases(const std::vector<const IgcFix*>& used);

    std::vector<LoggedState> fixes_;
    std::vector<LoggedSpan> phases_;
    double takeoff_s_ = 0.0;
    double landing_s_ = 0.0;
    bool ends_in_the_air_ = false;
    AltitudeSource altitude_source_ = AltitudeSource::pressure;
    AirspeedSource airspeed_source_ = AirspeedSource::ground_speed;
    bool has_logged_vario_ = false;
    bool has_outside_temperature_ = false;
    std::optional<double> field_elevation_m_;
    double field_altitude_m_ = 0.0;
    std::size_t fixes_left_out_ = 0;
    std::size_t invalid_fixes_ = 0;
    ValuesOutOfBounds out_of_bounds_;
};

// Indicated airspeed from true airspeed at a pressure altitude, with the air
// density there: from the outside temperature where it is known, else the
// standard atmosphere's.
double indicated_airspeed_kmh(double true_airspeed_kmh, double pressure_altitude_m,
                              std::optional<double> outside_temperature_c);

}  // namespace bench::log
