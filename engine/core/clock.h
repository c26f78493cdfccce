#pragma once
// Real time, game time and the time scale. Game time advances by real time x time scale, so a time
// scale of 0 freezes everything that runs on it (fixed steps, named calls, the game clock) while
// frames go on. Times are in seconds, kept as doubles so long runs do not drift.
namespace cw {

constexpr double fixedStepSeconds = 0.02;
// A frame never runs more fixed steps than this, so one stall cannot turn into a spiral of catch-up.
constexpr int maxFixedStepsPerFrame = 8;

class Clock {
public:
    // Starts a frame that covers `realSeconds` of real time.
    void beginFrame(double realSeconds);

    // True while a fixed step is due in this frame; each true answer consumes one step.
    bool takeFixedStep();

    double realTime() const { return realTime_; }
    double gameTime() const { return gameTime_; }
    double realDelta() const { return realDelta_; }
    // Game seconds covered by this frame (0 while paused).
    double frameDelta() const { return frameDelta_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    long long frameCount() const { return frames_; }
    long long fixedStepCount() const { return fixedSteps_; }

private:
    double realTime_ = 0.0;
    double gameTime_ = 0.0;
    double realDelta_ = 0.0;
    double frameDelta_ = 0.0;
    double fixedBacklog_ = 0.0;
    float timeScale_ = 1.0f;
    int stepsThisFrame_ = 0;
    long long frames_ = 0;
    long long fixedSteps_ = 0;
};

}  // namespace cw
