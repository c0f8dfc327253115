// Playing the audio variometer on SDL's sound device.
#include "bench/outputs/sound/sound_output.h"

#include <SDL.h>

#include <ostream>

#include "bench/outputs/sound/alsa_messages.h"
#include "bench/outputs/sound/device_sound.h"
#include "bench/outputs/sound/sound_reading.h"

namespace bench::audio {
namespace {

// Opens an SDL playback device and connects it to a DeviceSound, which SDL's callback thread reads
// from while the session's thread updates it. Once the device runs, the methods here take its lock
// around every use of that DeviceSound. An id of 0 means that no device opened, and the methods
// then leave the sound alone.
constexpr int wanted_sample_rate_hz = 44100;

}  // namespace

struct SoundOutput::Device {
    QuietAlsa quiet_alsa;    // first in, last out: while SDL looks for a device and until it has let go
    bool audio_started = false;
    SDL_AudioDeviceID id = 0;
    SoundDeviceFormat format;
    std::optional<DeviceSound> sound;

    static void fill(void* self, Uint8* stream, int bytes) {
        auto* device = static_cast<Device*>(self);
        // SDL counts bytes and the synthesiser 16-bit mono samples: 1024 bytes are 512 samples.
        device->sound->fill(std::span(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / 2));
    }

    // Members are destroyed after this body, so closing the device here ends the callbacks while
    // `sound` still exists.
    ~Device() {
        if (id != 0) SDL_CloseAudioDevice(id);
        if (audio_started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

SoundOutput::SoundOutput(const SoundSettings& settings, std::ostream& warnings, std::string_view command,
                         int buffer_samples)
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
    wanted.samples = static_cast<Uint16>(buffer_samples);
    wanted.callback = &Device::fill;
    wanted.userdata = device_.get();
    SDL_AudioSpec got{};
    // The device may choose its own rate; the synthesiser then makes that rate.
    device_->sound.emplace(wanted.freq, settings);
    // Only the rate may differ from what was asked; SDL converts the format and channels itself,
    // so fill() can count on 16-bit mono.
    device_->id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_->id == 0) {
        warnings << command << ": no sound device (" << SDL_GetError() << "); the panel runs silent\n";
        return;
    }
    // SDL opens a device paused, so the synthesiser can be rebuilt at the rate obtained, without
    // the lock, before the first callback uses it.
    device_->sound.emplace(got.freq, settings);
    device_->format = {got.freq, got.samples};
    SDL_PauseAudioDevice(device_->id, 0);
}

SoundOutput::~SoundOutput() = default;

bool SoundOutput::playing() const { return device_->id != 0; }

void SoundOutput::show(const loop::LiveFrame& frame) {
    if (device_->id == 0) return;
    const SoundReading reading = frame.muted ? SoundReading{} : sound_reading(frame.views);
    // Comparing counts starts the demo once per change, even when many frames carry the same
    // count.
    const bool demo = frame.sound_demos != sound_demos_;
    sound_demos_ = frame.sound_demos;
    SDL_LockAudioDevice(device_->id);
    device_->sound->set_reading(reading);
    if (demo) device_->sound->start_demo();
    SDL_UnlockAudioDevice(device_->id);
}

void SoundOutput::play_demo() {
    if (device_->id == 0) return;
    SDL_LockAudioDevice(device_->id);
    device_->sound->start_demo();
    SDL_UnlockAudioDevice(device_->id);
}

bool SoundOutput::playing_demo() const {
    if (device_->id == 0) return false;
    // Even this query needs the lock, since the callback thread clears the demo when it ends.
    SDL_LockAudioDevice(device_->id);
    const bool playing = device_->sound->playing_demo();
    SDL_UnlockAudioDevice(device_->id);
    return playing;
}

std::optional<SoundDeviceFormat> SoundOutput::format() const {
    if (device_->id == 0) return std::nullopt;
    return device_->format;
}

}  // namespace bench::audio
