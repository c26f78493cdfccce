/*
 * Passes the locale variables on to localeLanguages; an unset one arrives there as null.
 */
#include <cstdlib>

#include "platform/system_languages.h"

namespace cw {

std::vector<std::string> systemLanguages() {
    return localeLanguages(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                           std::getenv("LANG"));
}

}  // namespace cw
