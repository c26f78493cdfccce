/*
 * Answers what the game asks about its device: an identifier, the screen density, a tilt sensor
 * and the day of the year. The constructor drops unusable overrides, so the methods return a
 * remaining one without checking it again. Without an override the identifier is a keyed hash of
 * the machine id file or, failing that, a random value kept in the data folder. The identifier and
 * the sensor answer are cached at first use, while density and date are looked up at each call.
 */
#include "platform/device_desktop.h"

#include "engine/core/file_read.h"
#include "engine/core/log.h"

#include <SDL.h>
#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cctype>
#include <ctime>

namespace cw {
namespace {

namespace fs = std::filesystem;

// Gives 32 hex digits. Another length would change the identifier of each machine and make
// isIdentifier() reject the files already kept.
constexpr std::size_t identifierBytes = 16;
// Application key of the machine-id hash, so no other program can link this identifier to the machine.
constexpr std::string_view machineIdKey = "Coralwick device identifier key";

std::string toHex(const unsigned char* bytes, std::size_t count) {
    // One character more than the digits, because sodium_bin2hex also writes a terminating zero,
    // which pop_back() then removes.
    std::string hex(count * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, count);
    hex.pop_back();
    return hex;
}

bool isIdentifier(const std::string& text) {
    return text.size() == identifierBytes * 2 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// Never blocks on a FIFO and never reads more than an identifier file can hold.
std::string readTrimmed(const fs::path& file) {
    constexpr std::size_t maxIdentifierFileBytes = 4096;
    const std::optional<std::vector<std::uint8_t>> bytes = readRegularFile(file, maxIdentifierFileBytes);
    // An unreadable file gives the same empty text as a blank one, and the callers take both as no
    // identifier.
    if (!bytes) return {};
    std::string text(bytes->begin(), bytes->end());
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    // The end is trimmed first: " ab\n" becomes " ab", then "ab". Text of only white space ends up
    // empty.
    text.erase(std::find_if_not(text.rbegin(), text.rend(), isSpace).base(), text.end());
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), isSpace));
    return text;
}

bool syncAndClose(int fd) {
    const bool synced = ::fsync(fd) == 0;
    // close() stands on the left so that it runs even when the sync failed.
    return (::close(fd) == 0) && synced;
}

// Creates `file` readable by its owner only and makes its content durable before the identifier is used
// as the store's key. Created, never replaced: a damaged file is removed first.
bool writePrivateFile(const fs::path& file, const std::string& text) {
    std::error_code ec;
    // The result is not checked: if something is still there, O_EXCL makes the open below fail.
    fs::remove(file, ec);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        // An interrupted write is retried, and a partial one continues from `written`.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        written += std::size_t(n);
    }
    if (!syncAndClose(fd)) return false;
    // Syncing the file does not by itself make its directory entry durable, so the folder is
    // synced too.
    const int folder = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return folder >= 0 && syncAndClose(folder);
}

}  // namespace

DesktopDeviceServices::DesktopDeviceServices(fs::path dataFolder, DeviceOverrides overrides,
                                             fs::path machineIdFile)
    : dataFolder_(std::move(dataFolder)), overrides_(std::move(overrides)),
      machineIdFile_(std::move(machineIdFile)) {
    // Comes before any hashing or random bytes, which need the library initialised.
    if (sodium_init() < 0) logLine("DEVICE", "libsodium failed to start");
    if (overrides_.deviceId && overrides_.deviceId->empty()) {
        logLine("DEVICE", "--device-id is empty; using this machine's identifier");
        overrides_.deviceId.reset();
    }
    // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
    if (overrides_.dpi && !(*overrides_.dpi >= 0.0f && *overrides_.dpi < 100000.0f)) {
        logLine("DEVICE", "--dpi must be a number of 0 or more; using the display's value");
        overrides_.dpi.reset();
    }
    if (overrides_.dayOfYear && (*overrides_.dayOfYear < 1 || *overrides_.dayOfYear > 366)) {
        logLine("DEVICE", "--day-of-year must be 1 to 366; using today's date");
        overrides_.dayOfYear.reset();
    }
}

std::string DesktopDeviceServices::uniqueIdentifier() {
    // Decided once per object, so the identifier stays the same for the run even if it could not
    // be written to disk.
    if (!identifier_) {
        if (overrides_.deviceId) {
            identifier_ = *overrides_.deviceId;
        } else {
            std::string fromMachine = identifierFromMachineId();
            // The data folder is consulted only when the machine id gives nothing, so otherwise no
            // fallback file is created.
            identifier_ = fromMachine.empty() ? identifierFromDataFolder() : std::move(fromMachine);
        }
    }
    return *identifier_;
}

std::string DesktopDeviceServices::identifierFromMachineId() const {
    const std::string machineId = readTrimmed(machineIdFile_);
    if (machineId.empty()) return {};
    std::array<unsigned char, identifierBytes> hash{};
    // The text was trimmed beforehand, so a line break at the end of the file does not alter the
    // hash.
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(machineId.data()),
                       machineId.size(), reinterpret_cast<const unsigned char*>(machineIdKey.data()),
                       machineIdKey.size());
    return toHex(hash.data(), hash.size());
}

std::string DesktopDeviceServices::identifierFromDataFolder() const {
    const fs::path file = dataFolder_ / fallbackFileName;
    std::error_code ec;
    if (fs::exists(file, ec)) {
        std::string kept = readTrimmed(file);
        // Anything but exactly 32 hex digits counts as damaged and is replaced below, which yields
        // a different identifier.
        if (isIdentifier(kept)) return kept;
        logLine("DEVICE", "the kept device identifier in " + file.string() + " is damaged; making a new one");
    }
    std::array<unsigned char, identifierBytes> random{};
    randombytes_buf(random.data(), random.size());
    std::string made = toHex(random.data(), random.size());
    if (!writePrivateFile(file, made + "\n")) {
        logLine("DEVICE", "cannot keep the device identifier in " + file.string() +
                              "; the saved game will not open on the next run");
    }
    return made;
}

float DesktopDeviceServices::screenDpi() {
    if (overrides_.dpi) return *overrides_.dpi;
    float diagonal = 0.0f;
    // 0 stands for an unknown density, whether the query fails or reports nothing positive.
    if (SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) != 0 || !(diagonal > 0.0f)) return 0.0f;
    return diagonal;
}

void DesktopDeviceServices::keepScreenAwake() { SDL_DisableScreenSaver(); }

bool DesktopDeviceServices::hasTiltSensor() {
    if (tiltSensor_) return *tiltSensor_;
    // Set before probing, so a failed start of the sensor subsystem is remembered as no sensor and
    // not tried again.
    tiltSensor_ = false;
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return false;
    for (int i = 0; i < SDL_NumSensors(); ++i)
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) tiltSensor_ = true;
    SDL_QuitSubSystem(SDL_INIT_SENSOR);
    return *tiltSensor_;
}

int DesktopDeviceServices::dayOfYear() {
    if (overrides_.dayOfYear) return *overrides_.dayOfYear;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_yday counts from 0: 1 January gives 1, and 31 December gives 365, or 366 in a leap year.
    return local.tm_yday + 1;
}

}  // namespace cw
