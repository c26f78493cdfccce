// The daily share in the real game: the level chooser's share entry (game 7) through the controller's
// start request, the desktop Java bridge recording the send request, the JPEG on disk and the saved state
// as a new run reads it.
#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/build_variant.h"
#include "game/game_context.h"
#include "game/saved_keys.h"
#include "platform/java_bridge_desktop.h"
#include "platform/java_bridge_failing.h"
#include "platform/file_ops.h"
#include "platform/jpeg.h"
#include "platform/prefs_store.h"
#include "platform/settings.h"
#include "services_fixture.h"

namespace services::test {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;

constexpr const char* sharingText = "Sharing ... \n please wait \n";
constexpr const char* thanksText = "Thanks\n +100 coins\n";
constexpr const char* refusedText = "Already Shared Today, try tomorrow";
constexpr const char* failedText = "Sorry, failed to share";

// The coins of a new installation, and after one and two daily bonuses.
const int freshCoins = savedKeys::defaultCoins(menu::platformVersion);
const int oneBonus = freshCoins + 100;
const int twoBonuses = freshCoins + 200;

std::vector<std::uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ShareTest : public ServicesTest {
protected:
    // Presses the share entry as the level chooser does; the frame runs shareIt.
    void requestShare() {
        menu::whichGame = menu::shareEntry;
        menu::gameState = menu::startRequested;
        session().frame();
    }
    // A request and the frames up to and including the share it schedules.
    void share() {
        requestShare();
        runUntil([&] { return !controller().isCalling("actuallyDoshare"); }, 0.2);
    }
    // Lets the banner load, so its hiding and showing can be seen.
    void startWithBanner(int dayOfYear) {
        start(dayOfYear);
        session().runFor(2.5);
        ASSERT_EQ(banner(), seen("shown"));
    }
    // The banner as the player sees it: a variant without advertising never has one.
    static std::string seen(const char* state) {
        return advertisingActive(menu::platformVersion) ? state : "none";
    }
    fs::path sharedFile() const { return dataDir() / "coralwick.jpg"; }
};

TEST_F(ShareTest, FirstShareAfterInstallationSendsThePictureAndPaysOnce) {
    startWithBanner(45);
    std::vector<std::string> logged;
    cw::setLogObserver([&](const std::string& line) { logged.push_back(line); });

    requestShare();
    EXPECT_EQ(text("helpInfo"), sharingText);
    EXPECT_EQ(banner(), seen("shown")) << "the banner goes when the share itself runs";
    runUntil([&] { return !controller().isCalling("actuallyDoshare"); }, 0.2);
    cw::setLogObserver({});

    EXPECT_EQ(text("helpInfo"), thanksText);
    EXPECT_EQ(menu::coins, oneBonus);
    EXPECT_EQ(text("coins"), "Coins " + std::to_string(oneBonus));
    EXPECT_EQ(session().storedValue("Coins"), oneBonus);
    EXPECT_EQ(session().storedValue("shareDay"), 45) << "saved at once, not left for the next save";
    EXPECT_THAT(logged, Contains(HasSubstr("day of year 45")));

    const cw::ImageData& picture = *engine().resources().findImage("share");
    const auto decoded = cw::decodeJpeg(readBytes(sharedFile()));
    ASSERT_TRUE(decoded.has_value()) << "not a JPEG: " << sharedFile();
    ASSERT_EQ(decoded->width, picture.width);
    ASSERT_EQ(decoded->height, picture.height);
    // The colours survive the encoding (a wrong channel count or order would not).
    double difference = 0.0;
    const std::size_t pixels = std::size_t(picture.width) * picture.height;
    for (std::size_t i = 0; i < pixels; ++i)
        for (int c = 0; c < 3; ++c)
            difference += std::abs(int(decoded->rgb[i * 3 + c]) - int(picture.rgba[i * 4 + c]));
    EXPECT_LT(difference / (pixels * 3), 6.0);

    cw::StartedRequest expected;
    expected.action = "android.intent.action.SEND";
    expected.type = "image/jpeg";
    expected.flags = 1;  // FLAG_GRANT_READ_URI_PERMISSION
    const std::string authority = session().settings().fileProviderAuthority;
    expected.extras = {
        {"android.intent.extra.STREAM", "content://" + authority + "/files/coralwick.jpg"},
        {"android.intent.extra.TITLE", "Coralwick"},
        {"android.intent.extra.SUBJECT", "Zorevadodu"},
        {"android.intent.extra.TEXT", session().settings().storeLink}};
    expected.file = fs::canonical(sharedFile());
    EXPECT_THAT(session().bridge().started(), ElementsAre(expected));

    EXPECT_EQ(banner(), seen("hidden"));
    session().runFor(0.45);
    EXPECT_EQ(banner(), seen("hidden"));
    session().runFor(0.1);
    EXPECT_EQ(banner(), seen("shown")) << "0.5 s after the share";
    EXPECT_EQ(menu::whichGame, menu::shareEntry);
}

TEST_F(ShareTest, OncePerDayOfYearWithoutTheYear) {
    start(45);
    share();
    ASSERT_EQ(menu::coins, oneBonus);
    const auto firstPicture = readBytes(sharedFile());

    requestShare();
    EXPECT_EQ(text("helpInfo"), refusedText);
    EXPECT_FALSE(controller().isCalling("actuallyDoshare"));
    session().runFor(1.0);
    EXPECT_EQ(menu::coins, oneBonus);
    EXPECT_THAT(session().bridge().started(), SizeIs(1));

    start(45);  // a year later
    requestShare();
    EXPECT_EQ(text("helpInfo"), refusedText);
    session().runFor(1.0);
    EXPECT_EQ(menu::coins, oneBonus);
    EXPECT_TRUE(session().bridge().started().empty());

    start(46);
    share();
    EXPECT_EQ(text("helpInfo"), thanksText);
    EXPECT_EQ(menu::coins, twoBonuses);
    EXPECT_EQ(session().storedValue("Coins"), twoBonuses);
    EXPECT_EQ(session().storedValue("shareDay"), 46);
    EXPECT_THAT(session().bridge().started(), SizeIs(1));
    EXPECT_EQ(readBytes(sharedFile()), firstPicture) << "the same picture replaces the earlier file";
    EXPECT_FALSE(fs::exists(cw::temporaryPathFor(sharedFile())));
}

TEST_F(ShareTest, TwoRequestsWithinTheDelayGiveOneShare) {
    start(100);
    requestShare();
    requestShare();  // one frame (1/60 s) later, while the first is still pending
    EXPECT_TRUE(controller().isCalling("actuallyDoshare"));
    session().runFor(1.0);
    EXPECT_THAT(session().bridge().started(), SizeIs(1));
    EXPECT_EQ(menu::coins, oneBonus);
    EXPECT_EQ(session().storedValue("Coins"), oneBonus);
}

// A store whose saves fail (a disk the picture has just filled); reads and writes reach the real one.
class StoreThatCannotSave final : public cw::PreferencesStore {
public:
    explicit StoreThatCannotSave(cw::PreferencesStore& real) : real_(real) {}
    void open(std::string_view password, std::string_view salt) override { real_.open(password, salt); }
    int readInt(std::string_view key, int fallback) const override { return real_.readInt(key, fallback); }
    void writeInt(std::string_view key, int value) override { real_.writeInt(key, value); }
    bool save() override { return false; }

private:
    cw::PreferencesStore& real_;
};

TEST_F(ShareTest, ABonusThatCannotBeSavedIsNotPaidLeavesNothingBehindAndThePictureGoes) {
    start(100);
    const std::string coinLabel = text("coins");
    cw::PreferencesStore* real = gameContext().prefs;
    StoreThatCannotSave full(*real);
    gameContext().prefs = &full;
    share();
    gameContext().prefs = real;
    EXPECT_EQ(text("helpInfo"), failedText);
    EXPECT_EQ(menu::coins, freshCoins);
    EXPECT_EQ(text("coins"), coinLabel);
    EXPECT_FALSE(fs::exists(sharedFile())) << "the picture would keep the disk full";
    // The next save of any kind carries nothing of the failed share.
    controller().saveCoins();
    EXPECT_EQ(session().storedValue("Coins"), freshCoins);
    EXPECT_EQ(session().storedValue("shareDay").value_or(-1), -1);

    share();
    EXPECT_EQ(text("helpInfo"), thanksText);
    EXPECT_EQ(session().storedValue("Coins"), oneBonus);
    EXPECT_EQ(session().storedValue("shareDay"), 100);
}

// What breaks a share: the Android side, the data folder, or the picture itself.
enum class Fault { failingBridge, unwritableFolder, missingPicture };

class ShareFault : public ShareTest, public ::testing::WithParamInterface<Fault> {
protected:
    // Breaks what `fault` names in the running game; the returned call mends it.
    std::function<void()> inject(Fault fault) {
        GameContext& context = gameContext();
        switch (fault) {
        case Fault::failingBridge: {
            auto failing = std::make_shared<cw::FailingJavaBridge>();
            cw::JavaBridge* real = context.bridge;
            context.bridge = failing.get();
            return [real, failing] { gameContext().bridge = real; };
        }
        case Fault::unwritableFolder: {
            // A folder (not empty) where the picture goes cannot be replaced by it, whoever runs the test.
            const fs::path inTheWay = dataDir() / "coralwick.jpg";
            fs::create_directories(inTheWay / "full");
            return [inTheWay] { fs::remove_all(inTheWay); };
        }
        case Fault::missingPicture: {
            const cw::ImageData real = *engine().resources().findImage("share");
            engine().resources().addImage("share", cw::ImageData{});
            return [this, real] { engine().resources().addImage("share", real); };
        }
        }
        return [] {};
    }
};

TEST_P(ShareFault, FailsWithoutPayAndAllowsARetryTheSameDay) {
    startWithBanner(100);
    const std::string coinLabel = text("coins");
    const auto mend = inject(GetParam());

    share();
    EXPECT_EQ(text("helpInfo"), failedText);
    EXPECT_EQ(banner(), seen("shown")) << "at once after a failure";
    EXPECT_FALSE(controller().isCalling("showBanner"));
    EXPECT_EQ(menu::coins, freshCoins);
    EXPECT_EQ(text("coins"), coinLabel);
    EXPECT_EQ(session().storedValue("shareDay"), std::nullopt);
    EXPECT_TRUE(session().bridge().started().empty());

    mend();
    share();
    EXPECT_EQ(text("helpInfo"), thanksText);
    EXPECT_EQ(menu::coins, oneBonus);
    EXPECT_EQ(session().storedValue("shareDay"), 100);
    EXPECT_THAT(session().bridge().started(), SizeIs(1));
}

INSTANTIATE_TEST_SUITE_P(Faults, ShareFault,
                         ::testing::Values(Fault::failingBridge, Fault::unwritableFolder,
                                           Fault::missingPicture),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                             switch (info.param) {
                             case Fault::failingBridge: return "FailingBridge";
                             case Fault::unwritableFolder: return "UnwritableFolder";
                             case Fault::missingPicture: return "MissingPicture";
                             }
                             return "Unknown";
                         });

}  // namespace
}  // namespace services::test
