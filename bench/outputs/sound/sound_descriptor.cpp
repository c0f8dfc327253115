// The sound's options (its profile and settings, which the browsers' sound
// and vario.wav follow too), and the sound device opened with them.
#include "bench/outputs/sound/sound_descriptor.h"

#include <CLI/CLI.hpp>

#include "bench/outputs/sound/sound_options.h"
#include "bench/outputs/sound/sound_output.h"

namespace bench::audio {
namespace {

class SoundDeviceOptions : public outputs::OutputOptions {
public:
    // The sound's options are vario.wav's too (a replay's folder): none of
    // them is returned as the live session's own.
    std::vector<CLI::Option*> add_to(CLI::App& command, outputs::SharedOutputOptions& shared) override {
        add_sound_options(command, shared.sound);
        return {};
    }

    std::optional<outputs::MadeOutput> make(const outputs::OutputSession& session) const override {
        auto sound = std::make_unique<SoundOutput>(session.shared.sound, session.warnings, session.command);
        const bool heard = sound->playing() && session.shared.sound.volume > 0.0;
        return outputs::MadeOutput(std::move(sound), nullptr, !heard);
    }
};

}  // namespace

const outputs::OutputDescriptor sound_descriptor{
    .name = "sound",
    .option = "",
    .stage = outputs::OutputStage::devices,
    .new_options = [] () -> std::unique_ptr<outputs::OutputOptions> { return std::make_unique<SoundDeviceOptions>(); },
};

}  // namespace bench::audio
