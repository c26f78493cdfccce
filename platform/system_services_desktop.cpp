/*
 * Picks the desktop's implementations behind two factory functions, so that callers hold them only
 * through the DeviceServices and Browser interfaces.
 */
#include "platform/system_services.h"

namespace cw {

std::unique_ptr<DeviceServices> makeSystemDevice(const std::filesystem::path& dataFolder,
                                                 const DeviceOverrides& overrides) {
    return std::make_unique<DesktopDeviceServices>(dataFolder, overrides);
}

std::unique_ptr<Browser> makeSystemBrowser() { return std::make_unique<SdlBrowser>(); }

}  // namespace cw
