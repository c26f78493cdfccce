/*
 * Derives the store's 32-byte key in two hashing steps: keyed BLAKE2b condenses the install salt
 * and the salt text into 16 bytes, then Argon2id stretches the password with them into guarded
 * memory. A move-only object owns that memory, so it is freed once. Random salts and derivation
 * both wait on the same one-time libsodium start.
 */
#include "platform/prefs_key.h"

#include <sodium.h>

#include <utility>

namespace cw {
namespace {

// Separates this use of BLAKE2b from any other the app might make with the same inputs.
constexpr std::string_view saltDomain = "Coralwick preferences salt 1";

bool sodiumReady() {
    // sodium_init returns 1 when the library is already running, so only a negative result is a
    // failure. The static keeps that answer for the whole process.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace

bool keyDerivationLimitsAccepted(const KeyDerivationLimits& limits) {
    return limits.passes >= leastKeyDerivationLimits.passes &&
           limits.passes <= greatestKeyDerivationLimits.passes &&
           limits.memoryKiB >= leastKeyDerivationLimits.memoryKiB &&
           limits.memoryKiB <= greatestKeyDerivationLimits.memoryKiB;
}

InstallSalt randomInstallSalt() {
    InstallSalt salt{};
    // Without libsodium the salt stays all zero, but derive() then fails on the same check, so no
    // key is ever made from it.
    if (sodiumReady()) randombytes_buf(salt.data(), salt.size());
    return salt;
}

SecretKey::SecretKey(SecretKey&& other) noexcept : bytes_(std::exchange(other.bytes_, nullptr)) {}

SecretKey& SecretKey::operator=(SecretKey&& other) noexcept {
    if (this != &other) {
        if (bytes_ != nullptr) sodium_free(bytes_);
        bytes_ = std::exchange(other.bytes_, nullptr);
    }
    return *this;
}

SecretKey::~SecretKey() {
    if (bytes_ != nullptr) sodium_free(bytes_);
}

std::optional<SecretKey> SecretKey::derive(std::string_view password, std::string_view saltText,
                                           const InstallSalt& installSalt,
                                           const KeyDerivationLimits& limits) {
    static_assert(crypto_pwhash_SALTBYTES == 16 && crypto_generichash_BYTES_MIN <= 16);
    if (!sodiumReady() || !keyDerivationLimitsAccepted(limits)) return std::nullopt;

    unsigned char salt[crypto_pwhash_SALTBYTES];
    crypto_generichash_state state;
    crypto_generichash_init(&state, installSalt.data(), installSalt.size(), sizeof salt);
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(saltDomain.data()),
                              saltDomain.size());
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(saltText.data()),
                              saltText.size());
    crypto_generichash_final(&state, salt, sizeof salt);

    auto* bytes = static_cast<unsigned char*>(sodium_malloc(size));
    if (bytes == nullptr) return std::nullopt;
    // Ownership is taken before hashing so that a failed crypto_pwhash frees the buffer on return.
    SecretKey key(bytes);
    // An empty view may hold a null pointer.
    const char* passwordBytes = password.empty() ? "" : password.data();
    if (crypto_pwhash(bytes, size, passwordBytes, password.size(), salt, limits.passes,
                      std::size_t{limits.memoryKiB} * 1024, crypto_pwhash_ALG_ARGON2ID13) != 0) {
        return std::nullopt;
    }
    // Only possible once Argon2id has written the key.
    sodium_mprotect_readonly(bytes);
    return key;
}

}  // namespace cw
