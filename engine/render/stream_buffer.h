#pragma once
// A vertex buffer written anew every frame, or several times a frame. Its storage only grows, to the
// next power of two that holds what is written, and each write goes into it from the start: a driver
// gives a buffer new storage whenever glBufferData changes its size, and the instances', particles'
// and widgets' sizes change from one write to the next: each write would allocate a block of a
// new size and free the last one.
// Needs the renderer's GL context current for every call and for its destruction.
#include <cstddef>

#include <epoxy/gl.h>

namespace cw {

class StreamBuffer {
public:
    static constexpr std::size_t smallestStorage = 4096;

    StreamBuffer();
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    GLuint id() const { return buffer_; }
    // Binds the buffer to GL_ARRAY_BUFFER and writes `bytes` of `data` at its start. Returns whether
    // the storage had to grow for it.
    bool write(const void* data, std::size_t bytes);

private:
    GLuint buffer_ = 0;
    std::size_t storage_ = 0;
};

}  // namespace cw
