/*
 * Builds the chooser's entries from one table and turns clicks into a start request in the `menu`
 * statics. A click on an entry sets the game; a game with levels then opens the picker, whose
 * buttons lead to chooseLevel(), while the others request the start at once. The lock table in
 * `menu` governs both the markers drawn over the levels and the check made on a click. Setting
 * `updateButtons` from anywhere rebuilds the entries on the panel's next frame.
 */
#include "ui/level_panel.h"

#include <array>
#include <charconv>
#include <string>

#include "engine/audio/sound_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/text_label.h"
#include "engine/widgets/ui_system.h"
#include "game/menu.h"

bool levelPanel::updateButtons = false;

namespace {

struct Entry {
    const char* description;
    int red, green, blue;  // 8-bit colour of the entry's own image, opaque
    const char* icon;      // sprite path
};

// Index = game number. The bubbles description ends with a blank.
constexpr std::array<Entry, levelPanel::entryCount> entries{{
    {cw::playerText("Free Swim"), 0, 255, 0, "levels/game0Icon"},
    {cw::playerText("Turn on Bubbles "), 255, 0, 255, "levels/game1Icon"},
    {cw::playerText("Clean the Glass"), 255, 235, 4, "levels/game2Icon"},
    {cw::playerText("Catch Piranha, before it eats everything"), 0, 255, 255, "levels/game3Icon"},
    {cw::playerText("Loopy Hoops"), 255, 0, 0, "levels/game4Icon"},
    {cw::playerText("Gem Catcher"), 255, 165, 0, "levels/game5Icon"},
    {cw::playerText("By Tessaly"), 0, 255, 0, "levels/iconmoregames"},
    {cw::playerText("Share for 100 coins"), 255, 0, 255, "levels/share"},
}};

constexpr const char* buttonTemplate = "levels/Button";
constexpr const char* entryTag = "button";
constexpr int firstLockedMarker = 2, lastLockedMarker = 5;

// The highest open level of `game`; 0 for a number outside the lock table.
int lockOf(int game) {
    // With 0 as the lock, every level from 1 up counts as locked.
    if (game < 0 || game >= static_cast<int>(menu::gameLock.size())) return 0;
    return menu::gameLock[static_cast<std::size_t>(game)];
}

// These games go through the picker, so `menu::level` is set before their start is requested; for
// the others chooseGame() leaves it as it was.
bool hasLevels(int game) {
    return game == menu::cleanGlass || game == menu::piranhaGame || game == menu::hoopsGame;
}

// A template without the child, or a child without a label, is passed over silently.
void setLabel(cw::GameObject& entry, const char* child, const std::string& text) {
    if (cw::GameObject* found = entry.child(child))
        if (auto* label = found->get<cw::TextLabel>()) label->setText(text);
}

}  // namespace

void levelPanel::describe(cw::BehaviourTypeBuilder<levelPanel>& b) {
    b.field("clickSound", &levelPanel::clickSound)
        .field("dudSound", &levelPanel::dudSound)
        .operation("setupLevels", &levelPanel::setupLevels)
        .operation("chooseGame", &levelPanel::chooseGame)
        .operation("showLevels", &levelPanel::showLevels)
        .operation("chooseLevel", &levelPanel::chooseLevel)
        .operation("backOfOfLevelChooser", &levelPanel::backOfOfLevelChooser);
}

void levelPanel::onStart() {
    cw::Scene& world = scene();
    contentsPanel = world.findByName("content panel");
    // Found while still active and kept as a reference, because a look-up by name would no longer
    // find it once it is hidden.
    levelPanelPicker = world.findByName("pickLevel");
    if (levelPanelPicker) levelPanelPicker->setActive(false);
    myAudio = &object().add<cw::SoundSource>();
    setupLevels();
}

void levelPanel::onFrame() {
    if (updateButtons) setupLevels();
}

void levelPanel::setupLevels() {
    cw::Scene& world = scene();
    // The old entries are gathered before any new one is spawned, so the new copies are not among
    // those destroyed. The search covers the whole scene: any other object found with this tag
    // goes too.
    for (cw::GameObject* old : world.findAllByTag(entryTag)) world.destroyAtEndOfFrame(*old);
    // Cleared before the checks below, so a missing template or panel logs once per request and
    // not on every frame.
    updateButtons = false;

    const cw::GameObject* original = engine().resources().findTemplate(buttonTemplate);
    if (!original || !contentsPanel) {
        cw::logLine("MENU", "the level chooser needs the template \"levels/Button\" and \"content panel\"");
        return;
    }
    for (int index = 0; index < entryCount; ++index) {
        const Entry& entry = entries[index];
        cw::GameObject& copy =
            world.spawn(*original, original->localPosition(), original->localRotation());
        tmp = &copy;
        copy.setParent(contentsPanel.get(), false);
        if (auto* layout = copy.get<cw::EntryHeight>()) layout->setMinimumDp(fingerHeightDp);
        // The handler is the same for all entries and carries no index; chooseGame() reads the
        // number back from the "lev" label written next, so that text must stay a plain number.
        if (auto* button = copy.get<cw::Button>()) button->addClickHandler([this] { chooseGame(); });
        setLabel(copy, "lev", std::to_string(index));
        // Scales 8-bit values to the range 0 to 1: 255, 165, 0 becomes about 1.0, 0.65, 0.0, with
        // alpha 1.0.
        if (auto* image = copy.get<cw::Image>())
            image->setColor(cw::Vec4(entry.red, entry.green, entry.blue, 255.0f) / 255.0f);
        setLabel(copy, "desc", entry.description);
        if (cw::GameObject* icon = copy.child("icon"))
            if (auto* image = icon->get<cw::Image>()) image->setSprite(entry.icon);
    }
}

void levelPanel::chooseGame() {
    const auto* ui = engine().system<cw::UiSystem>();
    cw::GameObject* pressed = ui ? ui->selected() : nullptr;
    cw::GameObject* lev = pressed ? pressed->child("lev") : nullptr;
    const auto* label = lev ? lev->get<cw::TextLabel>() : nullptr;
    if (!label) return;
    int game = 0;
    const std::string& text = label->text();
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), game);
    // The whole text must be a number: "3" passes, while an empty label or "3a" leaves the menu
    // state untouched.
    if (error != std::errc() || end != text.data() + text.size()) return;

    menu::whichGame = game;
    if (hasLevels(game)) {
        showLevels();
        return;
    }
    menu::gameState = menu::startRequested;
}

void levelPanel::showLevels() {
    if (!levelPanelPicker) return;
    // Active first: the markers are found by name, which finds active objects only.
    levelPanelPicker->setActive(true);
    // With a lock of 3, markers 2 and 3 turn transparent and 4 and 5 opaque. Level 1 has no
    // marker. Markers are hidden by alpha and stay active, so the next opening can find them by
    // name again.
    const int lock = lockOf(menu::whichGame);
    for (int n = firstLockedMarker; n <= lastLockedMarker; ++n) {
        cw::GameObject* marker = scene().findByName("lock" + std::to_string(n));
        auto* image = marker ? marker->get<cw::Image>() : nullptr;
        if (image) image->setColor({1.0f, 1.0f, 1.0f, n > lock ? 1.0f : 0.0f});
    }
}

// Relies on `menu::whichGame` from the click that opened the picker. With a lock of 3, level 3
// starts and level 4 gets the dud sound, with the picker left open.
void levelPanel::chooseLevel(int whichLevel) {
    if (lockOf(menu::whichGame) < whichLevel) {
        play(dudSound);
        return;
    }
    if (levelPanelPicker) levelPanelPicker->setActive(false);
    menu::level = whichLevel;
    menu::gameState = menu::startRequested;
}

// Requests no start; `menu::whichGame` keeps the game picked until another entry is clicked.
void levelPanel::backOfOfLevelChooser() {
    if (levelPanelPicker) levelPanelPicker->setActive(false);
    play(clickSound);
}

// Both sounds share one source, so the clip is set before each play.
void levelPanel::play(const cw::ClipRef& clip) {
    if (!myAudio) return;
    myAudio->setClip(clip);
    myAudio->play();
}
