// Without a sound card, ALSA (the Linux sound layer under SDL's sound) prints
// its own lines on standard error while SDL looks for a device, before the
// panel's one line that says it runs silent. ALSA's error handler hook takes
// those messages instead, while a QuietAlsa lives.
#pragma once

namespace bench::audio {

class QuietAlsa {
public:
    // Gives ALSA a handler that drops its messages, when ALSA is there.
    QuietAlsa();
    // Gives ALSA back its own handler.
    ~QuietAlsa();
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    void* library_ = nullptr;
};

}  // namespace bench::audio
