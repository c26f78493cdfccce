/*
 * Turns preferences into an encrypted file and back. The file is a readable header (magic,
 * version, key derivation and its limits, install salt, nonce) followed by the contents sealed
 * with XChaCha20-Poly1305, whose tag covers the header as well. Opening parses the header,
 * decrypts and then decodes, and gives nothing as soon as one step fails. parsePrefsHeader needs
 * no key, so limits and salt can be read before one is derived.
 */
#include "platform/prefs_file.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace cw {
namespace {

constexpr std::array<std::uint8_t, 8> magic{'C', 'W', 'P', 'R', 'E', 'F', 'S', 0};
constexpr std::size_t tagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;
// The library takes bare pointers and assumes its own sizes; a mismatch stops the build here and
// not in a read past the end of an array.
static_assert(prefsNonceBytes == crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
static_assert(SecretKey::size == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);

// Writes the low byte first on any machine: 258 in two bytes is 02 01.
void putLittleEndian(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Reads fields front to back; any read past the end turns the reader bad and yields zeros.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // After a failed take() the field is empty and the result 0, so a caller can read several
    // fields and test good() once.
    std::uint64_t number(int bytes) {
        std::span<const std::uint8_t> field = take(static_cast<std::size_t>(bytes));
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < field.size(); ++i) value |= std::uint64_t{field[i]} << (8 * i);
        return value;
    }
    // Comparing `count` with what is left, without adding offsets, cannot overflow however large a
    // length the file claims. The span returned points into the caller's bytes.
    std::span<const std::uint8_t> take(std::size_t count) {
        if (!good_ || count > bytes_.size()) {
            good_ = false;
            return {};
        }
        std::span<const std::uint8_t> field = bytes_.first(count);
        bytes_ = bytes_.subspan(count);
        return field;
    }
    bool good() const { return good_; }
    bool atEnd() const { return bytes_.empty(); }

private:
    std::span<const std::uint8_t> bytes_;
    bool good_ = true;
};

// The order must match the reads in parsePrefsHeader, and the length must equal prefsHeaderBytes,
// where sealPrefsFile puts the ciphertext.
std::vector<std::uint8_t> encodeHeader(const PrefsHeader& header) {
    std::vector<std::uint8_t> out(magic.begin(), magic.end());
    putLittleEndian(out, prefsFormatVersion, 2);
    putLittleEndian(out, prefsKeyDerivationArgon2id13, 2);
    putLittleEndian(out, header.limits.passes, 4);
    putLittleEndian(out, header.limits.memoryKiB, 4);
    out.insert(out.end(), header.installSalt.begin(), header.installSalt.end());
    out.insert(out.end(), header.nonce.begin(), header.nonce.end());
    return out;
}

}  // namespace

ParsedPrefsHeader parsePrefsHeader(std::span<const std::uint8_t> file) {
    ParsedPrefsHeader parsed;
    ByteReader reader(file);
    std::span<const std::uint8_t> fileMagic = reader.take(magic.size());
    if (!reader.good() || !std::equal(magic.begin(), magic.end(), fileMagic.begin())) return parsed;
    parsed.version = static_cast<std::uint16_t>(reader.number(2));
    if (!reader.good()) return parsed;
    // Decided before the rest is read, so a file of another version is reported as such even if
    // its header has another layout or length.
    if (parsed.version != prefsFormatVersion) {
        parsed.status = PrefsHeaderStatus::unknownVersion;
        return parsed;
    }
    const std::uint64_t derivation = reader.number(2);
    parsed.header.limits.passes = static_cast<std::uint32_t>(reader.number(4));
    parsed.header.limits.memoryKiB = static_cast<std::uint32_t>(reader.number(4));
    std::span<const std::uint8_t> salt = reader.take(installSaltBytes);
    std::span<const std::uint8_t> nonce = reader.take(prefsNonceBytes);
    if (!reader.good() || file.size() < prefsHeaderBytes + tagBytes) return parsed;
    // The limits come from the file and no tag has been verified yet, so they are checked before a
    // caller can spend that much time or memory on a key.
    if (derivation != prefsKeyDerivationArgon2id13 || !keyDerivationLimitsAccepted(parsed.header.limits)) {
        parsed.status = PrefsHeaderStatus::badParameters;
        return parsed;
    }
    std::copy(salt.begin(), salt.end(), parsed.header.installSalt.begin());
    std::copy(nonce.begin(), nonce.end(), parsed.header.nonce.begin());
    parsed.status = PrefsHeaderStatus::ok;
    return parsed;
}

// An entry takes 4 bytes of key length, the key and 4 bytes of value: a single entry `vol` = -1
// makes 8 + 4 + 4 + 3 + 4 = 23 bytes, ending in FF FF FF FF.
std::vector<std::uint8_t> encodePrefsContents(const PrefsContents& contents) {
    std::vector<std::uint8_t> out;
    putLittleEndian(out, contents.generation, 8);
    putLittleEndian(out, contents.values.size(), 4);
    for (const auto& [key, value] : contents.values) {
        putLittleEndian(out, key.size(), 4);
        out.insert(out.end(), key.begin(), key.end());
        putLittleEndian(out, static_cast<std::uint32_t>(value), 4);
    }
    return out;
}

std::optional<PrefsContents> decodePrefsContents(std::span<const std::uint8_t> plaintext) {
    ByteReader reader(plaintext);
    PrefsContents contents;
    contents.generation = reader.number(8);
    const std::uint64_t count = reader.number(4);
    // `count` is not used to reserve memory; one larger than the data ends the loop at the first
    // failed read.
    for (std::uint64_t i = 0; i < count && reader.good(); ++i) {
        std::span<const std::uint8_t> keyBytes = reader.take(reader.number(4));
        const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(reader.number(4)));
        if (!reader.good()) break;
        std::string key(keyBytes.begin(), keyBytes.end());
        // Ascending order makes every key unique and the encoding of a map canonical.
        if (!contents.values.empty() && !(contents.values.rbegin()->first < key)) return std::nullopt;
        contents.values.emplace_hint(contents.values.end(), std::move(key), value);
    }
    // Bytes left after the last entry make the contents invalid, just as missing ones do.
    if (!reader.good() || !reader.atEnd()) return std::nullopt;
    return contents;
}

std::vector<std::uint8_t> sealPrefsFile(const KeyDerivationLimits& limits, const InstallSalt& installSalt,
                                        const PrefsContents& contents, const SecretKey& key) {
    PrefsHeader header{limits, installSalt, {}};
    // Each seal draws a new nonce, because using one twice with the same key would break the
    // encryption. At 24 bytes, random nonces practically never repeat.
    randombytes_buf(header.nonce.data(), header.nonce.size());
    std::vector<std::uint8_t> file = encodeHeader(header);
    const std::vector<std::uint8_t> plaintext = encodePrefsContents(contents);
    // Resized before pointers are taken: the header stays in front as the authenticated data and
    // the ciphertext is written behind it.
    file.resize(prefsHeaderBytes + plaintext.size() + tagBytes);
    unsigned long long sealedBytes = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(file.data() + prefsHeaderBytes, &sealedBytes, plaintext.data(),
                                               plaintext.size(), file.data(), prefsHeaderBytes, nullptr,
                                               header.nonce.data(), key.bytes());
    file.resize(prefsHeaderBytes + sealedBytes);
    return file;
}

std::optional<PrefsContents> openPrefsFile(std::span<const std::uint8_t> file, const SecretKey& key) {
    const ParsedPrefsHeader parsed = parsePrefsHeader(file);
    if (parsed.status != PrefsHeaderStatus::ok) return std::nullopt;
    std::span<const std::uint8_t> sealed = file.subspan(prefsHeaderBytes);
    constexpr std::size_t emptyContentsBytes = 8 + 4;
    // Even empty contents hold a generation and a count. The test also keeps the subtraction below
    // from wrapping.
    if (sealed.size() < emptyContentsBytes + tagBytes) return std::nullopt;
    std::vector<std::uint8_t> plaintext(sealed.size() - tagBytes);
    unsigned long long plainBytes = 0;
    // A wrong key and a changed byte in header or contents fail alike here, and nothing is decoded
    // until the tag has matched.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(plaintext.data(), &plainBytes, nullptr, sealed.data(),
                                                   sealed.size(), file.data(), prefsHeaderBytes,
                                                   parsed.header.nonce.data(), key.bytes()) != 0) {
        return std::nullopt;
    }
    plaintext.resize(plainBytes);
    return decodePrefsContents(plaintext);
}

}  // namespace cw
