/*
 * Implements the device services and the browser on top of the page functions in cw::web, and
 * supplies the factories that system_services.h declares. What a page cannot tell goes to the
 * wrapped desktop services.
 */
#include "platform/web/web_services.h"

#include "engine/core/log.h"
#include "platform/system_services.h"
#include "platform/web/web_page.h"

namespace cw {
namespace {

// No file of the browser's own system can name this device.
constexpr const char* noMachineId = "/nonexistent/machine-id";

// "picture.jpeg" gives image/jpeg; an extension not listed, or none, gives the general type for
// raw bytes.
std::string mediaType(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    if (extension == ".jpg" || extension == ".jpeg") return "image/jpeg";
    if (extension == ".png") return "image/png";
    return "application/octet-stream";
}

}  // namespace

WebDeviceServices::WebDeviceServices(const std::filesystem::path& dataFolder, const DeviceOverrides& overrides)
    : kept_(dataFolder, overrides, noMachineId), overrides_(overrides) {}

// A dpi set on the command line wins; only without one is the page asked.
float WebDeviceServices::screenDpi() { return overrides_.dpi ? kept_.screenDpi() : web::screenDpi(); }

void WebDeviceServices::keepScreenAwake() { web::requestWakeLock(); }

// Asked anew on each call, so the answer can turn from false to true during a run.
bool WebDeviceServices::hasTiltSensor() { return web::deviceMotion().has_value(); }

// True means only that the page was asked; whether a tab really opened is not reported back.
bool WebBrowser::launch(const std::string& address) {
    web::openInNewTab(address);
    return true;
}

// Leaves offerFile's `share` at its default of true, so the share sheet is tried before a
// download.
bool WebBrowser::launchFile(const std::filesystem::path& file) {
    if (web::offerFile(file, mediaType(file))) return true;
    logLine("BROWSER", "the page could not read " + file.string() + " to offer it");
    return false;
}

std::unique_ptr<DeviceServices> makeSystemDevice(const std::filesystem::path& dataFolder,
                                                 const DeviceOverrides& overrides) {
    return std::make_unique<WebDeviceServices>(dataFolder, overrides);
}

std::unique_ptr<Browser> makeSystemBrowser() { return std::make_unique<WebBrowser>(); }

int stepWorkerThreads() { return 0; }  // the page's threads are the browser's to share out

}  // namespace cw
