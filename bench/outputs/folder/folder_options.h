// What a command's folder is asked to hold: where it goes, how often the
// trace takes a row, the pictures, the progress line and vario.wav's sound. The frame period
// is the panel's, which the command that runs the frames chooses.
#pragma once

#include <cstdint>
#include <filesystem>

#include "bench/outputs/sound/sound_settings.h"

namespace bench::folder {

struct FolderOptions {
    std::filesystem::path out;
    std::int64_t frame_ms = 0;             // the panel's frame period
    std::int64_t trace_every_ms = 250;     // one trace row every so often
    int contact_sheet_pictures = 36;
    bool pictures = true;                  // the key pictures and the contact sheet (the trace and plot always)
    bool progress = true;                  // a progress line while the frames pass
    audio::SoundSettings sound;            // vario.wav's
};

}  // namespace bench::folder
