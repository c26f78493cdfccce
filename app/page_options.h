#pragma once
// The options a web page's address may carry, read with the command line's own parser: each entry of
// the query is one option, "fish=1000&seed=3" being --fish=1000 --seed=3 and "no-sound" --no-sound.
// Only the options that change the game are taken (seed, fish, day-of-year, dpi, no-sound, lang,
// no-smooth-edges); folders, files and modes belong to the page.
#include <string>
#include <string_view>

#include "app/game_session.h"

struct PageOptions {
    SessionOptions session;
    std::string error;  // what was not taken, for the log; the game starts with the rest
};

// `query` is the address's query without its '?', percent-encoded as the browser has it.
PageOptions pageOptions(std::string_view query);
