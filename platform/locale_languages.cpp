/*
 * Turns locale settings into a list of language names, the colon-separated ones first, then one
 * locale value, all passed on as written.
 */
#include <string_view>

#include "platform/system_languages.h"

namespace cw {

std::vector<std::string> localeLanguages(const char* language, const char* lcAll, const char* lcMessages,
                                         const char* lang) {
    std::vector<std::string> out;
    for (std::string_view list = language ? language : ""; !list.empty();) {
        const std::size_t colon = list.find(':');
        if (const std::string_view one = list.substr(0, colon); !one.empty()) out.emplace_back(one);
        // Without a colon, npos + 1 would wrap to 0 and the same list would come round forever.
        list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
    }
    // One value at most is taken, in the order POSIX ranks these settings.
    for (const char* value : {lcAll, lcMessages, lang})
        if (value && *value) {
            out.emplace_back(value);
            break;
        }
    return out;
}

}  // namespace cw
