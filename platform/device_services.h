#pragma once
// What the game asks of the device: an identifier, the screen density, keeping the screen on and the
// local calendar day. The game holds a DeviceServices&; tests and the phone build hand in their own.
#include <string>

namespace cw {

class DeviceServices {
public:
    virtual ~DeviceServices() = default;

    // A stable identifier of this device for this app. It is the key of the player's encrypted store:
    // callers must never log, show or write it.
    virtual std::string uniqueIdentifier() = 0;
    // Screen density in dots per inch; 0 when the device does not report one.
    virtual float screenDpi() = 0;
    // Stops the screen from dimming or locking while the game runs.
    virtual void keepScreenAwake() = 0;
    // Today's day of the year in the local calendar, 1 (1 January) to 366.
    virtual int dayOfYear() = 0;
    // Whether the device has an accelerometer to steer by tilting; a device that does says so.
    virtual bool hasTiltSensor() { return false; }
};

}  // namespace cw
