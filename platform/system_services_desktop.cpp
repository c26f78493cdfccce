#include "platform/system_services.h"

#include <sched.h>

#include <algorithm>

namespace cw {

std::unique_ptr<DeviceServices> makeSystemDevice(const std::filesystem::path& dataFolder,
                                                 const DeviceOverrides& overrides) {
    return std::make_unique<DesktopDeviceServices>(dataFolder, overrides);
}

std::unique_ptr<Browser> makeSystemBrowser() { return std::make_unique<SdlBrowser>(); }

int stepWorkerThreads() {
    // The cores the process may run on (taskset, a container's share), not all the machine has.
    cpu_set_t cores;
    CPU_ZERO(&cores);
    const int usable = sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 1;
    return std::clamp(usable - 1, 0, 7);
}

}  // namespace cw
