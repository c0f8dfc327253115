// Flying the flight on the panel and writing its folder.
#include "bench/outputs/folder/flight_driver.h"

#include <optional>
#include <ostream>
#include <stdexcept>

#include "bench/core/command_errors.h"
#include "bench/core/folder_write.h"
#include "bench/core/interrupt_request.h"
#include "bench/outputs/folder/flight_folder.h"
#include "bench/sources/flight/flight_source.h"
#include "bench/outputs/folder/flight_summary.h"
#include "bench/loop/live_session.h"

namespace bench::flight {

int run_flight(const FlightOptions& options, std::ostream& out, std::ostream& errors) {
    return report_errors("panel fly", errors, [&] {
        if (options.out.empty()) throw std::runtime_error("--out needs a folder name ('.' for this folder)");
        const Scenario scenario = make_scenario(options.scenario, options.seed);

        flight::FlightSource source(scenario, options.frame_ms);
        live::LivePanel panel(source, default_start_wall_ms);
        std::optional<FlightFolder> folder;
        std::size_t clicks_missed = 0;
        {
            ProgressLine progress(errors, options.progress_on_terminal);
            folder.emplace(options, scenario, progress);
            live::LiveOutput* outputs[] = {&*folder};
            const live::LiveResult result = live::run_simulated(panel, source, outputs, options.frame_ms);
            if (!result.ended_by.empty()) {
                throw Interrupted("stopped by " + result.ended_by + " at " + clock_text(folder->last_ms()) +
                                  folder_left_as_it_was(options.out));
            }
            clicks_missed = result.pilot_clicks_missed;
        }
        if (clicks_missed > 0) {
            errors << "panel fly: " << clicks_missed << " of the pilot's clicks hit no control\n";
        }
        folder->commit(source.planned_clicks());
        if (const auto late = finished_before_the_stop(options.out)) errors << "panel fly: " << *late << "\n";
        folder->list(out);
        return 0;
    });
}

}  // namespace bench::flight
