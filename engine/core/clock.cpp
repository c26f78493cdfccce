#include "engine/core/clock.h"

namespace cw {

void Clock::beginFrame(double realSeconds) {
    if (realSeconds < 0.0) realSeconds = 0.0;
    realDelta_ = realSeconds;
    realTime_ += realSeconds;
    frameDelta_ = realSeconds * timeScale_;
    gameTime_ += frameDelta_;
    fixedBacklog_ += frameDelta_;
    stepsThisFrame_ = 0;
    ++frames_;
}

bool Clock::takeFixedStep() {
    // A hair of tolerance so 0.02 s worth of 1/60 s frames counts as due despite rounding.
    constexpr double tolerance = 1e-9;
    if (fixedBacklog_ + tolerance < fixedStepSeconds) return false;
    if (stepsThisFrame_ >= maxFixedStepsPerFrame) {
        fixedBacklog_ = 0.0;
        return false;
    }
    fixedBacklog_ -= fixedStepSeconds;
    if (fixedBacklog_ < 0.0) fixedBacklog_ = 0.0;
    ++stepsThisFrame_;
    ++fixedSteps_;
    return true;
}

}  // namespace cw
