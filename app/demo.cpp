/*
 * Plays a list of mini games through the same buttons and stick values a player uses, as a state
 * machine that takes one step per update(). Each game goes from the menu through an optional level
 * pick to starting and playing, and finishGame() records it and returns to the menu. Waits between
 * games run on the clock's real time, while play is measured in game time. runDemo() alternates
 * update() with session frames and turns a signal or a timeout into the record's error.
 */
#include "app/demo.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "app/console_press.h"
#include "app/game_session.h"
#include "engine/widgets/text_label.h"
#include "game/menu.h"
#include "platform/ads_house.h"
#include "platform/termination_signals.h"

// The joystick's statics are the stick's input path; until that behaviour is built, the same
// deflection is given as the tilt that the motion step reads instead.
#if __has_include("swimmer/my_joystick.h")
#include "swimmer/my_joystick.h"
#define CORALWICK_HAS_JOYSTICK 1
#endif

namespace {

constexpr double settleSeconds = 0.5;  // on the main panel before the next choice
constexpr float stuckSpeed = 0.5f;     // units per second: not getting anywhere
constexpr double stuckSeconds = 1.0;
constexpr double unstickSeconds = 1.5;
const cw::Vec3 tankMiddle{0.0f, 16.0f, 0.0f};
constexpr const char* gameNames[] = {"swim", "bubbles", "glass", "piranha", "hoops", "gems"};

// Resident set size in KiB: the second field of /proc/self/statm, in pages.
long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long totalPages = 0, residentPages = 0;
    if (!(statm >> totalPages >> residentPages)) return 0;
    // Pages are converted to KiB: with 4096-byte pages, 2500 resident pages give 2500 x 4 = 10000.
    return residentPages * (sysconf(_SC_PAGESIZE) / 1024);
}

// Relies on the numbers from cleanGlass to hoopsGame being one unbroken range. It decides both
// whether the level picker is used and whether a level is printed.
bool gameHasLevels(int game) { return game >= menu::cleanGlass && game <= menu::hoopsGame; }

bool isWinningResult(int game, const std::string& text) {
    if (game == menu::gemsGame) return true;  // the gems game always runs to its time
    // rfind with position 0 can only match at the start, so these are prefix tests and whatever
    // follows the two losing phrases does not matter.
    return text.rfind("Out of time", 0) != 0 && text.rfind("Oh Dear", 0) != 0;
}

}  // namespace

// The target picker's seed is derived from the session's seed, so equal session seeds give the
// same random sequence for wandering.
Autopilot::Autopilot(GameSession& session, std::vector<int> games,
                     std::function<void(const DemoGameResult&)> onGame)
    : session_(session),
      games_(std::move(games)),
      onGame_(std::move(onGame)),
      targets_(session.seed() ^ 0x5eedc0de5eedc0deULL) {
    if (games_.empty()) games_ = {0, 1, 2, 3, 4, 5};
    phaseSince_ = now();
}

Autopilot::~Autopilot() { release(); }

double Autopilot::now() const { return session_.engine().clock().realTime(); }

void Autopilot::release() { steer(nullptr); }

// Null lets go: the stick becomes inactive and centred, or the tilt returns to level.
void Autopilot::steer(const Steering* s) {
#ifdef CORALWICK_HAS_JOYSTICK
    myJoystick::joyActive = s != nullptr;
    myJoystick::joyX = s ? s->steer : 0.0f;
    // Positive climb lowers the nose while positive joystick y raises it, hence the minus.
    myJoystick::joyY = s ? -s->climb : 0.0f;
#else
    // The motion step reads steer = a.x x 3 and climb = (a.y + 0.5) x 3.
    cw::Vec3 a = cw::Input::levelAcceleration;
    // Inverts the mapping above: a climb of 0.3 gives 0.1 - 0.5 = -0.4, which is read back as
    // (-0.4 + 0.5) x 3 = 0.3.
    if (s) a = {s->steer / 3.0f, s->climb / 3.0f - 0.5f, a.z};
    session_.engine().input().setAcceleration(a);
#endif
}

// Ends the run for good, since update() returns at once in the done phase. Games already recorded
// stay in the record.
void Autopilot::stop(std::string error) {
    release();
    record_.error = std::move(error);
    record_.completed = false;
    phase_ = Phase::done;
}

// Makes at most one phase change per call, so the session's frames between calls can react to a
// button press before the next phase looks at the result.
void Autopilot::update() {
    if (phase_ == Phase::done) return;
    const menu* controller = session_.controller();
    if (!controller) return stop("the scene has no game controller");
    const double waited = now() - phaseSince_;
    switch (phase_) {
    case Phase::toMenu: {
        if (session_.ads().interstitialState() == "showing")
            if (const std::string error = pressNamed(session_, "houseAdClose"); !error.empty())
                return stop("the full-screen advertisement: " + error);
        const bool onMenu = menu::gameState == menu::idle && controller->mainPanel &&
                            controller->mainPanel->activeInTree();
        // The wait restarts on every update that finds the menu hidden, so settleSeconds counts
        // unbroken time on the main panel.
        if (!onMenu)
            phaseSince_ = now();
        else if (waited >= settleSeconds)
            chooseGame();
        break;
    }
    case Phase::pickLevel: {
        // The picker's buttons are numbered 1 to 5: a lock value of 0 presses pickLevel1 and one
        // of 7 presses pickLevel5.
        const int open = std::clamp(menu::gameLock[static_cast<std::size_t>(current_.game)], 1, 5);
        if (const std::string error = pressNamed(session_, "pickLevel" + std::to_string(open));
            !error.empty())
            return stop("level picker: " + error);
        phase_ = Phase::starting;
        phaseSince_ = now();
        break;
    }
    case Phase::starting:
        if (menu::gameState == menu::playing) {
            current_.level = menu::level;
            // These are the baselines for play(): a speed of 0 means not measured yet, and -1
            // marks the two stuck times as unset. Leftovers from an earlier game would give a
            // false first speed.
            gameStart_ = lastUpdate_ = session_.engine().gameTime();
            lastPosition_ = menu::myShip ? menu::myShip->position() : cw::Vec3{0.0f};
            speed_ = 0.0f;
            slowSince_ = unstickUntil_ = -1.0;
            targets_.reset();
            phase_ = Phase::playing;
        } else if (waited > startTimeoutSeconds) {
            stop("game " + std::to_string(current_.game) + " did not start");
        }
        break;
    case Phase::playing: play(); break;
    case Phase::leaving:
        // The back key has been pressed; the game counts as ended only once the menu reports idle,
        // with the result text play() stored.
        if (menu::gameState == menu::idle) finishGame(current_.result, true);
        break;
    case Phase::done: break;
    }
}

void Autopilot::chooseGame() {
    if (next_ >= games_.size()) {
        release();
        record_.completed = true;
        phase_ = Phase::done;
        return;
    }
    // Clears the previous game's values, so a result never carries over an old level or text.
    current_ = {};
    current_.game = games_[next_];
    current_.coinsBefore = menu::coins;
    if (const std::string error =
            pressChild(session_, "content panel", static_cast<std::size_t>(current_.game));
        !error.empty())
        return stop("level chooser: " + error);
    // Both paths meet in the starting phase, where startTimeoutSeconds limits the wait for play to
    // begin.
    phase_ = gameHasLevels(current_.game) ? Phase::pickLevel : Phase::starting;
    phaseSince_ = now();
}

void Autopilot::play() {
    const double gameTime = session_.engine().gameTime();
    if (menu::gameState == menu::idle) {
        // The result step has run: its text is on screen now.
        return finishGame(menu::infoText ? menu::infoText->text() : std::string(), false);
    }
    const double played = gameTime - gameStart_;
    // Free swim is left after 20 seconds of game time and any other game after 300. The reason is
    // stored now because finishGame() later judges the result by it.
    const bool freeSwimOver = current_.game == menu::freeSwim && played >= freeSwimSeconds;
    if (freeSwimOver || played >= giveUpSeconds) {
        session_.engine().input().pressBack();
        current_.result = freeSwimOver ? "left by back" : "gave up";
        phase_ = Phase::leaving;
        release();
        return;
    }
    if (!menu::myShip) return;

    const cw::Vec3 position = menu::myShip->position();
    const double dt = gameTime - lastUpdate_;
    // Without a step in game time there is no speed to measure, and the division would be by zero.
    if (dt > 0.0) {
        const float measured = glm::length(position - lastPosition_) / static_cast<float>(dt);
        // The first measurement is taken whole, later ones are smoothed: at a speed of 10, a
        // reading of 20 gives 9 + 2 = 11.
        speed_ = speed_ == 0.0f ? measured : speed_ * 0.9f + measured * 0.1f;
        // The first second of play is exempt. If the swimmer is slow from 10.0 on, an update at
        // 11.1 sends it to the tank's middle until 12.6, and further slow updates extend that.
        if (menu::gameState == menu::playing && measured < stuckSpeed && played > stuckSeconds) {
            if (slowSince_ < 0.0) slowSince_ = gameTime;
            if (gameTime - slowSince_ > stuckSeconds) unstickUntil_ = gameTime + unstickSeconds;
        } else {
            slowSince_ = -1.0;
        }
    }
    // Called even while getting unstuck, so the picker's remembered positions stay one update old
    // and its velocities stay right.
    std::optional<cw::Vec3> target =
        targets_.pick(current_.game, session_.engine().scene(), position, speed_, dt);
    if (!target || gameTime < unstickUntil_) target = tankMiddle;
    lastUpdate_ = gameTime;
    lastPosition_ = position;
    const Steering s = steerToward(position, menu::myShip->forward(), *target, turningRadius(speed_));
    steer(&s);
}

void Autopilot::finishGame(std::string result, bool byBack) {
    release();
    current_.result = std::move(result);
    current_.coinsAfter = menu::coins;
    current_.gameSeconds = session_.engine().gameTime() - gameStart_;
    // After the back key only a free swim that ran its planned time is won; "gave up" never is.
    current_.won = byBack ? current_.game == menu::freeSwim && current_.result == "left by back"
                          : isWinningResult(current_.game, current_.result);
    current_.liveObjects = session_.engine().scene().objectCount();
    current_.residentKiB = residentKiB();
    // Makes room by dropping the oldest result, so the list never exceeds keptGames.
    if (record_.games.size() == DemoRecord::keptGames) record_.games.erase(record_.games.begin());
    record_.games.push_back(current_);
    if (onGame_) onGame_(current_);
    ++next_;
    phase_ = Phase::toMenu;
    phaseSince_ = now();
}

DemoRecord runDemo(GameSession& session, const std::vector<int>& games,
                   std::function<void(const DemoGameResult&)> onGame) {
    Autopilot pilot(session, games, std::move(onGame));
    // Every game ends by its rules or by the give-up time; this bounds a run whose game never starts.
    const double limit =
        (Autopilot::giveUpSeconds + 30.0) * static_cast<double>(std::max<std::size_t>(games.size(), 6));
    while (!pilot.done() && cw::terminationSignal() == 0) {
        pilot.update();
        // update() may have just ended the run, and then no further frame is played.
        if (pilot.done()) break;
        session.frame();
        // Up to six games, or an empty list, allow 330 x 6 = 1980 seconds; ten games allow 3300.
        if (session.engine().clock().realTime() > limit) break;
    }
    DemoRecord record = pilot.record();
    if (cw::terminationSignal() != 0)
        record.error = "ended by signal " + std::to_string(cw::terminationSignal());
    else if (!pilot.done())
        record.error = "the demo ran out of time";
    return record;
}

ConsoleJson demoResultJson(const DemoGameResult& r) {
    ConsoleJson j;
    j["game"] = r.game;
    j["name"] = r.game >= 0 && r.game < 6 ? gameNames[r.game] : "";
    j["level"] = gameHasLevels(r.game) ? ConsoleJson(r.level) : ConsoleJson(nullptr);
    j["result"] = r.result;
    j["coinsBefore"] = r.coinsBefore;
    j["coinsAfter"] = r.coinsAfter;
    // Rounds to hundredths: 12.3456 becomes 1235 / 100 = 12.35.
    j["gameSeconds"] = std::round(r.gameSeconds * 100.0) / 100.0;
    j["won"] = r.won;
    j["liveObjects"] = r.liveObjects;
    j["residentKiB"] = r.residentKiB;
    return j;
}
