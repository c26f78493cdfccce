#include "app/frame_fence.h"

namespace cw {

// In a browser the page's compositor holds back the next frame callback until the frame is shown, so
// no frame can queue behind another; WebGL 2 also allows no waiting on a fence.
FrameFence::~FrameFence() = default;

void FrameFence::beforeDrawing(long) {}

void FrameFence::endFrame() {}

}  // namespace cw
