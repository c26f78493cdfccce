#pragma once
// The autopilot: plays the mini games by itself as a player would. It presses the level chooser's
// entries (and for the games with levels the highest open level on the picker), steers the swimmer
// through the joystick's input toward what the game asks for, closes a full-screen advertisement
// when one shows, and leaves the free swim, which has no end, with the back key after a while.
//
// Autopilot::update runs once before every frame; it never advances time itself, so a window can run
// it as an attract mode between its own frames and take control back with release(). runDemo is the
// headless loop around it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/console_output.h"
#include "app/demo_steering.h"
#include "app/demo_targets.h"

class GameSession;

struct DemoGameResult {
    int game = 0;
    int level = 0;
    std::string result;  // the result text the game showed, or "left by back"
    int coinsBefore = 0;
    int coinsAfter = 0;
    double gameSeconds = 0.0;  // from the game's start to its result (or to the back key)
    bool won = false;  // games 1 to 4: the winning result; 5: the game ran to its end; 0: left as planned
    std::size_t liveObjects = 0;  // objects in the scene when the game ended (leaks show as growth)
    long residentKiB = 0;         // the process's resident memory then, from /proc/self/statm (0 if unread)
};

struct DemoRecord {
    // The latest finished games, at most keptGames of them (each is also heard through `onGame` as
    // it ends), so a run of any length stays bounded.
    std::vector<DemoGameResult> games;
    static constexpr std::size_t keptGames = 100;
    bool completed = false;  // every game was started and ended
    std::string error;       // why not, when not
};

class Autopilot {
public:
    static constexpr double freeSwimSeconds = 20.0;
    static constexpr double giveUpSeconds = 300.0;  // a game not over by then is left with back
    static constexpr double startTimeoutSeconds = 5.0;

    // `games`: game numbers 0..5 in play order; empty: all six.
    Autopilot(GameSession& session, std::vector<int> games,
              std::function<void(const DemoGameResult&)> onGame);
    ~Autopilot();

    void update();
    bool done() const { return phase_ == Phase::done; }
    const DemoRecord& record() const { return record_; }
    // Lets go of the stick and the tilt (control goes back to the player).
    void release();

private:
    enum class Phase { toMenu, pickLevel, starting, playing, leaving, done };

    void chooseGame();
    void play();
    void finishGame(std::string result, bool byBack);
    void stop(std::string error);
    void steer(const Steering* steering);
    double now() const;

    GameSession& session_;
    std::vector<int> games_;
    std::function<void(const DemoGameResult&)> onGame_;
    std::size_t next_ = 0;
    Phase phase_ = Phase::toMenu;
    DemoRecord record_;
    DemoGameResult current_;
    double phaseSince_ = 0.0;  // real time the phase began
    double gameStart_ = 0.0;   // game time of startGame
    double lastUpdate_ = 0.0;  // game time of the last update while playing
    cw::Vec3 lastPosition_{0.0f};
    float speed_ = 0.0f;       // measured swimming speed, units per second
    double slowSince_ = -1.0;  // game time the swimmer stopped moving (stuck on something)
    double unstickUntil_ = -1.0;
    TargetPicker targets_;
};

// Plays `games` headless until all are over or a termination signal arrives; `onGame` hears each
// finished game at once.
DemoRecord runDemo(GameSession& session, const std::vector<int>& games,
                   std::function<void(const DemoGameResult&)> onGame);

// One finished game as the demo prints it: {game, name, level, result, coinsBefore, coinsAfter,
// gameSeconds, won, liveObjects, residentKiB}.
ConsoleJson demoResultJson(const DemoGameResult& result);
