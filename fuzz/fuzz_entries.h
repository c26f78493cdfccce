#pragma once
// The entry of each fuzz target: one function per reader of outside input, taking any bytes. Each
// returns normally for every input; a crash, a sanitizer report, an uncaught exception or a broken
// round trip (std::abort) is a finding. The fuzz targets (fuzz/*.cpp) and the replay test
// (tests/reliability/fuzz_replay_test.cpp) call the same functions, so every kept input is replayed
// by the ordinary test runs.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/console_command.h"
#include "engine/audio/audio_system.h"
#include "engine/core/content_error.h"
#include "engine/core/content_loader.h"
#include "engine/core/log.h"
#include "engine/physics/physics_registration.h"
#include "engine/widgets/register_widgets.h"
#include "game/game_registry.h"
#include "platform/player_options.h"
#include "platform/prefs_file.h"
#include "platform/settings.h"

namespace cw::fuzz {

using Bytes = std::span<const std::uint8_t>;

inline std::string_view asText(Bytes data) {
    return {reinterpret_cast<const char*>(data.data()), data.size()};
}

// The key the prefs_file corpus is sealed under: the cheapest accepted derivation, so a run spends
// its time in the reader, not in Argon2.
inline constexpr InstallSalt fuzzInstallSalt{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
inline const SecretKey& fuzzPrefsKey() {
    static const SecretKey key =
        *SecretKey::derive("fuzz-device", "fuzz-salt", fuzzInstallSalt, leastKeyDerivationLimits);
    return key;
}

// Header, plaintext and whole-file readers of the preferences file. Whatever decodes must encode back
// to the same bytes (the format has one spelling of each contents), and a file that opens must have a
// header that parses.
inline void fuzzPrefsFile(Bytes data) {
    const ParsedPrefsHeader header = parsePrefsHeader(data);
    if (const std::optional<PrefsContents> contents = decodePrefsContents(data)) {
        const std::vector<std::uint8_t> again = encodePrefsContents(*contents);
        if (!std::equal(again.begin(), again.end(), data.begin(), data.end())) std::abort();
    }
    if (const std::optional<PrefsContents> opened = openPrefsFile(data, fuzzPrefsKey())) {
        if (header.status != PrefsHeaderStatus::ok) std::abort();
    }
}

// The registry of the played game: every component type a content file may name.
inline const ComponentRegistry& gameRegistry() {
    static const ComponentRegistry registry = [] {
        ComponentRegistry r;
        registerCoreComponents(r);
        registerWidgetComponents(r);
        registerPhysicsComponents(r);
        registerAudioComponents(r);
        registerGameComponents(r);
        return r;
    }();
    return registry;
}

// One object description, as a scene or template file holds it. A refusal is a ContentError; any
// other exception escapes and is a finding.
inline void fuzzContentObject(Bytes data) {
    setLogToStderr(false);
    const Json description = Json::parse(asText(data), nullptr, false);
    if (description.is_discarded()) return;
    static const ContentLoader loader(gameRegistry(), defaultContentDir());
    try {
        const std::unique_ptr<GameObject> object = loader.buildObject(description, "fuzz.json", "");
    } catch (const ContentError&) {
    }
}

// The settings file's text: never throws, whatever it holds.
inline void fuzzSettings(Bytes data) {
    setLogToStderr(false);
    const Settings settings = parseSettings(std::string(asText(data)), "fuzz.json");
    if (settings.houseAdsLoadSeconds < 0.0 || !(settings.houseAdsLoadSeconds == settings.houseAdsLoadSeconds))
        std::abort();
}

// The settings panel's options.json: what is read is in range, and written out it reads back the same.
inline void fuzzPlayerOptions(Bytes data) {
    setLogToStderr(false);
    const PlayerOptions options = parsePlayerOptions(std::string(asText(data)), "options.json");
    if (!(options.volume >= 0.0f && options.volume <= 1.0f)) std::abort();
    const PlayerOptions again = parsePlayerOptions(playerOptionsText(options), "options.json");
    if (!(again.keys == options.keys && again.language == options.language && again.frameCap == options.frameCap &&
          std::abs(again.volume - options.volume) <= 0.005f))
        std::abort();
}

// Every line of a console script: a parsed command keeps within the limits that stop a line from
// running for ever, and an error always names its command.
inline void fuzzConsoleLines(Bytes data) {
    std::string_view text = asText(data);
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const ParsedCommand parsed = parseCommand(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        if (parsed.outcome == ParsedCommand::Outcome::error && parsed.error.find(": ") == std::string::npos)
            std::abort();
        if (parsed.outcome != ParsedCommand::Outcome::command) continue;
        const Command& c = parsed.command;
        if (c.kind == CommandKind::frames && (c.number < 0 || c.number > maxFramesPerCommand)) std::abort();
        if (c.kind == CommandKind::wait && !(c.seconds >= 0.0 && c.seconds <= maxWaitSeconds)) std::abort();
    }
}

}  // namespace cw::fuzz
