// On Windows SDL's sound is WASAPI's or DirectSound's, with no ALSA to quiet.
#include "bench/outputs/sound/alsa_messages.h"

namespace bench::audio {

QuietAlsa::QuietAlsa() = default;

QuietAlsa::~QuietAlsa() = default;

}  // namespace bench::audio
