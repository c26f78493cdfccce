#pragma once
// The languages the player's system asks for, most wanted first, as the system names them
// ("de_DE.UTF-8", "pt-BR"): on the desktop the locale's variables as gettext reads them (LANGUAGE's
// list, then the first set of LC_ALL, LC_MESSAGES and LANG); in a browser navigator.languages.
#include <string>
#include <vector>

namespace cw {

std::vector<std::string> systemLanguages();

// The desktop's rule over the variables' values (each may be empty): LANGUAGE is a list split at ':'.
std::vector<std::string> localeLanguages(const char* language, const char* lcAll, const char* lcMessages,
                                         const char* lang);

}  // namespace cw
