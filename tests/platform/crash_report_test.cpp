// The crash line: each way the game can die writes one line with the cause and a backtrace to standard
// error and the run's log file, and the process still ends the way it would have.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <stdexcept>
#include <thread>

#include "platform/crash_report.h"
#include "platform/log_file.h"
#include "test_support.h"

namespace cw::test {
namespace {

void writeThroughABadPointer() {
    // Read back from a volatile so that the compiler cannot see (and replace) the bad address.
    volatile std::uintptr_t address = 16;
    *reinterpret_cast<volatile int*>(address) = 1;
}

// On a thread of its own, as an asset maker's would be: nothing up its stack catches it.
void throwAndCatchNothing() {
    std::thread([] { throw std::runtime_error("the tank ran dry"); }).join();
}

struct CrashCase {
    const char* name;
    void (*crash)();
    int signal;         // the signal the process still ends by
    const char* cause;  // what the line says, as a regular expression
};

class CrashLine : public ::testing::TestWithParam<CrashCase> {};

TEST_P(CrashLine, GoesToStandardErrorAndTheLogFileAndTheProcessEndsAsBefore) {
    const CrashCase& c = GetParam();
    TempFolder folder;
    EXPECT_EXIT(
        {
            auto log = LogFile::open(folder.path());
            log->write("GAME: seed 3");
            installCrashReport();
            c.crash();
        },
        ::testing::KilledBySignal(c.signal), std::string("CRASH: ") + c.cause + "; backtrace: .*test_platform");

    const std::string written = readFile(folder.path() / LogFile::fileName);
    const std::size_t end = written.find('\n');
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(written.substr(0, end), "GAME: seed 3");
    const std::string crash = written.substr(end + 1);
    EXPECT_EQ(crash.find('\n'), crash.size() - 1) << "one line:\n" << crash;
    EXPECT_TRUE(std::regex_search(crash, std::regex(std::string("^CRASH: ") + c.cause))) << crash;
    EXPECT_NE(crash.find("test_platform"), std::string::npos) << "no frame of the crashed program:\n" << crash;
}

INSTANTIATE_TEST_SUITE_P(
    EachCause, CrashLine,
    ::testing::Values(CrashCase{"BadPointer", writeThroughABadPointer, SIGSEGV, "SIGSEGV \\(segmentation fault\\)"},
                      CrashCase{"Abort", [] { std::abort(); }, SIGABRT, "SIGABRT \\(aborted\\)"},
                      CrashCase{"UncaughtException", throwAndCatchNothing, SIGABRT,
                                "uncaught exception: the tank ran dry"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogFile, KeepsTheRunBeforeAndStartsEmpty) {
    TempFolder folder;
    LogFile::open(folder.path())->write("first run");
    LogFile::open(folder.path())->write("second run");
    LogFile::open(folder.path())->write("third run");
    EXPECT_EQ(readFile(folder.path() / LogFile::fileName), "third run\n");
    EXPECT_EQ(readFile(folder.path() / LogFile::previousFileName), "second run\n");
}

TEST(LogFile, RefusesALinkInItsPlace) {
    TempFolder folder;
    const auto target = folder.write("elsewhere.txt", "keep me");
    std::filesystem::create_symlink(target, folder.path() / LogFile::previousFileName);
    std::filesystem::create_symlink(target, folder.path() / LogFile::fileName);
    // The link is moved aside by name (never followed), then a real file takes its place.
    auto log = LogFile::open(folder.path());
    ASSERT_NE(log, nullptr);
    log->write("fresh");
    EXPECT_EQ(readFile(target), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(folder.path() / LogFile::fileName));
}

}  // namespace
}  // namespace cw::test
