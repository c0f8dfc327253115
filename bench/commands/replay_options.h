// What `panel replay` can be asked: the log, the output folder or the live
// window, and how the pilot sets the variometer.
#pragma once

#include <cstdint>
#include <filesystem>

#include "bench/loop/live_session.h"
#include "bench/outputs/folder/folder_options.h"
#include "bench/sources/log/log_source.h"

namespace CLI {
class App;
class Option;
}

namespace bench {

// The folder's options (its out, the frame period, the pictures, ...; a
// trace row is also a sample of the comparison) and the replay's.
struct ReplayOptions : folder::FolderOptions {
    // The host's panel frames: the variometer computes every second frame, 110 ms.
    ReplayOptions() {
        out = "panel-replay";
        frame_ms = loop::frame_period_ms(loop::default_frames_per_second);
    }
    std::filesystem::path log;
    log::VarioMode mode = log::VarioMode::vario;
    bool live = false;                     // play it in the live window instead of writing the folder
    bool progress_on_terminal = false;     // the progress line rewrites itself; else a plain line every few per cent
};

// Adds FILE, `--out DIR`, `--mode vario|auto` and `--live` to `command`
// (--out and --live exclude each other); CLI11 writes what it reads into
// `options`. Returns the --live flag, for the live window's options to need it.
CLI::Option* add_replay_options(CLI::App& command, ReplayOptions& options);

}  // namespace bench
