#include "app/strict_numbers.h"

#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>

namespace {
template <class T>
std::optional<T> parseAll(std::string_view text) {
    T value{};
    if (text.empty() || text.front() == '+') return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}
}  // namespace

std::optional<long long> parseWhole(std::string_view text) { return parseAll<long long>(text); }

std::optional<std::uint64_t> parseUnsigned(std::string_view text) {
    if (!text.empty() && text.front() == '-') return std::nullopt;
    return parseAll<std::uint64_t>(text);
}

std::optional<double> parseReal(std::string_view text) {
    // Read as from_chars reads a double (which the web toolchain's C++ library lacks): the whole text,
    // in the C locale, without blanks, a plus sign or hexadecimal.
    if (text.empty() || text.front() == '+') return std::nullopt;
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    double value = 0.0;
    in >> std::noskipws >> value;
    if (in.fail() || in.peek() != std::char_traits<char>::eof() || !std::isfinite(value)) return std::nullopt;
    return value;
}
