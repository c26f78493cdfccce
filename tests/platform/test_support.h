#pragma once
// Helpers of the platform tests: a fresh temporary folder, the log lines written meanwhile, a file read
// whole.
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace cw::test {

inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace cw::test
