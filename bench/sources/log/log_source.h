// The flight log read for the panel: the aircraft state at a moment of the
// log, and the pilot's clicks on the way (the variometer on before take-off
// in the chosen indication, the altimeter set to the field's elevation).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/core/aircraft_state.h"
#include "bench/core/unit_conversions.h"
#include "bench/panel/panel_controls.h"
#include "bench/sources/log/logged_flight.h"

namespace bench::log {

// How the pilot sets the variometer's mode switch before take-off.
enum class VarioMode {
    vario,       // plain vario indication: the needle shows the total-energy climb throughout
    automatic,   // the instrument's own switching between climb and speed to fly, left as installed
};

// Lead before the take-off that the replay shows, and the time after the landing.
inline constexpr double shown_before_takeoff_s = 60.0;
inline constexpr double shown_after_landing_s = 30.0;

class LogSource {
public:
    LogSource(const LoggedFlight& flight, VarioMode mode);

    // Log time of panel time 0, and the panel time of the replay's end.
    double start_s() const { return start_s_; }
    std::int64_t end_ms() const { return end_ms_; }
    double log_time_s(std::int64_t panel_time_ms) const { return start_s_ + seconds_of_ms(panel_time_ms); }

    // The aircraft at `panel_time_ms` with `tick` simulation steps taken.
    AircraftState aircraft_at(std::int64_t panel_time_ms, std::int64_t tick) const;
    // The aircraft the logged state shows, with `tick` simulation steps taken.
    static AircraftState aircraft(const LoggedState& state, std::int64_t tick);

    // The pilot's clicks, in time order.
    const std::vector<panel::PilotClick>& clicks() const { return clicks_; }
    // When the pilot switches the variometer on, panel time.
    std::int64_t power_on_ms() const { return power_on_ms_; }
    // The altimeter setting the pilot's clicks reach, hPa.
    double altimeter_setting_hpa() const { return altimeter_setting_hpa_; }

    const LoggedFlight& flight() const { return flight_; }

private:
    void plan_clicks(VarioMode mode);

    const LoggedFlight& flight_;
    double start_s_ = 0.0;
    std::int64_t end_ms_ = 0;
    std::int64_t power_on_ms_ = 0;
    double altimeter_setting_hpa_ = 0.0;
    std::vector<panel::PilotClick> clicks_;
};

// The wall clock, ms since 1970, at `log_time_s` on the log's date ("2017-07-17");
// without a date, the bench's usual start.
std::int64_t wall_ms_of(const std::string& date, double log_time_s);

}  // namespace bench::log
