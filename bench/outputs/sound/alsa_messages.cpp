// Taking ALSA's messages; see alsa_messages.h. ALSA is looked up at run time,
// as SDL does: the bench needs no ALSA to build, and without it there is
// nothing to quieten.
#include "bench/outputs/sound/alsa_messages.h"

#include <dlfcn.h>

namespace bench::audio {
namespace {

// ALSA's snd_lib_error_handler_t and snd_lib_error_set_handler (alsa/error.h).
using ErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetErrorHandler = int (*)(ErrorHandler handler);

void drop_alsa_message(const char*, int, const char*, int, const char*, ...) {}

SetErrorHandler set_error_handler(void* library) {
    return library == nullptr ? nullptr : reinterpret_cast<SetErrorHandler>(::dlsym(library, "snd_lib_error_set_handler"));
}

}  // namespace

QuietAlsa::QuietAlsa() : library_(::dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL)) {
    if (const SetErrorHandler set = set_error_handler(library_)) set(&drop_alsa_message);
}

QuietAlsa::~QuietAlsa() {
    if (const SetErrorHandler set = set_error_handler(library_)) set(nullptr);   // ALSA's own handler again
    if (library_ != nullptr) ::dlclose(library_);
}

}  // namespace bench::audio
