/*
 * Compresses a picture to JPEG and expands JPEG to RGB through TurboJPEG. encodeJpeg checks the
 * picture before it starts the library, then copies the library's output into a vector; decodeJpeg
 * reads the header for the size it must allocate and decodes into that. They share no state: a
 * TurboJPEG handle lives for one call, and its unique_ptr destroys it on every return path.
 */
#include "platform/jpeg.h"

#include "engine/core/log.h"

#include <turbojpeg.h>

#include <limits>
#include <memory>
#include <string>

namespace cw {
namespace {

struct HandleCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

}  // namespace

std::vector<std::uint8_t> encodeJpeg(const ImageView& image, int quality) {
    if (image.width <= 0 || image.height <= 0 || (image.channels != 3 && image.channels != 4) ||
        quality < 1 || quality > 100) {
        logLine("JPEG", "cannot encode: size, channels or quality out of range");
        return {};
    }
    // Widened before multiplying: 40000 x 20000 x 4 is 3,200,000,000, more than a 32-bit int
    // holds.
    const auto expected = static_cast<unsigned long long>(image.width) *
                          static_cast<unsigned long long>(image.height) *
                          static_cast<unsigned long long>(image.channels);
    // The second test keeps the row length in bytes, width * channels, within the int passed to
    // tjCompress2.
    if (image.pixels.size() != expected || image.width > std::numeric_limits<int>::max() / image.channels) {
        logLine("JPEG", "cannot encode: the pixels do not match the picture's size");
        return {};
    }
    Handle encoder(tjInitCompress());
    if (!encoder) {
        logLine("JPEG", std::string("cannot start the encoder: ") + tjGetErrorStr2(nullptr));
        return {};
    }
    // A null buffer makes TurboJPEG allocate the output, which must then be released with tjFree.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const int pixelFormat = image.channels == 4 ? TJPF_RGBA : TJPF_RGB;
    const int failed = tjCompress2(encoder.get(), image.pixels.data(), image.width,
                                   image.width * image.channels, image.height, pixelFormat, &buffer, &size,
                                   TJSAMP_420, quality, TJFLAG_ACCURATEDCT);
    // Takes ownership before the result is examined, so the failure return frees the buffer too.
    std::unique_ptr<unsigned char, void (*)(unsigned char*)> owned(buffer, tjFree);
    if (failed != 0) {
        logLine("JPEG", std::string("encoding failed: ") + tjGetErrorStr2(encoder.get()));
        return {};
    }
    return {buffer, buffer + size};
}

std::optional<DecodedImage> decodeJpeg(std::span<const std::uint8_t> jpeg) {
    Handle decoder(tjInitDecompress());
    if (!decoder || jpeg.empty()) return std::nullopt;
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colorspace = 0;
    if (tjDecompressHeader3(decoder.get(), jpeg.data(), jpeg.size(), &width, &height, &subsampling,
                            &colorspace) != 0 ||
        width <= 0 || height <= 0) {
        return std::nullopt;
    }
    DecodedImage decoded{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 3)};
    if (tjDecompress2(decoder.get(), jpeg.data(), jpeg.size(), decoded.rgb.data(), width, width * 3,
                      height, TJPF_RGB, TJFLAG_ACCURATEDCT) != 0) {
        return std::nullopt;
    }
    return decoded;
}

}  // namespace cw
