// The sound's options (--volume, --dead-band, which the browsers' sound
// follows too), and the sound device opened with them.
#include "bench/outputs/sound/sound_descriptor.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include <CLI/CLI.hpp>

#include "bench/outputs/sound/sound_output.h"

namespace bench::live {
namespace {

// "LOW:HIGH" in m/s, LOW below HIGH.
audio::DeadBand parse_dead_band(const std::string& text) {
    const std::size_t colon = text.find(':');
    double low = 0.0, high = 0.0;
    const auto number = [](std::string_view part, double& value) {
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        return error == std::errc() && end == part.data() + part.size() && std::isfinite(value);
    };
    if (colon == std::string::npos || !number(std::string_view(text).substr(0, colon), low) ||
        !number(std::string_view(text).substr(colon + 1), high) || !(low < high)) {
        throw CLI::ValidationError("--dead-band", "takes LOW:HIGH in m/s with LOW below HIGH, not '" + text + "'");
    }
    return {low, high};
}

class SoundDeviceOptions : public OutputOptions {
public:
    std::vector<CLI::Option*> add_to(CLI::App& command, SharedOutputOptions& shared) override {
        SoundOptions& sound = shared.sound;
        return {
            command
                .add_option_function<double>(
                    "--volume", [&sound](double percent) { sound.volume = percent / 100.0; },
                    "the variometer's sound level, percent (0 silent)")
                ->type_name("PERCENT")
                ->check(CLI::Range(0.0, 100.0))
                ->default_str("50"),
            command
                .add_option_function<std::string>(
                    "--dead-band", [&sound](const std::string& text) { sound.dead_band = parse_dead_band(text); },
                    "keep the sound silent between these climbs, m/s (for example -1:0.5)")
                ->type_name("LOW:HIGH"),
        };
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
