#pragma once
// A console on a real headless game in this process: a GameSession on a scratch data folder, driven
// line by line through the ConsoleRunner, every printed line kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/console_runner.h"
#include "app/game_session.h"
#include "temp_folder.h"

class ConsoleSession : public ::testing::Test {
protected:
    ConsoleSession()
        : log_(redactor_, false), session_(options()),
          runner_(session_, log_, redactor_, [this](const std::string& line) { output_.push_back(line); }) {}

    // Seed 3 at 160 dpi: a dp is a pixel, so the full-width banner is 1280 x 90.
    SessionOptions options() {
        SessionOptions o;
        o.seed = 3;
        o.dataDir = data_.path();
        o.dpi = 160.0f;
        return o;
    }
    // Runs one line; returns what it printed.
    std::vector<std::string> runLine(const std::string& line) {
        const std::size_t before = output_.size();
        runner_.runLine(line);
        return {output_.begin() + std::ptrdiff_t(before), output_.end()};
    }
    // Runs lines of which none may fail.
    void run(const std::vector<std::string>& lines) {
        for (const std::string& line : lines)
            for (const std::string& printed : runLine(line))
                ASSERT_EQ(printed.find("\"error\""), std::string::npos) << line << ": " << printed;
    }

    TempFolder data_;
    Redactor redactor_;
    LogCapture log_;
    GameSession session_;
    std::vector<std::string> output_;
    ConsoleRunner runner_;
};
