#pragma once
// The services of the system the game runs on, made by the build's own implementation: the desktop's
// (platform/system_services_desktop.cpp) or the browser's (platform/web/).
#include <filesystem>
#include <memory>

#include "platform/browser.h"
#include "platform/device_desktop.h"
#include "platform/device_services.h"

namespace cw {

// `dataFolder` exists (see openDataFolder); `overrides` are the command line's.
std::unique_ptr<DeviceServices> makeSystemDevice(const std::filesystem::path& dataFolder,
                                                 const DeviceOverrides& overrides);
// Opens web pages and the files the game hands out where the player sees them.
std::unique_ptr<Browser> makeSystemBrowser();
// How many worker threads the fixed steps share their side-by-side work over (Engine::workers): one
// fewer than the cores this process may run on (at most 7); none in a browser page.
int stepWorkerThreads();

}  // namespace cw
