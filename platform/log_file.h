#pragma once
// The run's log in the data folder: `coralwick.log`, the run before's kept as `coralwick.log.1`.
// Open it only once the run holds the data folder (a second game refused on the same folder must not
// push the first one's log aside). While it is open, a crash line also goes into it (crash_report.h).
#include <filesystem>
#include <memory>
#include <string_view>

namespace cw {

class DataFolder;

class LogFile {
public:
    static constexpr const char* fileName = "coralwick.log";
    static constexpr const char* previousFileName = "coralwick.log.1";

    // Moves an earlier log to the previous run's name and starts an empty one (mode 0600; a symbolic
    // link in its place is refused). Returns nullptr, with one log line saying why, when it cannot.
    static std::unique_ptr<LogFile> open(const std::filesystem::path& dataFolder);
    // The same in the data folder held open (its files by name, so a folder moved later keeps the log).
    static std::unique_ptr<LogFile> open(const DataFolder& dataFolder);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Appends `line` and a line break; written through at once, so a crash loses nothing before it.
    void write(std::string_view line);
    const std::filesystem::path& path() const { return path_; }

private:
    LogFile(std::filesystem::path path, int fd);
    // `folder` is an open folder (or AT_FDCWD), `inside` the names' folder relative to it.
    static std::unique_ptr<LogFile> openIn(int folder, const std::filesystem::path& inside,
                                           const std::filesystem::path& shown);

    std::filesystem::path path_;
    int fd_;
};

}  // namespace cw
