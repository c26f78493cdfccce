#pragma once
// Back-pressure for the GL driver: a frame is not begun while the one before the last is still being
// drawn. A driver that queues work without waiting at the swap (Mesa's software rasteriser on an
// offscreen surface, where the swap shows nothing) would otherwise let a game loop that issues frames
// faster than they are drawn pile up every queued frame's commands, and memory and latency would grow
// without end. Needs the GL context of the frames to be current for every call and the destructor.
#include <epoxy/gl.h>

namespace cw {

class FrameFence {
public:
    FrameFence() = default;
    ~FrameFence();
    FrameFence(const FrameFence&) = delete;
    FrameFence& operator=(const FrameFence&) = delete;

    // Call once a frame's drawing is issued: waits until the frame before it is finished, then marks
    // the end of this one. So at most one frame is ever queued behind the one being drawn.
    void endFrame();

private:
    GLsync previous_ = nullptr;
};

}  // namespace cw
