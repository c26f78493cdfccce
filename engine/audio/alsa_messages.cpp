#include "engine/audio/alsa_messages.h"

#include "engine/core/log.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>

namespace cw {
namespace {

// ALSA's snd_lib_error_handler_t. SDL loads ALSA at run time, and so does this: the same library.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void keepAlsaMessage(const char* file, int line, const char* function, int, const char* format, ...) {
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    char where[256];
    std::snprintf(where, sizeof where, "%s:%d:(%s) ", file ? file : "?", line, function ? function : "?");
    logQuietly("ALSA", std::string(where) + text);
}

}  // namespace

void sendAlsaMessagesToTheLog() {
    void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetAlsaErrorHandler>(::dlsym(alsa, "snd_lib_error_set_handler")))
        set(&keepAlsaMessage);
    // The library stays loaded: SDL uses it, and the handler must stay with it.
}

}  // namespace cw
#else
namespace cw {
void sendAlsaMessagesToTheLog() {}
}  // namespace cw
#endif
