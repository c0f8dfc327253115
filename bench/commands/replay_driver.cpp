// Replaying the log on the panel and writing its folder.
#include "bench/commands/replay_driver.h"

#include <optional>
#include <ostream>
#include <stdexcept>

#include "bench/commands/replayed_log.h"
#include "bench/core/command_errors.h"
#include "bench/core/folder_write.h"
#include "bench/core/interrupt_request.h"
#include "bench/core/progress_line.h"
#include "bench/loop/live_session.h"
#include "bench/outputs/folder/replay_folder.h"
#include "bench/sources/log/log_live_source.h"

namespace bench {

// Replays a log in simulated time into a folder that is committed only at the end. The log is read
// first, the panel is set up from that source, and the loop then feeds its frames to the folder as
// its one output. Any throw before commit() leaves the folder uncommitted.
int run_replay(const ReplayOptions& options, std::ostream& out, std::ostream& errors) {
    return report_errors("panel replay", errors, [&] {
        if (options.out.empty()) throw std::runtime_error("--out needs a folder name ('.' for this folder)");
        // Optional so that it can be built inside the try block and still be used after it.
        std::optional<log::LogLiveSource> read_log;
        try {
            read_log.emplace(options.log, options.mode, errors, options.frame_ms);
        } catch (const Interrupted& stop) {
            // Rethrown to add what became of the folder; other exceptions pass through unchanged.
            throw Interrupted(stop.what() + folder_left_as_it_was(options.out));
        }
        log::LogLiveSource& source = *read_log;
        const folder::ReplayedLog shown = replayed_log(options.log, source.log(), source.log_source(), options.mode);
        loop::LivePanel panel(source, *source.start_wall_ms());
        std::optional<folder::ReplayFolder> folder;
        std::size_t clicks_missed = 0;
        {
            // The progress line ends with this block, before more lines go to `errors`; the folder
            // is declared outside because commit() comes later.
            ProgressLine progress(errors, options.progress_on_terminal);
            folder.emplace(options, shown, progress);
            loop::LiveOutput* outputs[] = {&*folder};
            const loop::LiveResult result = loop::run_simulated(panel, source, outputs, options.frame_ms);
            // Empty when the log played to its end; otherwise it names what stopped the session.
            if (!result.ended_by.empty()) {
                throw Interrupted("stopped by " + result.ended_by + " at " + folder::utc_text(folder->last_log_s()) +
                                  " UTC" + folder_left_as_it_was(options.out));
            }
            clicks_missed = result.pilot_clicks_missed;
        }
        // Missed clicks are reported but do not fail the replay.
        if (clicks_missed > 0) errors << "panel replay: " << clicks_missed << " of the pilot's clicks hit no control\n";
        folder->commit(out);
        if (const auto late = finished_before_the_stop(options.out)) errors << "panel replay: " << *late << "\n";
        return 0;
    });
}

}  // namespace bench
