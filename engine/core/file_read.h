#pragma once
// Reading a whole file that the game was handed (a content file, a setting, the saved state, a font)
// without trusting it: only a regular file is read, a FIFO or device never blocks the game or streams
// without end, and nothing larger than the caller's bound is taken into memory.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cw {

// A font file larger than this is refused (the largest fonts a system ships are a few tens of MB).
inline constexpr std::size_t maxFontFileBytes = 64u << 20;

// The whole content of the regular file at `path` (a symbolic link is followed), or nothing when it is
// missing, unreadable, not a regular file or larger than `maxBytes`; then `problem`, when given, says
// which in a few words ("is not a regular file", "is larger than 1048576 bytes", the system's error),
// and errno is left set.
std::optional<std::vector<std::uint8_t>> readRegularFile(const std::filesystem::path& path,
                                                         std::size_t maxBytes,
                                                         std::string* problem = nullptr);
// The same, with a relative `path` taken inside the open folder `folder` (AT_FDCWD: the working folder).
std::optional<std::vector<std::uint8_t>> readRegularFileAt(int folder, const std::filesystem::path& path,
                                                           std::size_t maxBytes, std::string* problem = nullptr);

}  // namespace cw
