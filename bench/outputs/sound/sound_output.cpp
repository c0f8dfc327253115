// Playing the audio variometer on SDL's sound device.
#include "bench/outputs/sound/sound_output.h"

#include <SDL.h>

#include <ostream>

#include "bench/outputs/sound/alsa_messages.h"
#include "bench/outputs/sound/vario_sound_track.h"
#include "bench/panel/instrument_readings.h"

namespace bench::live {
namespace {

constexpr int wanted_sample_rate_hz = 44100;
constexpr Uint16 device_buffer_samples = 512;    // about 12 ms: the tone follows a frame closely

}  // namespace

struct SoundOutput::Device {
    QuietAlsa quiet_alsa;    // first in, last out: while SDL looks for a device and until it has let go
    bool audio_started = false;
    SDL_AudioDeviceID id = 0;
    std::optional<audio::VarioTone> tone;

    static void fill(void* self, Uint8* stream, int bytes) {
        auto* device = static_cast<Device*>(self);
        device->tone->render(std::span(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / 2));
    }

    ~Device() {
        if (id != 0) SDL_CloseAudioDevice(id);
        if (audio_started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

SoundOutput::SoundOutput(const SoundOptions& options, std::ostream& warnings, std::string_view command)
    : device_(std::make_unique<Device>()) {
    // SDL would catch Ctrl-C and SIGTERM as quit events that nobody reads
    // without a window; the session handles them itself (interrupt_request.h).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        warnings << command << ": no sound (" << SDL_GetError() << "); the panel runs silent\n";
        return;
    }
    device_->audio_started = true;
    SDL_AudioSpec wanted{};
    wanted.freq = wanted_sample_rate_hz;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = device_buffer_samples;
    wanted.callback = &Device::fill;
    wanted.userdata = device_.get();
    SDL_AudioSpec got{};
    // The device may choose its own rate; the synthesiser then makes that rate.
    device_->tone.emplace(wanted.freq, options.volume, options.dead_band);
    device_->id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_->id == 0) {
        warnings << command << ": no sound device (" << SDL_GetError() << "); the panel runs silent\n";
        return;
    }
    device_->tone.emplace(got.freq, options.volume, options.dead_band);
    SDL_PauseAudioDevice(device_->id, 0);
}

SoundOutput::~SoundOutput() = default;

bool SoundOutput::playing() const { return device_->id != 0; }

void SoundOutput::show(const LiveFrame& frame) {
    if (device_->id == 0) return;
    const std::optional<double> climb = frame.muted ? std::nullopt : panel::vario_needle_climb_mps(frame.views);
    SDL_LockAudioDevice(device_->id);
    device_->tone->set_climb(climb);
    SDL_UnlockAudioDevice(device_->id);
}

}  // namespace bench::live
