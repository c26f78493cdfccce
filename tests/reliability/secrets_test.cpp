// The device identifier is the preferences store's password: after a whole headless session (a game
// played and paid out, the share, a restart, the log read back) it is found in no output and in no
// file of the data folder, except the fallback identifier file of a machine without a machine id.
#include <gtest/gtest.h>

#include <optional>

#include "game_process.h"
#include "app/game_session.h"
#include "platform/device_desktop.h"

namespace {

const std::string sessionScript =
    "frames 2\nstate\nprefs Coins\nclick-child \"content panel\" 1\nwait 15\nstate\nprefs Coins\n"
    "key back\nwait 1\nopened\nrestart\nframes 2\nprefs Coins\nlog\nquit\n";

// Every file under `folder` (but the fallback identifier file) whose bytes hold `secret`.
std::vector<std::string> filesHolding(const std::filesystem::path& folder, const std::string& secret) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        if (entry.path().filename() == cw::DesktopDeviceServices::fallbackFileName) continue;
        if (readWholeFile(entry.path()).find(secret) != std::string::npos)
            found.push_back(entry.path().filename().string());
    }
    return found;
}

TEST(Secrets, TheDeviceIdentifierIsInNoOutputAndNoDataFile) {
    for (const std::optional<std::string>& given : {std::optional<std::string>("id-given-7316"),
                                                     std::optional<std::string>()}) {
        SCOPED_TRACE(given ? "--device-id" : "the machine's identifier");
        TempFolder folder;
        const std::filesystem::path data = folder.path() / "data";
        std::vector<std::string> arguments{"--headless", "--seed", "8", "--verbose", "--data-dir", data.string()};
        if (given) arguments.insert(arguments.end(), {"--device-id", *given});
        const GameRun run = runGame(folder, arguments, sessionScript);
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        ASSERT_NE(run.out.find("\"log\""), std::string::npos) << run.out;

        // What the game used: the same services on the same folder find the same identifier.
        const std::string secret = given ? *given : cw::DesktopDeviceServices(data).uniqueIdentifier();
        ASSERT_GE(secret.size(), 8u);
        EXPECT_EQ(run.out.find(secret), std::string::npos) << run.out;
        EXPECT_EQ(run.err.find(secret), std::string::npos) << run.err;
        ASSERT_TRUE(std::filesystem::exists(data / prefsFileName)) << "the session saved nothing";
        EXPECT_EQ(filesHolding(data, secret), std::vector<std::string>{});
    }
}

}  // namespace
