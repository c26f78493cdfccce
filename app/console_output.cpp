/*
 * Masks secrets in text and JSON and routes the game's log. A LogCapture installs two callbacks:
 * the observer masks a line, then echoes, files and keeps it for take(); the quiet sink masks a
 * line and passes it to the file or a small backlog. One mutex guards the file and both line
 * lists.
 */
#include "app/console_output.h"

#include <cstdio>

#include "engine/core/log.h"
#include "platform/log_file.h"

void Redactor::addSecret(const std::string& secret) {
    if (secret.size() < shortestSecret) return;
    for (const std::string& known : secrets_)
        if (known == secret) return;
    secrets_.push_back(secret);
}

std::string Redactor::apply(std::string text) const {
    for (const std::string& secret : secrets_) {
        // The search resumes behind the inserted mask, so a secret that is itself part of the mask
        // cannot loop for ever: with "device" found at 2, the next search starts at 2 + 11 = 13.
        for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at)) {
            text.replace(at, secret.size(), mask);
            at += std::char_traits<char>::length(mask);
        }
    }
    return text;
}

void Redactor::apply(ConsoleJson& value) const {
    if (secrets_.empty()) return;
    if (value.is_string()) {
        value = apply(value.get<std::string>());
    } else if (value.is_array()) {
        for (ConsoleJson& element : value) apply(element);
    } else if (value.is_object()) {
        // Keys cannot be renamed in place, so the object is rebuilt, in the same order.
        ConsoleJson masked = ConsoleJson::object();
        for (auto& [key, element] : value.items()) {
            ConsoleJson copy = element;
            apply(copy);
            masked[apply(key)] = std::move(copy);
        }
        value = std::move(masked);
    }
}

std::string jsonLine(const ConsoleJson& value) {
    return value.dump(-1, ' ', false, ConsoleJson::error_handler_t::replace);
}

LogCapture::LogCapture(const Redactor& redactor, bool toStderr) : redactor_(redactor), toStderr_(toStderr) {
    cw::setLogToStderr(false);
    cw::setLogObserver([this](const std::string& line) {
        const std::string masked = redactor_.apply(line);
        std::lock_guard<std::mutex> lock(mutex_);
        if (toStderr_) {
            std::fprintf(stderr, "%s\n", masked.c_str());
            std::fflush(stderr);
        }
        if (file_) file_->write(masked);
        lines_.push_back(masked);
    });
    cw::setQuietLogSink([this](const std::string& line) {
        const std::string masked = redactor_.apply(line);
        std::lock_guard<std::mutex> lock(mutex_);
        // Without a file the first 100 quiet lines wait for keepIn(); later ones are dropped.
        if (file_)
            file_->write(masked);
        else if (quietBeforeFile_.size() < quietKeptBeforeFile)
            quietBeforeFile_.push_back(masked);
    });
}

LogCapture::~LogCapture() {
    cw::setQuietLogSink({});
    cw::setLogObserver({});
    cw::setLogToStderr(true);
}

void LogCapture::keepIn(std::unique_ptr<cw::LogFile> file) {
    if (!file) return;
    std::lock_guard<std::mutex> lock(mutex_);
    // The backlog is written under the lock before the file is installed, so no new line gets
    // ahead of it. lines_ stays filled for take().
    for (const std::string& line : lines_) file->write(line);
    for (const std::string& line : quietBeforeFile_) file->write(line);
    quietBeforeFile_.clear();
    file_ = std::move(file);
}

std::vector<std::string> LogCapture::take() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> taken;
    taken.swap(lines_);
    return taken;
}
