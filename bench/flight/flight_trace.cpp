// Writing the trace's rows.
#include "bench/flight/flight_trace.h"

#include <cstdio>
#include <sstream>

#include "bench/core/simulated_radio.h"
#include "bench/core/unit_conversions.h"
#include "bench/flight/panel_trace_columns.h"

namespace bench::flight {

void FlightTrace::add(const FlightSample& sample, const PublishInputs& published,
                      const std::vector<ElementReading>& panel) {
    add(sample, shown_altitude_m(published), published.cockpit, panel);
}

void FlightTrace::add(const FlightSample& sample, double altimeter_should_show_m, const CockpitState& cockpit,
                      const std::vector<ElementReading>& panel, std::string_view status) {
    std::ostringstream row;
    if (rows_ == 0) {
        row << "time_s,sim_time_s,tick,paused,phase,altitude_m,altimeter_should_show_m,airspeed_kmh,"
                "vertical_speed_mps,te_climb_true_mps,air_vertical_mps,glider_sink_mps,bank_deg,heading_deg,"
                "pilot_speed_to_fly_kmh,goal_distance_km,ground_east_m,ground_north_m,outside_temperature_c,"
                "pressure_setting_hpa,com_frequency_mhz";
        write_panel_header(row, panel);
        if (source_status_) row << ",source_status";
        row << '\n';
    }
    const GliderState& glider = sample.glider;
    row << csv_number(seconds_of_ms(sample.panel_time_ms), "%.2f") << ',' << csv_number(sample.sim_time_s, "%.2f")
         << ',' << sample.tick << ',' << (sample.paused ? 1 : 0) << ',' << csv_quoted(phase_name(sample.phase)) << ','
         << csv_number(glider.altitude_m, "%.2f") << ',' << csv_number(altimeter_should_show_m, "%.2f") << ','
         << csv_number(glider.airspeed_kmh, "%.2f") << ',' << csv_number(glider.vertical_speed_mps) << ','
         << csv_number(glider.energy_rate_mps) << ',' << csv_number(glider.air_vertical_mps) << ','
         << csv_number(glider.polar_vertical_mps) << ',' << csv_number(degrees(glider.bank_rad), "%.1f") << ','
         << csv_number(degrees(bearing_of(unit_of_bearing(glider.heading_rad))), "%.1f") << ','
         << csv_number(sample.speed_to_fly_kmh, "%.1f") << ',' << csv_number(km_of_metres(sample.goal_distance_m), "%.3f") << ','
         << csv_number(glider.ground_position_m.east, "%.1f") << ',' << csv_number(glider.ground_position_m.north, "%.1f")
         << ',' << csv_number(sample.outside_temperature_c, "%.2f") << ','
         << csv_number(cockpit.pressure_setting_hpa, "%.2f") << ','
         << frequency_text(cockpit.com_frequency_bcd);
    write_panel_values(row, panel);
    if (source_status_) row << ',' << csv_quoted(status);
    row << '\n';
    out_.write(row.str());
    ++rows_;
}

}  // namespace bench::flight
