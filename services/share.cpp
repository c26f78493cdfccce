// The daily share: once per day of the year the promotional picture (the texture "share") is sent to
// another app through Android's send request, for a bonus of 100 coins.
//
// Only the day number is remembered ("shareDay"), not the year, so the same day of the next year is
// refused as well. "shareDay" is saved together with the bonus: were it left for the next save, a share
// followed by the app being killed would leave the day unstored and the bonus could be paid again.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/widgets/text_label.h"
#include "game/game_context.h"
#include "game/menu.h"
#include "game/saved_keys.h"
#include "game/saved_state.h"
#include "platform/device_services.h"
#include "platform/file_ops.h"
#include "platform/jpeg.h"
#include "platform/settings.h"
#include "services/share_request.h"

namespace {

constexpr int shareBonus = 100;
constexpr int jpegQuality = 75;
constexpr float shareDelaySeconds = 0.05f;
constexpr float bannerBackSeconds = 0.5f;
constexpr const char* pictureResource = "share";
constexpr const char* sharedFileName = "coralwick.jpg";

int today() {
    cw::DeviceServices* device = gameContext().device;
    return device ? device->dayOfYear() : savedKeys::defaultShareDay;
}

void setInfo(const char* text) {
    if (menu::infoText) menu::infoText->setText(text);
}

}  // namespace

void menu::shareIt() {
    if (savedState::read(savedKeys::shareDay, savedKeys::defaultShareDay) == today()) {
        setInfo(cw::playerText("Already Shared Today, try tomorrow"));
        return;
    }
    // A second start while the share is pending moves it on, so only one share runs.
    cancelCall("actuallyDoshare");
    setInfo(cw::playerText("Sharing ... \n please wait \n"));
    callLater("actuallyDoshare", shareDelaySeconds);
}

void menu::actuallyDoshare() {
    hideBanner();
    const GameContext& context = gameContext();

    // A picture that is missing or cannot be encoded fails the share like a failed write: nothing to
    // send, so no bonus, and the day stays open for a retry.
    std::vector<std::uint8_t> jpeg;
    const cw::ImageData* picture = engine().resources().findImage(pictureResource);
    if (picture && !picture->empty())
        jpeg = cw::encodeJpeg({picture->width, picture->height, 4, picture->rgba}, jpegQuality);
    // Written by name inside the data folder (context.files); the other app is handed its path.
    const std::filesystem::path path = context.dataDir / sharedFileName;

    auto failed = [this](const std::string& why) {
        cw::logLine("SHARE", "share failed: " + why);
        setInfo(cw::playerText("Sorry, failed to share"));
        showBanner();
    };
    try {
        if (jpeg.empty()) throw std::runtime_error("no picture \"share\" to send");
        if (!context.files || !cw::replaceFileAtomically(*context.files, sharedFileName, jpeg))
            throw std::runtime_error("could not write " + path.string());
        if (!context.bridge) throw std::runtime_error("no bridge to Android");
        const cw::Settings defaults;
        const cw::Settings& settings = context.settings ? *context.settings : defaults;
        cw::startShareRequest(*context.bridge, path, settings.storeLink, settings.fileProviderAuthority);
    } catch (const std::exception& e) {
        return failed(e.what());
    }

    // The bonus and the day are one save, and the bonus shows as paid only once that save is on the
    // disk. When it fails (the picture may have taken the disk's last space) nothing is paid, the day
    // stays open and the picture goes again, so that it does not keep every later save failing.
    const int day = today();
    const int coinsBefore = coins;
    const int dayBefore = savedState::read(savedKeys::shareDay, savedKeys::defaultShareDay);
    addCoins(shareBonus);
    if (!savedState::writeAndSave({{savedKeys::coins, coins}, {savedKeys::shareDay, day}})) {
        coins = coinsBefore;
        savedState::write({{savedKeys::coins, coinsBefore}, {savedKeys::shareDay, dayBefore}});
        context.files->remove(sharedFileName);
        return failed("the bonus could not be saved");
    }
    needToSaveCoins = false;
    cw::logLine("SHARE", "day of year " + std::to_string(day));
    if (coinsText) coinsText->setText(cw::Phrase("Coins {coins}").with("coins", coins));
    setInfo(cw::playerText("Thanks\n +100 coins\n"));
    callLater("showBanner", bannerBackSeconds);
}
