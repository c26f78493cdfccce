#pragma once
// The preferences file, format version 1 (all numbers little-endian):
//
//   offset  size  field
//        0     8  magic "CWPREFS" followed by a zero byte
//        8     2  format version (1)
//       10     2  key-derivation id (1: Argon2id version 1.3)
//       12     4  Argon2id passes
//       16     4  Argon2id memory in KiB
//       20    16  install salt (random, chosen when the file is first made)
//       36    24  nonce (random, fresh at every save)
//       60     -  XChaCha20-Poly1305 ciphertext of the contents, then its 16-byte tag
//
// The 60 header bytes are the associated data, so no header field can be changed unnoticed.
// The contents (plaintext): u64 generation, u32 entry count, then per entry u32 key length, the key's
// bytes and its i32 value; keys are unique and in ascending byte order.
// Every decoder here accepts any input: malformed bytes give a refusal, never a crash.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/prefs_key.h"

namespace cw {

inline constexpr std::uint16_t prefsFormatVersion = 1;
inline constexpr std::uint16_t prefsKeyDerivationArgon2id13 = 1;
inline constexpr std::size_t prefsHeaderBytes = 60;
inline constexpr std::size_t prefsNonceBytes = 24;

struct PrefsHeader {
    KeyDerivationLimits limits;
    InstallSalt installSalt{};
    std::array<std::uint8_t, prefsNonceBytes> nonce{};
};

enum class PrefsHeaderStatus {
    ok,
    notPrefsFile,    // too short, or another magic
    unknownVersion,  // a preferences file of a format this build does not know
    badParameters,   // unknown key derivation, or limits outside the accepted range
};

struct ParsedPrefsHeader {
    PrefsHeaderStatus status = PrefsHeaderStatus::notPrefsFile;
    std::uint16_t version = 0;  // set from the file unless notPrefsFile
    PrefsHeader header;         // filled when ok
};

ParsedPrefsHeader parsePrefsHeader(std::span<const std::uint8_t> file);

using PrefsValues = std::map<std::string, int, std::less<>>;

struct PrefsContents {
    std::uint64_t generation = 0;  // counts the saves of this file, 1 for the first
    PrefsValues values;
};

std::vector<std::uint8_t> encodePrefsContents(const PrefsContents& contents);
std::optional<PrefsContents> decodePrefsContents(std::span<const std::uint8_t> plaintext);

// The whole file: header, then the contents sealed under `key` and a fresh random nonce, with the
// header as associated data. `key` must have been derived with `limits` and `installSalt`.
std::vector<std::uint8_t> sealPrefsFile(const KeyDerivationLimits& limits, const InstallSalt& installSalt,
                                        const PrefsContents& contents, const SecretKey& key);

// The contents of a file whose header parsed as ok, or nothing when it does not decipher under `key`
// (another password, a changed byte, a truncation) or its plaintext is malformed.
std::optional<PrefsContents> openPrefsFile(std::span<const std::uint8_t> file, const SecretKey& key);

}  // namespace cw
