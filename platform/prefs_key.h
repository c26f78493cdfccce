#pragma once
// The preferences store's secret key: derived from a password and a salt text with Argon2id and kept
// in libsodium's guarded memory (sodium_malloc: guard pages, no swapping, wiped when freed).
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace cw {

// Argon2id work factors. `memoryKiB` is in kibibytes (Argon2's own unit), `passes` is its time cost.
struct KeyDerivationLimits {
    std::uint32_t passes = 2;
    std::uint32_t memoryKiB = 8 * 1024;
};

// 8 MiB at 2 passes: about 13 ms on the development machine, so a phone several times slower still
// opens the store well within a quarter of a second (see bench/prefs.cpp).
inline constexpr KeyDerivationLimits defaultKeyDerivationLimits{};

// What a store file may ask for; anything outside is refused before any memory is spent on it.
inline constexpr KeyDerivationLimits leastKeyDerivationLimits{1, 8};
inline constexpr KeyDerivationLimits greatestKeyDerivationLimits{8, 64 * 1024};

bool keyDerivationLimitsAccepted(const KeyDerivationLimits& limits);

inline constexpr std::size_t installSaltBytes = 16;
using InstallSalt = std::array<std::uint8_t, installSaltBytes>;

// A fresh random install salt.
InstallSalt randomInstallSalt();

class SecretKey {
public:
    static constexpr std::size_t size = 32;

    SecretKey(SecretKey&& other) noexcept;
    SecretKey& operator=(SecretKey&& other) noexcept;
    SecretKey(const SecretKey&) = delete;
    SecretKey& operator=(const SecretKey&) = delete;
    ~SecretKey();

    // Read-only key bytes, valid while this object lives.
    const unsigned char* bytes() const { return bytes_; }

    // Argon2id (version 1.3, pinned) of `password` with the 16-byte salt BLAKE2b(installSalt, saltText).
    // Nothing when libsodium cannot start, the limits are not accepted or the memory cannot be had.
    // The password is only read, never copied or logged.
    static std::optional<SecretKey> derive(std::string_view password, std::string_view saltText,
                                           const InstallSalt& installSalt, const KeyDerivationLimits& limits);

private:
    explicit SecretKey(unsigned char* bytes) : bytes_(bytes) {}
    unsigned char* bytes_;
};

}  // namespace cw
