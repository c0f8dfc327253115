// What `panel replay` can be asked: the log, the output folder or the live
// window, and how the pilot sets the variometer.
#pragma once

#include <cstdint>
#include <filesystem>

#include "bench/loop/live_session.h"
#include "bench/outputs/sound/sound_settings.h"
#include "bench/sources/log/log_source.h"

namespace CLI {
class App;
class Option;
}

namespace bench::replay {

struct ReplayOptions {
    std::filesystem::path log;
    std::filesystem::path out = "panel-replay";
    VarioMode mode = VarioMode::vario;
    bool live = false;                     // play it in the live window instead of writing the folder
    audio::SoundSettings sound;            // vario.wav's
    // The host's panel frames: the variometer computes every second frame, 110 ms.
    std::int64_t frame_ms = live::frame_period_ms(live::default_frames_per_second);
    std::int64_t trace_every_ms = 250;     // one trace row (and one sample of the comparison) at the first frame of every so often
    int contact_sheet_pictures = 36;
    bool pictures = true;                  // the key pictures and the contact sheet (the trace and plot always)
    bool progress = true;                  // a progress line while it replays
    bool progress_on_terminal = false;     // the progress line rewrites itself; else a plain line every few per cent
};

// Adds FILE, `--out DIR`, `--mode vario|auto` and `--live` to `command`
// (--out and --live exclude each other); CLI11 writes what it reads into
// `options`. Returns the --live flag, for the live window's options to need it.
CLI::Option* add_replay_options(CLI::App& command, ReplayOptions& options);

}  // namespace bench::replay
