/*
 * Fetches the browser's languages as one comma-joined string and splits it, keeping the order.
 */
#include <emscripten.h>

#include <cstdlib>
#include <string_view>

#include "platform/system_languages.h"

namespace {

// navigator.languages joined by ',' (the browser's one language where there is no list).
// clang-format off
EM_JS(char*, browserLanguages, (), {
  var list = (navigator.languages && navigator.languages.length) ? navigator.languages : [navigator.language || ''];
  var joined = list.join(',');
  var size = lengthBytesUTF8(joined) + 1;
  var text = _malloc(size);
  stringToUTF8(joined, text, size);
  return text;
});
// clang-format on

}  // namespace

namespace cw {

std::vector<std::string> systemLanguages() {
    char* joined = browserLanguages();
    std::vector<std::string> out;
    // "pt-BR,en" yields "pt-BR", then "en"; empty pieces are dropped, so an unknown language gives
    // an empty list.
    for (std::string_view list = joined ? joined : ""; !list.empty();) {
        const std::size_t comma = list.find(',');
        if (const std::string_view one = list.substr(0, comma); !one.empty()) out.emplace_back(one);
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    }
    // Freed only here because `list` looks into this buffer; the strings in `out` are copies.
    std::free(joined);
    return out;
}

}  // namespace cw
