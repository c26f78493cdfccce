#pragma once
// Back-pressure for the GL driver: a frame is not begun while the one before the last is still being
// drawn. A driver that queues work without waiting at the swap (Mesa's software rasteriser on an
// offscreen surface, where the swap shows nothing) would otherwise let a game loop that issues frames
// faster than they are drawn pile up every queued frame's commands, and memory and latency would grow
// without end.
// Heavy frames queue nothing: a software rasteriser keeps every queued triangle binned in main memory
// (llvmpipe about 350 bytes each), so two queued frames of a crowded tank cost a hundred megabytes
// more than one. After a frame of more than `heavyFrameTriangles`, the next one's drawing begins only
// once it is drawn; the game's own work for the next frame still runs beside it.
// Needs the GL context of the frames to be current for every call and the destructor.
#include <epoxy/gl.h>

namespace cw {

class FrameFence {
public:
    FrameFence() = default;
    ~FrameFence();
    FrameFence(const FrameFence&) = delete;
    FrameFence& operator=(const FrameFence&) = delete;

    static constexpr long heavyFrameTriangles = 100'000;

    // Call before a frame's drawing is issued, with the triangles the last frame drew: waits until
    // the last frame is finished when it was heavy.
    void beforeDrawing(long lastFrameTriangles);
    // Call once a frame's drawing is issued: waits until the frame before it is finished, then marks
    // the end of this one. So at most one frame is ever queued behind the one being drawn.
    void endFrame();

private:
    void waitForPrevious();

    GLsync previous_ = nullptr;
};

}  // namespace cw
