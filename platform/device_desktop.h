#pragma once
// Device services of the desktop build, on SDL and the local clock.
#include "platform/device_services.h"

#include <filesystem>
#include <optional>
#include <string>

namespace cw {

// Values given on the command line that replace what the machine reports.
struct DeviceOverrides {
    std::optional<std::string> deviceId;  // --device-id TEXT (non-empty)
    std::optional<float> dpi;             // --dpi N (0 or more)
    std::optional<int> dayOfYear;         // --day-of-year N (1..366)
};

class DesktopDeviceServices final : public DeviceServices {
public:
    // `dataFolder` must exist (see openDataFolder); it keeps the identifier of a machine without a
    // machine id. Overrides out of range are dropped with a log line.
    explicit DesktopDeviceServices(std::filesystem::path dataFolder, DeviceOverrides overrides = {},
                                   std::filesystem::path machineIdFile = "/etc/machine-id");

    // The override, else a keyed hash of the machine id (the machine id itself stays private to the
    // system), else a random identifier made once and kept in <dataFolder>/device_id (mode 0600).
    // 32 lower-case hex digits unless overridden. Computed on the first call, then cached.
    std::string uniqueIdentifier() override;
    // The override, else SDL's diagonal DPI of the first display, else 0 (SDL reports none, e.g. when
    // video is not initialised or the offscreen driver runs).
    float screenDpi() override;
    void keepScreenAwake() override;
    int dayOfYear() override;
    // Whether SDL finds an accelerometer (a laptop or tablet that has one); asked once, then cached.
    bool hasTiltSensor() override;

    static constexpr const char* fallbackFileName = "device_id";

private:
    std::string identifierFromMachineId() const;
    std::string identifierFromDataFolder() const;

    std::filesystem::path dataFolder_;
    DeviceOverrides overrides_;
    std::filesystem::path machineIdFile_;
    std::optional<std::string> identifier_;
    std::optional<bool> tiltSensor_;
};

}  // namespace cw
