/*
 * Carries out parsed console commands on a game session and reports through one sink. runLine()
 * parses a line and hands a command to run(), which dispatches on its kind; handlers act on the
 * session's engine, scene and input, or build a JSON answer. Answers and errors leave through
 * print(), which masks them first, and fail() also sets the flag behind anyFailed(). Input
 * commands such as key only queue or set input, so a later frame has to run before the game
 * reacts, whereas tap runs its own frame.
 */
#include "app/console_runner.h"

#include <stdexcept>

#include "app/console_press.h"
#include "app/console_screenshot.h"
#include "app/game_session.h"
#include "app/object_json.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_backend.h"
#include "engine/widgets/button.h"
#include "engine/widgets/ui_system.h"
#include "platform/ads_house.h"
#include "platform/browser.h"
#include "platform/java_bridge_desktop.h"

namespace {
std::string quoted(const std::string& name) { return "'" + name + "'"; }
}  // namespace

ConsoleRunner::ConsoleRunner(GameSession& session, LogCapture& log, const Redactor& redactor, LineSink out)
    : session_(session), log_(log), redactor_(redactor), out_(std::move(out)) {}

ConsoleRunner::~ConsoleRunner() = default;

// Takes the value by copy because masking rewrites it in place. Masking comes before serialising,
// so secrets are matched against the plain strings and not against text with JSON escapes in it.
void ConsoleRunner::print(ConsoleJson value) {
    redactor_.apply(value);
    out_(jsonLine(value));
}

void ConsoleRunner::fail(const std::string& word, const std::string& reason) {
    failed_ = true;
    print({{"error", word + ": " + reason}});
}

// Quitting is only a flag: run() returns normally after `quit`, and the caller has to ask here
// between lines and stop feeding them.
bool ConsoleRunner::quitRequested() const { return quit_ || session_.quitAsked(); }

void ConsoleRunner::runLine(std::string_view line) {
    const ParsedCommand parsed = parseCommand(line);
    switch (parsed.outcome) {
    case ParsedCommand::Outcome::skip: return;
    case ParsedCommand::Outcome::error:
        // The parser's message already begins with the command word, so it is printed as it is;
        // fail() would put a second prefix in front.
        failed_ = true;
        print({{"error", parsed.error}});
        return;
    case ParsedCommand::Outcome::command: run(parsed.command); return;
    }
}

void ConsoleRunner::run(const Command& c) {
    cw::Engine& engine = session_.engine();
    switch (c.kind) {
    // The cast narrows a long long. maxFramesPerCommand is 10,000,000, well within a 32-bit int,
    // so a count kept to that limit comes through unchanged.
    case CommandKind::frames: session_.frames(static_cast<int>(c.number)); break;
    case CommandKind::wait: session_.runFor(c.seconds); break;
    case CommandKind::click: click(c); break;
    case CommandKind::clickChild: clickChild(c); break;
    case CommandKind::pointer: pointer(c); break;
    case CommandKind::tap: tap(c); break;
    case CommandKind::key:
        // The two are independent and one key may do both: escape presses back and also queues the
        // cancel navigation, while an arrow key queues navigation alone.
        if (c.back) engine.input().pressBack();
        if (c.navigation) engine.input().queueNavigation(*c.navigation);
        break;
    case CommandKind::tilt: engine.input().setAcceleration(c.vector); break;
    case CommandKind::move: move(c); break;
    case CommandKind::get: get(c); break;
    case CommandKind::getChild: getChild(c); break;
    case CommandKind::count:
        print({{"tag", c.name}, {"count", engine.scene().findAllByTag(c.name).size()}});
        break;
    case CommandKind::tagged: tagged(c); break;
    case CommandKind::state: state(c); break;
    case CommandKind::prefs: prefs(c); break;
    case CommandKind::sounds: sounds(c); break;
    // take() empties the kept lines, so a second `log` prints just what was logged in between, and
    // an empty array if that was nothing.
    case CommandKind::log: print({{"log", log_.take()}}); break;
    case CommandKind::opened: opened(); break;
    case CommandKind::adClose: adClose(c); break;
    case CommandKind::restart: restart(); break;
    case CommandKind::screenshot: screenshot(c); break;
    case CommandKind::quit: quit_ = true; break;
    }
}

void ConsoleRunner::click(const Command& c) {
    if (const std::string error = pressNamed(session_, c.name); !error.empty()) fail(c.word, error);
}

void ConsoleRunner::clickChild(const Command& c) {
    // The index is not checked here: pressChild() compares it with the number of active children
    // and returns the reason when it is too large.
    const std::string error = pressChild(session_, c.name, static_cast<std::size_t>(c.number));
    if (!error.empty()) fail(c.word, error);
}

// Calls the named object's handlers directly, without a hit test, so an object covered by another
// still gets the event. No frame is run either; down, drag and up are separate commands that the
// script has to put in order.
void ConsoleRunner::pointer(const Command& c) {
    cw::Scene& scene = session_.engine().scene();
    cw::GameObject* object = scene.findByName(c.name);
    if (!object) return fail(c.word, "no active object named " + quoted(c.name));
    const auto* handlers = object->get<cw::PointerHandlers>();
    if (!handlers || !handlers->enabled()) return fail(c.word, quoted(c.name) + " takes no pointer events");
    // Set before the handlers run, so that a handler reading the pointer position sees this
    // event's point and not the previous one.
    session_.engine().input().setPointerPosition({c.vector.x, c.vector.y});
    switch (c.phase) {
    case cw::PointerPhase::down: cw::invokeAll(handlers->onDown(), scene); break;
    case cw::PointerPhase::drag: cw::invokeAll(handlers->onDrag(), scene); break;
    case cw::PointerPhase::up: cw::invokeAll(handlers->onUp(), scene); break;
    }
}

// A finger's press and release at a screen pixel, routed in the next frame by the same hit test as
// the window's pointer; that one frame is run.
void ConsoleRunner::tap(const Command& c) {
    const cw::Screen& screen = session_.engine().screen();
    const cw::Vec2 at{c.vector.x, c.vector.y};
    // Written as a negated "inside" test so that a NaN coordinate, which fails every comparison,
    // is refused too. The right and bottom edges are outside: on a screen 800 wide, x = 799.5
    // passes and x = 800 does not.
    if (!(at.x >= 0.0f && at.y >= 0.0f && at.x < float(screen.width) && at.y < float(screen.height)))
        return fail(c.word, "(" + std::to_string(int(at.x)) + ", " + std::to_string(int(at.y)) + ") is outside the " +
                                std::to_string(screen.width) + " x " + std::to_string(screen.height) + " screen");
    cw::Input& input = session_.engine().input();
    input.queuePointer({cw::PointerPhase::down, at});
    input.queuePointer({cw::PointerPhase::up, at});
    session_.frame();
}

void ConsoleRunner::move(const Command& c) {
    // inspectByName() also finds inactive objects, which findByName() passes over, so an object
    // can be moved or read while it is switched off.
    cw::GameObject* object = session_.engine().scene().inspectByName(c.name);
    if (!object) return fail(c.word, "no object named " + quoted(c.name));
    object->setPosition(c.vector);
}

void ConsoleRunner::get(const Command& c) {
    const cw::GameObject* object = session_.engine().scene().inspectByName(c.name);
    if (!object) return fail(c.word, "no object named " + quoted(c.name));
    print(describeObject(*object));
}

void ConsoleRunner::getChild(const Command& c) {
    const cw::GameObject* parent = session_.engine().scene().inspectByName(c.name);
    if (!parent) return fail(c.word, "no object named " + quoted(c.name));
    const std::vector<cw::GameObject*> children = activeChildren(*parent);
    // Indices count active children from 0: with 3 of them, 2 is the last accepted and 3 is
    // refused. The check has to precede the subscript below, which has none of its own.
    if (c.number >= static_cast<long long>(children.size()))
        return fail(c.word, quoted(c.name) + " has " + std::to_string(children.size()) +
                                " active children, no " + std::to_string(c.number));
    const cw::GameObject* target = children[static_cast<std::size_t>(c.number)];
    if (!c.childName.empty()) {
        target = target->descendant(c.childName);
        if (!target)
            return fail(c.word, "child " + std::to_string(c.number) + " of " + quoted(c.name) + " holds no " +
                                    quoted(c.childName));
    }
    print(describeObject(*target));
}

void ConsoleRunner::tagged(const Command& c) {
    ConsoleJson objects = ConsoleJson::array();
    for (const cw::GameObject* object : session_.engine().scene().findAllByTag(c.name))
        objects.push_back(summarizeObject(*object));
    print({{"objects", std::move(objects)}});
}

void ConsoleRunner::prefs(const Command& c) {
    // A key without a stored value prints null, which keeps it apart from a stored 0.
    const std::optional<int> value = session_.storedValue(c.name);
    print({{"key", c.name}, {"value", value ? ConsoleJson(*value) : ConsoleJson(nullptr)}});
}

void ConsoleRunner::sounds(const Command& c) {
    auto* audio = session_.engine().system<cw::AudioSystem>();
    // The backend is a recording one only in some sessions; the cast gives null for another kind,
    // and a missing audio system ends in the same error.
    auto* recording = audio ? dynamic_cast<cw::RecordingAudioBackend*>(&audio->backend()) : nullptr;
    if (!recording) return fail(c.word, "this session does not record its sounds");
    print({{"sounds", recording->takeRecorded()}});
}

// Reports what was added since the previous call. The session's lists keep growing, so each has a
// mark of how much was already printed: with the mark at 3 and 5 requests started, entries 3 and 4
// are printed and the mark moves to 5.
void ConsoleRunner::opened() {
    ConsoleJson requests = ConsoleJson::array();
    const std::vector<cw::StartedRequest>& started = session_.bridge().started();
    for (std::size_t i = requestsSeen_; i < started.size(); ++i) {
        const cw::StartedRequest& r = started[i];
        requests.push_back({{"action", r.action},
                            {"type", r.type},
                            {"flags", r.flags},
                            {"extras", r.extras},
                            {"file", r.file.empty() ? ConsoleJson(nullptr) : ConsoleJson(r.file.string())}});
    }
    requestsSeen_ = started.size();
    ConsoleJson addresses = ConsoleJson::array();
    // Without a recording browser the addresses stay an empty array, so the printed line has the
    // same shape either way.
    if (const cw::RecordingBrowser* browser = session_.recordingBrowser()) {
        const std::vector<std::string>& all = browser->opened();
        for (std::size_t i = addressesSeen_; i < all.size(); ++i) addresses.push_back(all[i]);
        addressesSeen_ = all.size();
    }
    print({{"addresses", std::move(addresses)}, {"requests", std::move(requests)}});
}

// Presses the full-screen advertisement's close button, as a finger would.
void ConsoleRunner::adClose(const Command& c) {
    // Checked first so that the error says no advertisement is showing, instead of complaining
    // about a button the user never named.
    if (session_.ads().interstitialState() != "showing") return fail(c.word, "no full-screen advertisement is showing");
    if (const std::string error = pressNamed(session_, "houseAdClose"); !error.empty()) fail(c.word, error);
}

void ConsoleRunner::restart() {
    session_.restart();
    // A new run starts with fresh services: nothing of theirs has been reported yet.
    requestsSeen_ = 0;
    // Marks left from the old run would hide the start of the new lists: at 5, the first five
    // addresses would go unreported. The failed flag is kept, so an error before the restart still
    // counts at the end.
    addressesSeen_ = 0;
}

void ConsoleRunner::screenshot(const Command& c) {
    if (!screenshots_) screenshots_ = std::make_unique<ConsoleScreenshots>();
    if (const std::string error = screenshots_->take(session_, c.name); !error.empty()) fail(c.word, error);
}

void ConsoleRunner::state(const Command& c) {
    // sharedStateJson() describes a running game, so a scene without a controller is answered with
    // an error before it is called.
    if (!session_.controller()) return fail(c.word, "the scene has no game controller");
    print(sharedStateJson(session_));
}
