// Flying the flight on the panel and writing its folder.
#include "bench/commands/flight_driver.h"

#include <optional>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "bench/core/command_errors.h"
#include "bench/core/folder_write.h"
#include "bench/core/interrupt_request.h"
#include "bench/loop/live_session.h"
#include "bench/outputs/folder/flight_folder.h"
#include "bench/outputs/folder/flight_summary.h"
#include "bench/sources/flight/flight_aircraft.h"
#include "bench/sources/flight/flight_source.h"

namespace bench {
namespace {

// The flight's samples as its frames report them, for the flight's own rules
// (its phases and key moments) once it is over.
class FlightRecorder : public loop::LiveOutput {
public:
    explicit FlightRecorder(flight::FlightRecord& record) : record_(record) {}
    void show(const loop::LiveFrame& frame) override {
        // The samples are made from the aircraft's state, so a frame without one ends the run with
        // an error instead of leaving a gap in the record.
        if (frame.aircraft == nullptr) throw std::logic_error("the flight's record needs the aircraft in every frame");
        record_.samples.push_back(flight::flown_sample(*frame.aircraft));
    }

private:
    // The caller's record, not a copy: it must outlive the recorder, and its samples grow by one
    // with each frame shown.
    flight::FlightRecord& record_;
};

}  // namespace

// Designated initializers must keep the order in which FlownScenario declares its members. The
// goal goes in as the length of goal_m, so its direction is not passed on.
folder::FlownScenario flown_scenario(const flight::Scenario& scenario) {
    return {.name = scenario.name,
            .seed = scenario.seed,
            .time_limit_s = scenario.time_limit_s,
            .qnh_hpa = scenario.weather.qnh_hpa,
            .surface_temperature_c = scenario.weather.surface_temperature_c,
            .wind_from_deg = scenario.weather.wind_from_deg,
            .wind_speed_kmh = scenario.weather.wind_speed_kmh,
            .layer_top_m = scenario.layer.top_m,
            .thermal_velocity_scale_mps = scenario.layer.velocity_scale_mps,
            .environment_sink_mps = scenario.environment_sink_mps,
            .goal_distance_m = scenario.goal_m.length(),
            .mc_setting_mps = scenario.mc_setting_mps,
            .release_altitude_m = scenario.release_altitude_m,
            .com_frequency_bcd = scenario.com_frequency_bcd};
}

// Changes the caller's record as well as returning the outline: complete_record has to run first,
// because the phases, moments and clicks returned are read from the record it completes.
folder::FlightOutline flight_outline(flight::FlightRecord& record, std::vector<panel::PilotClick> clicks) {
    flight::complete_record(record, std::move(clicks));
    return {record.phases, record.moments, record.clicks};
}

// Flies the whole flight in simulated time with the recorder and the folder as the two outputs,
// then completes the record and commits the folder. Anything thrown before the commit leaves the
// function without it, and report_errors turns the exception into the message and exit code.
int run_flight(const FlightOptions& options, std::ostream& out, std::ostream& errors) {
    return report_errors("panel fly", errors, [&] {
        if (options.out.empty()) throw std::runtime_error("--out needs a folder name ('.' for this folder)");
        const flight::Scenario scenario = flight::make_scenario(options.scenario, options.seed);

        flight::FlightSource source(scenario, options.frame_ms);
        // Starts from a set time, where a live session falls back on the wall clock, so the time
        // of day at which the command runs does not enter the flight.
        loop::LivePanel panel(source, default_start_wall_ms);
        // Declared empty out here because the commit comes after the block below, while its
        // constructor needs the progress line that exists only inside it.
        std::optional<folder::FlightFolder> folder;
        flight::FlightRecord record;
        record.scenario = scenario;
        record.frame_ms = options.frame_ms;
        std::size_t clicks_missed = 0;
        {
            // The progress line ends with this block, before the messages further down are written
            // to the same stream.
            ProgressLine progress(errors, options.progress_on_terminal);
            folder.emplace(options, flown_scenario(scenario), progress);
            FlightRecorder recorder(record);
            loop::LiveOutput* outputs[] = {&recorder, &*folder};
            const loop::LiveResult result = loop::run_simulated(panel, source, outputs, options.frame_ms);
            // A run that was stopped is thrown out here, ahead of the commit, so half a flight is
            // never committed as a whole one.
            if (!result.ended_by.empty()) {
                throw Interrupted("stopped by " + result.ended_by + " at " + folder::clock_text(folder->last_ms()) +
                                  folder_left_as_it_was(options.out));
            }
            clicks_missed = result.pilot_clicks_missed;
        }
        if (clicks_missed > 0) {
            errors << "panel fly: " << clicks_missed << " of the pilot's clicks hit no control\n";
        }
        // Must come before flight_outline, which has nothing to work out phases and moments from
        // when there are no samples.
        if (record.samples.empty()) {
            throw std::runtime_error("the flight showed no frame: " + (options.out / "").string() + " left as it was");
        }
        folder->commit(flight_outline(record, source.planned_clicks()));
        // Asked only once the commit is done: a text here is a remark on `errors`, and the command
        // still lists the folder and returns 0.
        if (const auto late = finished_before_the_stop(options.out)) errors << "panel fly: " << *late << "\n";
        folder->list(out);
        return 0;
    });
}

}  // namespace bench
