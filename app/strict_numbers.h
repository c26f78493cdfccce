#pragma once
// Whole-text number parsing for the command line and the console: the entire text must be the number
// (no blanks, no trailing characters), in decimal, within the type's range; floats must be finite.
#include <cstdint>
#include <optional>
#include <string_view>

std::optional<long long> parseWhole(std::string_view text);
std::optional<std::uint64_t> parseUnsigned(std::string_view text);
std::optional<double> parseReal(std::string_view text);
