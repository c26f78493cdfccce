/*
 * Owns one GL buffer that write() refills from the start, so earlier contents are lost.
 */
#include "engine/render/stream_buffer.h"

#include <algorithm>
#include <bit>

namespace cw {

StreamBuffer::StreamBuffer() { glGenBuffers(1, &buffer_); }

StreamBuffer::~StreamBuffer() { glDeleteBuffers(1, &buffer_); }

bool StreamBuffer::write(const void* data, std::size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const bool grows = bytes > storage_;
    if (grows) {
        // A first write of 100 bytes allocates 4096, one of 5000 allocates 8192.
        storage_ = std::bit_ceil(std::max(bytes, smallestStorage));
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(storage_), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
    return grows;
}

}  // namespace cw
