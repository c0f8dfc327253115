// The sound's options (its profile and settings, which the browsers' sound
// and vario.wav follow too), and the sound device opened with them.
#include "bench/outputs/sound/sound_descriptor.h"

#include <CLI/CLI.hpp>

#include "bench/outputs/sound/sound_options.h"
#include "bench/outputs/sound/sound_output.h"

namespace bench::live {
namespace {

class SoundDeviceOptions : public OutputOptions {
public:
    // The sound's options are vario.wav's too (a replay's folder): none of
    // them is returned as the live session's own.
    std::vector<CLI::Option*> add_to(CLI::App& command, SharedOutputOptions& shared) override {
        audio::add_sound_options(command, shared.sound);
        return {};
    }

    std::optional<MadeOutput> make(const OutputSession& session) const override {
        auto sound = std::make_unique<SoundOutput>(session.shared.sound, session.warnings, session.command);
        const bool heard = sound->playing() && session.shared.sound.volume > 0.0;
        return MadeOutput(std::move(sound), nullptr, !heard);
    }
};

}  // namespace

const OutputDescriptor sound_descriptor{
    .name = "sound",
    .option = "",
    .stage = OutputStage::devices,
    .new_options = [] () -> std::unique_ptr<OutputOptions> { return std::make_unique<SoundDeviceOptions>(); },
};

}  // namespace bench::live
