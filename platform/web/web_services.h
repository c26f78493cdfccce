#pragma once
// The device services and the browser of the web build.
#include <filesystem>
#include <string>

#include "platform/browser.h"
#include "platform/device_desktop.h"
#include "platform/device_services.h"

namespace cw {

// A browser has no device identifier: the desktop's way without a machine id serves, a random one made
// on the first start and kept in the data folder, which the page keeps in IndexedDB with the saved
// game it unlocks. The screen stays on through the page's wake lock.
class WebDeviceServices final : public DeviceServices {
public:
    WebDeviceServices(const std::filesystem::path& dataFolder, const DeviceOverrides& overrides);

    std::string uniqueIdentifier() override { return kept_.uniqueIdentifier(); }
    // The override, else the page's pixels per inch: 160 CSS pixels an inch where the pointer is a finger
    // (phones and tablets), 96 elsewhere, times the device's pixel ratio.
    float screenDpi() override;
    void keepScreenAwake() override;
    // A page learns of a motion sensor only from its readings: true once the browser has sent one.
    bool hasTiltSensor() override;
    int dayOfYear() override { return kept_.dayOfYear(); }

private:
    DesktopDeviceServices kept_;
    DeviceOverrides overrides_;
};

// Web pages open in a new tab; a file the game hands out (the daily picture) goes to the browser's
// share sheet, or is offered as a download where there is none.
class WebBrowser final : public Browser {
protected:
    bool launch(const std::string& address) override;
    bool launchFile(const std::filesystem::path& file) override;
};

}  // namespace cw
