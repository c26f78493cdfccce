// The rules of the six mini games: the once-a-second game check, the result step, the timer, the level
// locks, clearing the tank, the bubbles, saving the coins and the swimmer's contacts.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/render_components.h"
#include "engine/physics/colliders.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/menu.h"
#include "game/saved_keys.h"
#include "game/saved_state.h"
#include "tank/gem_script.h"

// The strings are the names by which operations are found at run time. onContact schedules
// "enableBubbleSwitch" through callLater by that name, so a name changed here must change in such
// calls too.
void menu::describeRules(cw::BehaviourTypeBuilder<menu>& b) {
    b.operation("gameControl", &menu::gameControl)
        .operation("gameOver", &menu::gameOver)
        .operation("outOfTime", &menu::outOfTime)
        .operation("unlockNext", &menu::unlockNext)
        .operation("cleanUp", &menu::cleanUp)
        .operation("bubblesOn", &menu::bubblesOn)
        .operation("bubblesOff", &menu::bubblesOff)
        .operation("enableBubbleSwitch", &menu::enableBubbleSwitch)
        .operation("saveCoins", &menu::saveCoins)
        .operation("setSwimTimer", &menu::setSwimTimer);
}

namespace {

cw::Slider* timerSlider(cw::GameObject* swimtimer) { return swimtimer ? swimtimer->get<cw::Slider>() : nullptr; }

void showCoins(cw::TextLabel* label) {
    if (label) label->setText(cw::Phrase("Coins {coins}").with("coins", menu::coins));
}

void setCollider(cw::GameObject* object, bool on) {
    if (!object) return;
    if (auto* collider = object->get<cw::Collider>()) collider->setEnabled(on);
}

// An object without a collider counts as off, so onContact ignores it as a switch or a gem.
bool colliderOn(const cw::GameObject& object) {
    const auto* collider = object.get<cw::Collider>();
    return collider && collider->enabled();
}

// A short effect (a particle burst) at `position`, gone again after 2 seconds.
void burstAt(cw::Engine& engine, const char* effect, cw::Vec3 position) {
    const cw::GameObject* original = engine.resources().findTemplate(effect);
    if (!original) {
        cw::logLine("GAME", std::string("no template \"") + effect + "\" for the effect");
        return;
    }
    cw::GameObject& copy = engine.scene().spawn(*original, position, cw::Quat{1.0f, 0.0f, 0.0f, 0.0f});
    engine.scene().destroyAfter(copy, 2.0);
}

}  // namespace

// Setting gameState to finished only marks the end of a game. The next check calls gameOver, which
// pays and shows the result and leaves the state idle, so the second test then skips the rest of
// this method.
void menu::gameControl() {
    if (gameState == finished) gameOver();
    if (gameState != playing) return;
    hideBanner();
    // The counter passes 4 on the fifth check of play, pays one coin and starts again from 0. From
    // a fresh counter, 12 checks pay 2 coins.
    if (++addCoin > 4) {
        addCoin = 0;
        addCoins(1);
    }
    showCoins(coinsText);

    cw::Scene& world = scene();
    switch (whichGame) {
    case cleanGlass:
        if (world.countByTag("splat") == 0) gameState = finished;
        break;
    case piranhaGame:
        // Either side running out ends the game. gameOver counts the fish again to tell a win from
        // a loss.
        if (world.countByTag("piranha") == 0 || world.countByTag("fish") == 0) gameState = finished;
        break;
    case hoopsGame:
        if (hoopsToDo <= 0) gameState = finished;
        break;
    // This case never sets finished itself, so within this method the gems game ends through the
    // timer below.
    case gemsGame:
        addGems();
        if (engine().random().rangeInt(1, 5) == 1) addGems();
        break;
    default:
        break;
    }

    if (swimtimer && swimtimer->active()) {
        if (cw::Slider* slider = timerSlider(swimtimer)) {
            // Whole steps from a whole start reach 0 exactly, which the equality test relies on.
            // setSwimTimer(3) gives 2, 1, 0 and ends the game on the third check. An inactive
            // timer does not count down.
            slider->setValue(slider->value() - 1.0f);
            if (slider->value() == 0.0f) gameState = finished;
        }
    }
}

void menu::gameOver() {
    const cw::Slider* slider = timerSlider(swimtimer);
    const bool timeLeft = !slider || slider->value() > 0.0f;
    auto setInfo = [](const cw::Phrase& text) {
        if (infoText) infoText->setText(text);
    };
    switch (whichGame) {
    case bubblesGame:
        setInfo(cw::playerText("Well Done !! \n+10 coins\n"));
        unlockNext();
        addCoins(10);
        playClip(winGameSound);
        break;
    case cleanGlass:
    case hoopsGame:
        if (!timeLeft) {
            outOfTime();
            break;
        }
        setInfo(whichGame == cleanGlass ? "Clean Tank\n+20  \n" : "loopy !\n+20 coins\n");
        unlockNext();
        addCoins(20);
        playClip(winGameSound);
        break;
    case piranhaGame: {
        const int fishLeft = static_cast<int>(scene().countByTag("fish"));
        if (fishLeft > 0) {
            setInfo(cw::Phrase("Well done\n{fish} fish left\nBonus {bonus}\n")
                        .with("fish", fishLeft)
                        .with("bonus", 2 * fishLeft));
            addCoins(2 * fishLeft);
            unlockNext();
            playClip(winGameSound);
        } else {
            setInfo(cw::playerText("Oh Dear\nall fish eaten\nNo Bonus\n"));
            playClip(gameOverSound);
        }
        break;
    }
    case gemsGame:
        setInfo(cw::playerText("Time Up\nWell done\n"));
        break;
    default:
        break;
    }
    showInfo(true);
    showCoins(coinsText);
    saveCoins();
    callLater("showStart", 3.5f);
    callLater("showInter", 4.3f);
    // The start's own hideInfo may still be pending (a game won within 3 s): it must not cut the
    // result short.
    cancelCall("hideInfo");
    callLater("hideInfo", 3.0f);
    whichGame = freeSwim;
    gameState = idle;
}

void menu::outOfTime() {
    if (infoText) infoText->setText(cw::playerText("Out of time \nNo bonus\n"));
    playClip(gameOverSound);
}

void menu::setSwimTimer(int howLong) {
    if (!swimtimer) return;
    swimtimer->setActive(true);
    if (cw::Slider* slider = timerSlider(swimtimer)) {
        // The maximum is set first because the value is read back from it, which makes the timer
        // start full.
        slider->setMaxValue(static_cast<float>(howLong));
        slider->setValue(slider->maxValue());
    }
}

// The lock only rises: winning a lower level after a higher one keeps the levels already opened, and
// nothing is written when the lock does not change. The lock reaches the disk with the result step's
// save of the coins, so the win's lock and its bonus are one save.
void menu::unlockNext() {
    // whichGame is used directly as an index into the ten locks, so a number outside 0 to 9 is
    // turned away first.
    if (whichGame < 0 || whichGame >= static_cast<int>(gameLock.size())) return;
    const int next = level + 1;
    if (next <= gameLock[whichGame]) return;
    gameLock[whichGame] = next;
    // The store accepts only keys that were read before. onStart reads all the lock keys, which is
    // what lets this write through.
    savedState::write({{savedKeys::gameLockKey(whichGame), next}});
}

void menu::cleanUp() {
    cw::Scene& world = scene();
    for (const char* tag : {"splat", "fish", "piranha", "hoop"})
        for (cw::GameObject* object : world.findAllByTag(tag)) world.destroyNow(*object);
    if (!boughtItemsContainer) return;
    // Removal waits for the end of the frame so that the list of children does not change while
    // this loop walks it.
    for (const auto& good : boughtItemsContainer->children()) world.destroyAtEndOfFrame(*good);
}

void menu::bubblesOn() {
    if (bubbles) bubbles->setActive(true);
    if (bubbleSwitch)
        if (auto* look = bubbleSwitch->get<cw::MeshView>()) look->texture = "bubble_on";
}

void menu::bubblesOff() {
    if (bubbles) bubbles->setActive(false);
    if (bubbleSwitch)
        if (auto* look = bubbleSwitch->get<cw::MeshView>()) look->texture = "bubble_off";
}

void menu::enableBubbleSwitch() { setCollider(bubbleSwitch, true); }

void menu::addCoins(int amount) {
    // Comparing against the cap minus the amount avoids forming a sum that could overflow. With
    // 999,999,995 coins and an amount of 10, the limit is 999,999,990, so the count becomes
    // 1,000,000,000.
    coins = coins > savedKeys::maxCoins - amount ? savedKeys::maxCoins : coins + amount;
}

void menu::saveCoins() {
    needToSaveCoins = false;
    savedState::writeAndSave({{savedKeys::coins, coins}});
}

void menu::onContact(cw::GameObject& other) {
    if (gameState != playing) return;
    // The switch ignores touches while its collider is off, so it toggles once per 2 seconds however
    // the touches arrive.
    if (other.name() == "bubbleSwitch" && colliderOn(other)) {
        if (bubbles && bubbles->active()) {
            bubblesOff();
        } else {
            bubblesOn();
            if (whichGame == bubblesGame) gameState = finished;
        }
        // In its own game the switch ends the game, and the result plays the win.
        if (gameState != finished) playClip(bubbleSwitchSound);
        setCollider(&other, false);
        callLater("enableBubbleSwitch", 2.0f);
    }
    if (other.tag() == "piranha") {
        const cw::Vec3 where = other.position();
        scene().destroyNow(other);
        burstAt(engine(), "gotPirahna", where);
        playClip(piranhaCaughtSound);
    }
    if (other.tag() == "gem" && colliderOn(other)) {
        if (auto* gem = other.get<gemScript>()) gem->srink = true;
        addCoins(2);
        setCollider(&other, false);
        burstAt(engine(), "gotGemPart", other.position());
        playClip(gemCaughtSound);
    }
}

void menu::onTrigger(cw::GameObject& other) {
    if (other.tag() != "splat") return;
    // Removing the splat lowers the count that gameControl tests, so touching the last one ends
    // cleanGlass at the next check.
    scene().destroyNow(other);
    addCoins(1);
    playClip(cleanGlassSound);
}
