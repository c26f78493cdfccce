#include "app/frame_fence.h"

namespace cw {
namespace {
// A frame that takes longer than this is left unfinished rather than stalling the loop for good
// (a lost context never signals).
constexpr GLuint64 longestWaitNanoseconds = 2'000'000'000;
}  // namespace

FrameFence::~FrameFence() {
    if (previous_) glDeleteSync(previous_);
}

void FrameFence::waitForPrevious() {
    if (!previous_) return;
    glClientWaitSync(previous_, GL_SYNC_FLUSH_COMMANDS_BIT, longestWaitNanoseconds);
    glDeleteSync(previous_);
    previous_ = nullptr;
}

void FrameFence::beforeDrawing(long lastFrameTriangles) {
    if (lastFrameTriangles > heavyFrameTriangles) waitForPrevious();
}

void FrameFence::endFrame() {
    waitForPrevious();
    previous_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

}  // namespace cw
