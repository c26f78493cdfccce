/*
 * Moves pictures between the framebuffer, memory and PNG files, all as tightly packed RGBA with
 * four bytes a pixel. The framebuffer read needs a current GL context, while the encoding, writing
 * and decoding work on the CPU through stb. Failures come back as an empty result or false, not as
 * an exception. The functions share no state, so a frame that was read can be encoded, written or
 * both.
 */
#include "engine/render/screenshot.h"

#include <epoxy/gl.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

#include "engine/core/log.h"

namespace cw {

ImageData readFramebuffer(int width, int height) {
    ImageData image;
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    image.rgba.resize(std::size_t(width) * std::size_t(height) * 4);
    // GL hands rows over from the bottom up, so they land here first and are turned over at the
    // end.
    std::vector<std::uint8_t> bottomUp(image.rgba.size());
    // A multisampled framebuffer is read through a plain one it is resolved into: Mesa's software GL
    // reads one sample of each pixel from a multisampled window, which would undo the smoothing.
    GLint sampleBuffers = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    GLint drawn = 0;
    GLuint resolved = 0, colour = 0;
    if (sampleBuffers > 0) {
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &drawn);
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glGenFramebuffers(1, &resolved);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        // A blit from a multisampled framebuffer resolves it, which GL allows only between
        // rectangles of equal size.
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved);
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (resolved) {
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(drawn));
        glDeleteFramebuffers(1, &resolved);
        glDeleteRenderbuffers(1, &colour);
    }
    const std::size_t row = std::size_t(width) * 4;
    // With height 3, output row 0 comes from row 2 read, row 1 from row 1 and row 2 from row 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(&image.rgba[std::size_t(y) * row], &bottomUp[std::size_t(height - 1 - y) * row], row);
    return image;
}

std::vector<std::uint8_t> encodePng(const ImageData& image) {
    std::vector<std::uint8_t> png;
    // stb is given only the sizes, so a buffer shorter than they promise would be read past its
    // end.
    if (image.empty() || image.rgba.size() < std::size_t(image.width) * std::size_t(image.height) * 4) return png;
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
    };
    // The last argument is the bytes from one row to the next; a failed encoding leaves no partial
    // bytes behind.
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4))
        png.clear();
    return png;
}

bool writePng(const ImageData& image, const std::filesystem::path& path) {
    if (image.empty() || image.rgba.size() < std::size_t(image.width) * std::size_t(image.height) * 4) {
        logLine("RENDER", "no picture to write to " + path.string());
        return false;
    }
    if (!stbi_write_png(path.string().c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        logLine("RENDER", "could not write " + path.string() + "; check that the folder exists and is writable");
        return false;
    }
    return true;
}

ImageData readPng(const std::filesystem::path& path) {
    ImageData image;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds; `channels` receives the file's own count
    // and is not used.
    stbi_uc* pixels = stbi_load(path.string().c_str(), &image.width, &image.height, &channels, 4);
    if (!pixels) return ImageData{};
    image.rgba.assign(pixels, pixels + std::size_t(image.width) * std::size_t(image.height) * 4);
    stbi_image_free(pixels);
    return image;
}

}  // namespace cw
