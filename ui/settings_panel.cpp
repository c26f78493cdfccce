/*
 * Runs the settings panel and the quit question. onStart finds the named objects once, and the
 * later steps work on those references. Click operations change the shared PlayerOptions or the
 * desktop's state, and where an option changed they call keep to write it out. onFrame takes an
 * awaited key, answers the back key, closes the panel once a game begins and, while it is open,
 * redraws it through refresh. The operations set no button text themselves, because refresh reads
 * the current state again each frame.
 */
#include "ui/settings_panel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/sound_source.h"
#include "engine/core/engine.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/screen_rect.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "engine/widgets/ui_system.h"
#include "game/game_context.h"
#include "game/menu.h"
#include "platform/desktop_controls.h"
#include "platform/player_options.h"
#include "ui/languages.h"

void settingsPanel::describe(cw::BehaviourTypeBuilder<settingsPanel>& b) {
    b.field("clickSound", &settingsPanel::clickSound)
        .operation("openSettings", &settingsPanel::openSettings)
        .operation("closeSettings", &settingsPanel::closeSettings)
        .operation("volumeDown", &settingsPanel::volumeDown)
        .operation("volumeUp", &settingsPanel::volumeUp)
        .operation("volumeAt", &settingsPanel::volumeAt)
        .operation("nextLanguage", &settingsPanel::nextLanguage)
        .operation("switchFullscreen", &settingsPanel::switchFullscreen)
        .operation("switchFrameCap", &settingsPanel::switchFrameCap)
        .operation("switchSmoothEdges", &settingsPanel::switchSmoothEdges)
        .operation("askQuit", &settingsPanel::askQuit)
        .operation("quitYes", &settingsPanel::quitYes)
        .operation("quitNo", &settingsPanel::quitNo)
        .operation("chooseKey", &settingsPanel::chooseKey)
        .operation("resetKeys", &settingsPanel::resetKeys);
}

namespace {

// The language row's choices in order: "auto", then every language of the game.
std::vector<std::string> languageChoices() {
    std::vector<std::string> choices{std::string(languages::automatic)};
    for (const languages::Language& l : languages::all()) choices.emplace_back(l.code);
    return choices;
}

// A language's name in itself.
std::string languageName(const std::string& choice) {
    for (const languages::Language& l : languages::all())
        if (choice == l.code) return std::string(l.ownName);
    return choice;
}

// The general rows from the top: a row's height and the step to the next, in reference pixels. A page
// in a phone's browser gets rows a finger can take.
struct RowSize {
    float height, pitch;
};
constexpr RowSize mouseRows{56.0f, 64.0f}, touchRows{80.0f, 92.0f};
constexpr float pageBoxWidth = 760.0f;

// Searches depth first in child order, leaving out root itself. With two objects of one name the
// first met wins; nullptr means none was found.
cw::GameObject* descendant(cw::GameObject& root, std::string_view name) {
    for (const auto& child : root.children()) {
        if (child->name() == name) return child.get();
        if (cw::GameObject* found = descendant(*child, name)) return found;
    }
    return nullptr;
}

void setText(cw::GameObject* object, const cw::Phrase& text) {
    if (auto* label = object ? object->get<cw::TextLabel>() : nullptr) label->setText(text);
}

bool isActive(const cw::ObjectRef& ref) { return ref && ref->active(); }

// The level a person would pick: twentieths.
float roundedLevel(float level) { return std::clamp(std::round(level * 20.0f) / 20.0f, 0.0f, 1.0f); }

}  // namespace

cw::PlayerOptions* settingsPanel::options() const { return gameContext().options; }

void settingsPanel::onStart() {
    cw::GameObject& root = object();
    panel_ = descendant(root, "settings");
    question_ = descendant(root, "quitQuestion");
    keyList_ = descendant(root, "keyRows");
    settingsButton_ = scene().findByName("settingsButton");
    audio_ = &root.add<cw::SoundSource>();
    // placeRows dereferences panel_ without a test of its own, so it may run only behind this one.
    if (panel_) {
        makeKeyRows();
        placeRows();
    }
}

void settingsPanel::placeRows() {
    const bool desktop = gameContext().desktop != nullptr;
    if (!desktop) {
        // A page has no window to switch, no frame cap, no keys to choose and nothing to quit; its
        // edges follow options.json and the address (?no-smooth-edges) when it starts.
        for (const char* name : {"fullscreenLabel", "fullscreenButton", "frameCapLabel", "frameCapButton", "edgesLabel",
                                 "edgesButton", "quitButton", "keysColumn"})
            if (cw::GameObject* o = descendant(*panel_, name)) o->setActive(false);
        if (cw::GameObject* column = descendant(*panel_, "generalColumn"))
            column->get<cw::ScreenRect>()->setAnchors({0.05f, 0.03f}, {0.95f, 1.0f});
    }
    const RowSize size = desktop ? mouseRows : touchRows;
    // The close button is 60 wide with mouse rows (56 + 4) and 84 with touch rows (80 + 4). The
    // offsets below keep it 10 from its anchors: -70 to -10 with mouse rows.
    const float closeSide = size.height + 4.0f;
    if (cw::GameObject* close = descendant(*panel_, "settingsClose"))
        close->get<cw::ScreenRect>()->setOffsets({-closeSide - 10.0f, -closeSide - 10.0f}, {-10.0f, -10.0f});
    if (cw::GameObject* column = descendant(*panel_, "generalColumn")) {
        auto* rect = column->get<cw::ScreenRect>();
        // Only the column's top moves, to 74 below its anchor with mouse rows (60 + 14) or 98 with
        // touch rows (84 + 14), which keeps the first row under the close button.
        rect->setOffsets(rect->bottomLeftOffset(), {rect->topRightOffset().x, -closeSide - 14.0f});
    }
    // The order here is the order on screen. The two rows a page keeps come first, so hiding the
    // other three leaves no gap.
    const std::array<std::vector<const char*>, 5> rows{{{"volumeLabel", "volumeDown", "volumeTrack", "volumeUp"},
                                                        {"languageLabel", "languageButton"},
                                                        {"fullscreenLabel", "fullscreenButton"},
                                                        {"frameCapLabel", "frameCapButton"},
                                                        {"edgesLabel", "edgesButton"}}};
    const float h = size.height;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // Offsets grow upward, so lower rows have more negative tops: row 1 with mouse rows
        // reaches from -64 down to -120.
        const float top = -float(row) * size.pitch;
        for (const char* name : rows[row]) {
            cw::GameObject* o = descendant(*panel_, name);
            auto* rect = o ? o->get<cw::ScreenRect>() : nullptr;
            if (!rect) continue;
            // The volume's buttons are square, the track between them.
            const std::string_view n = name;
            // Offsets are measured from each part's own anchors. With h = 56 volumeDown spans 0 to
            // 56, volumeUp spans -56 to 0, and the track is inset by 64 on both sides, 8 more than
            // a button's width.
            const float left = n == "volumeDown" ? 0.0f : n == "volumeTrack" ? h + 8.0f : n == "volumeUp" ? -h : 0.0f;
            const float right = n == "volumeDown" ? h : n == "volumeTrack" ? -h - 8.0f : 0.0f;
            rect->setOffsets({left, top - h}, {right, top});
        }
    }
}

// A page's panel holds two rows: it is as tall as they need and as wide as the screen lets it be (a
// phone held upright is narrow), centred.
void settingsPanel::fitPageBox() {
    cw::GameObject* box = descendant(*panel_, "settingsBox");
    const auto* canvas = object().get<cw::Canvas>();
    if (!box || !canvas) return;
    const float scale = canvas->scaleFor(engine().screen());
    // Offsets are in the canvas's units, so screen pixels are divided by its scale: 1080 pixels at
    // scale 1.5 are 720 units, and the box becomes 0.94 * 720 = 676.8 wide rather than 760. A
    // scale of zero or less counts as 1.
    const float screenWidth = float(engine().screen().width) / (scale > 0.0f ? scale : 1.0f);
    const float width = std::min(pageBoxWidth, 0.94f * screenWidth);
    // The close button and its margin, the volume's and the language's rows, a margin below.
    const float height = (touchRows.height + 4.0f + 14.0f) + touchRows.pitch + touchRows.height + 24.0f;
    // The height comes to 98 + 92 + 80 + 24 = 294. The 98 is the strip placeRows keeps above the
    // column with touch rows, so a change there belongs here too.
    auto* rect = box->get<cw::ScreenRect>();
    rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->setOffsets({-width / 2.0f, -height / 2.0f}, {width / 2.0f, height / 2.0f});
}

void settingsPanel::onFrame() {
    takeChosenKey();
    cw::Input& input = engine().input();
    if (input.backDown()) {
        // The question comes before the panel and the panel before the title, so one press closes
        // one layer. takeBack is called only in a branch that uses the press; otherwise the press
        // is left alone.
        if (questionOpen()) {
            input.takeBack();
            quitNo();
        } else if (isOpen()) {
            input.takeBack();
            closeSettings();
        } else if (gameContext().desktop && titleUncovered()) {
            input.takeBack();
            askQuit();
        }
    }
    if (isOpen() && menu::gameState != menu::idle) closeSettings();
    if (isOpen()) {
        // Fitted again each frame, so the box follows a turned phone or a resized window.
        if (!gameContext().desktop) fitPageBox();
        refresh();
    }
}

bool settingsPanel::isOpen() const { return isActive(panel_); }
bool settingsPanel::questionOpen() const { return isActive(question_); }

// The title screen is up and nothing lies over its settings button (a panel, the shop, an advertisement).
bool settingsPanel::titleUncovered() {
    if (menu::gameState != menu::idle || !settingsButton_ || !settingsButton_->activeInTree() || isOpen() ||
        questionOpen())
        return false;
    auto* ui = engine().system<cw::UiSystem>();
    auto* rect = settingsButton_->get<cw::ScreenRect>();
    if (!ui || !rect) return false;
    // Tests what lies at the button's centre. The hit may be a part inside the button, so the
    // climb goes through the parents; from something that merely covers the button, the climb does
    // not arrive at it.
    for (const cw::GameObject* hit = ui->hitTest(rect->rect().center()); hit; hit = hit->parent())
        if (hit == settingsButton_.get()) return true;
    return false;
}

void settingsPanel::play() {
    if (!audio_) return;
    audio_->setClip(clickSound);
    audio_->play();
}

void settingsPanel::openSettings() {
    if (!panel_ || menu::gameState != menu::idle) return;
    play();
    keysLine_ = {};
    panel_->setActive(true);
    refresh();
}

void settingsPanel::closeSettings() {
    // takeChosenKey runs even while the panel is closed, so a wait left standing would bind the
    // next key pressed elsewhere.
    stopWaiting();
    if (panel_) panel_->setActive(false);
}

void settingsPanel::keep() {
    const GameContext& context = gameContext();
    if (context.options && context.files) cw::savePlayerOptions(*context.files, *context.options);
}

void settingsPanel::setVolume(float level) {
    cw::PlayerOptions* chosen = options();
    // The callers pass rounded levels, so a press at either end of the scale gives an equal value
    // and writes nothing: at 1.0, up gives 1.1, clamped to 1.0.
    if (!chosen || level == chosen->volume) return;
    if (menu* controller = menu::myShip ? menu::myShip->get<menu>() : nullptr) controller->setSoundLevel(level);
    keep();
}

void settingsPanel::volumeDown() {
    if (cw::PlayerOptions* chosen = options()) setVolume(roundedLevel(chosen->volume - volumeStep));
    play();
}

void settingsPanel::volumeUp() {
    // Rounding to twentieths keeps repeated steps from collecting float error and brings odd
    // levels onto the scale: 0.33 + 0.1 = 0.43, times 20 is 8.6, rounded 9, so 0.45.
    if (cw::PlayerOptions* chosen = options()) setVolume(roundedLevel(chosen->volume + volumeStep));
    play();
}

void settingsPanel::volumeAt() {
    cw::GameObject* track = panel_ ? descendant(*panel_, "volumeTrack") : nullptr;
    auto* rect = track ? track->get<cw::ScreenRect>() : nullptr;
    if (!rect || rect->rect().width() <= 0.0f) return;
    const float along = (engine().input().pointerPosition().x - rect->rect().min.x) / rect->rect().width();
    // A pointer 100 along a track 300 wide gives 0.333, rounded to 0.35; beyond either end the
    // clamp gives 0 or 1.
    setVolume(roundedLevel(along));
}

void settingsPanel::nextLanguage() {
    cw::PlayerOptions* chosen = options();
    if (!chosen) return;
    play();
    const std::vector<std::string> choices = languageChoices();
    auto at = std::find(choices.begin(), choices.end(), languages::choice(engine()));
    // Steps to the next choice, from the last back to the first; a current choice missing from the
    // list also starts at the first.
    at = at == choices.end() || at + 1 == choices.end() ? choices.begin() : at + 1;
    if (!languages::choose(engine(), *at)) return;
    // Reached only when choose succeeded, so a failed choice is neither remembered nor saved.
    chosen->language = *at;
    keep();
}

void settingsPanel::switchFullscreen() {
    cw::DesktopControls* desktop = gameContext().desktop;
    if (!desktop) return;
    play();
    desktop->setFullscreen(!desktop->fullscreen());
}

void settingsPanel::switchFrameCap() { switchDesktopChoice(&cw::PlayerOptions::frameCap, &cw::DesktopControls::setFrameCap); }

void settingsPanel::switchSmoothEdges() {
    switchDesktopChoice(&cw::PlayerOptions::smoothEdges, &cw::DesktopControls::setSmoothEdges);
}

// choice and apply have to be a matching pair, since the value turned over through one goes to the
// desktop through the other.
void settingsPanel::switchDesktopChoice(bool cw::PlayerOptions::*choice, void (cw::DesktopControls::*apply)(bool)) {
    cw::PlayerOptions* chosen = options();
    cw::DesktopControls* desktop = gameContext().desktop;
    if (!chosen || !desktop) return;
    play();
    chosen->*choice = !(chosen->*choice);
    (desktop->*apply)(chosen->*choice);
    keep();
}

void settingsPanel::askQuit() {
    if (!question_ || !gameContext().desktop) return;
    play();
    question_->setActive(true);
}

void settingsPanel::quitYes() {
    if (question_) question_->setActive(false);
    if (cw::DesktopControls* desktop = gameContext().desktop) desktop->quit();
}

void settingsPanel::quitNo() {
    play();
    if (question_) question_->setActive(false);
}

// Rereads everything from the options, the desktop and the language module instead of being told
// of changes, so a setting changed elsewhere, such as full screen, shows up while the panel is
// open.
void settingsPanel::refresh() {
    const cw::PlayerOptions* chosen = options();
    if (!panel_ || !chosen) return;
    cw::GameObject& p = *panel_;
    if (cw::GameObject* bar = descendant(p, "volumeBar"))
        if (auto* slider = bar->get<cw::Slider>()) slider->setValue(chosen->volume);
    const std::string language = languages::choice(engine());
    setText(descendant(p, "languageButtonText"),
            language == languages::automatic ? cw::Phrase("Automatic") : cw::Phrase("{name}").with("name", languageName(language)));
    if (const cw::DesktopControls* desktop = gameContext().desktop) {
        setText(descendant(p, "fullscreenButtonText"), desktop->fullscreen() ? cw::playerText("Full screen") : cw::playerText("Window"));
        setText(descendant(p, "frameCapButtonText"), chosen->frameCap ? cw::playerText("The display's rate") : cw::playerText("Off"));
        setText(descendant(p, "edgesButtonText"), chosen->smoothEdges ? cw::playerText("Smooth") : cw::playerText("Sharp"));
    }
    setText(descendant(p, "keysLine"), keysLine_);
    // waitingFor_ equals an action only while it holds one, so at most one row shows "..." and the
    // others show their keys. Rows that makeKeyRows did not make are skipped.
    for (cw::KeyAction action : cw::keyActions)
        if (cw::GameObject* row = keyRows_[std::size_t(action)].get())
            setText(row->child("keys"), cw::Phrase("{keys}").with("keys", waitingFor_ == action ? "..." : chosen->keys.namesOf(action)));
}
