/*
 * Builds the shop's list entry by entry, tints it by coins and limits, and carries a purchase from
 * click to save. setupShop fills items and reschedules itself until the list is complete; only
 * then does onFrame tint again when the coins change. A click goes to buyItem, which stores
 * itemSelected and chooses what the confirmation shows; yesBuyItem acts on that selection, while
 * noBuyItem only answers. Owned counts live in two places, the entry's itemData and the static
 * goodsBought, and a purchase raises both.
 */
#include "ui/shop_panel.h"

#include <string>

#include "engine/audio/sound_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "engine/widgets/ui_system.h"
#include "game/menu.h"
#include "game/saved_state.h"
#include "ui/catalogue.h"
#include "ui/item_data.h"

static_assert(shopPanel::numbItems == catalogue::goodsCount, "one shop entry per good");

std::array<int, shopPanel::numbItems> shopPanel::goodsBought{};

namespace {

constexpr const char* itemTemplate = "shop/item";
constexpr cw::Vec4 grey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr cw::Vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
// 50 / 255 is an alpha of about 0.2: the picture turns mostly transparent but keeps its colours.
constexpr cw::Vec4 faded{1.0f, 1.0f, 1.0f, 50.0f / 255.0f};

void setActive(const cw::ObjectRef& object, bool active) {
    if (object) object->setActive(active);
}

bool isActive(const cw::ObjectRef& object) { return object && object->active(); }

}  // namespace

// setupShop and hideConfirmPanel are also named by string in callLater and cancelCall, so renaming
// either operation means changing those strings too.
void shopPanel::describe(cw::BehaviourTypeBuilder<shopPanel>& b) {
    b.field("buySound", &shopPanel::buySound)
        .field("notenoughcoinssound", &shopPanel::notenoughcoinssound)
        .field("noBuySound", &shopPanel::noBuySound)
        .field("clickSound", &shopPanel::clickSound)
        .operation("setupShop", &shopPanel::setupShop)
        .operation("buyItem", &shopPanel::buyItem)
        .operation("yesBuyItem", &shopPanel::yesBuyItem)
        .operation("noBuyItem", &shopPanel::noBuyItem)
        .operation("hideConfirmPanel", &shopPanel::hideConfirmPanel)
        .operation("getBoughtItems", &shopPanel::getBoughtItems)
        .operation("fadeItemsWeCantAfford", &shopPanel::fadeItemsWeCantAfford)
        .operation("fadeItemsWeHaveMax", &shopPanel::fadeItemsWeHaveMax);
}

void shopPanel::onStart() {
    cw::Scene& world = scene();
    myAudio = &object().add<cw::SoundSource>();
    myAudio->setPlayOnStart(false);
    items = {};

    shopContents = world.findByName("shop content panel");
    confirmPanelNoButton = world.findByName("confirmNo");
    confirmPanelYesButton = world.findByName("confirmYes");
    confirmPanelBackButton = world.findByName("confirmBack");
    confirmPanel = world.findByName("confirmPanel");
    setActive(confirmPanel, false);

    cw::GameObject* coinLabel = world.findByName("youHaveCoins");
    coinDesc = coinLabel ? coinLabel->get<cw::TextLabel>() : nullptr;
    if (coinDesc) {
        coinDesc->setEnabled(false);
        coinDesc->setText(coinLabelText());
    }
    // Builds only the first entry; the others follow through callLater. The entries read their
    // counts from the store, so getBoughtItems can come afterwards.
    setupShop();
    if (coinDesc) coinDesc->setEnabled(true);
    getBoughtItems();
}

void shopPanel::onFrame() {
    // The key's work ends here: nothing under the shop sees it.
    if (engine().input().takeBack()) {
        if (isActive(confirmPanel)) {
            setActive(confirmPanel, false);
        } else if (menu* controller = menu::myShip ? menu::myShip->get<menu>() : nullptr) {
            // Leaving by the back key is leaving by the close button: the banner returns and the
            // coins are stored.
            controller->hideShop();
        }
    }
    // Waits for the full list, since setupShop runs the same pass after the last entry. The pass
    // stores the coins in lastCoins, so it runs once for each change seen here.
    if (lastCoins != menu::coins && addLoop >= numbItems) fadeItemsWeCantAfford();
    if (coinDesc) coinDesc->setText(coinLabelText());
}

void shopPanel::setupShop() {
    if (addLoop >= numbItems) return;
    const cw::GameObject* original = engine().resources().findTemplate(itemTemplate);
    // Returning before callLater ends the building: addLoop stays where it is until setupShop is
    // called again.
    if (!original || !shopContents) {
        cw::logLine("MENU", "the shop needs the template \"shop/item\" and \"shop content panel\"");
        return;
    }
    const int n = addLoop;
    cw::GameObject& copy =
        scene().spawn(*original, original->localPosition(), original->localRotation());
    items[n] = &copy;
    copy.setParent(shopContents.get(), false);
    if (auto* button = copy.get<cw::Button>()) button->addClickHandler([this] { buyItem(); });

    const catalogue::Good& good = catalogue::goods[n];
    if (auto* data = copy.get<itemData>()) {
        data->maxAllowed = good.maxAllowed;
        data->dependsOn = -1;
        data->itemNumber = n;
        data->numberWeHave = catalogue::storedOwnedCount(n);
        data->title = good.title;
        data->des = good.description;
        data->price = good.price;
        data->pic = good.picture;
    }
    auto setText = [&copy](const char* child, const cw::Phrase& text) {
        if (cw::GameObject* part = copy.child(child))
            if (auto* label = part->get<cw::TextLabel>()) label->setText(text);
    };
    setText("title", std::string(good.title));
    setText("desc", std::string(good.description));
    setText("price", cw::Phrase("Get it for {price}").with("price", good.price));
    if (cw::GameObject* picture = copy.child("itemPic"))
        if (auto* image = picture->get<cw::Image>()) image->setSprite(catalogue::picturePath(good));

    // Counted before the test, so the last entry schedules nothing. The first is built at the
    // start and the 17th 16 steps of 0.25 s later, after about 4 s.
    ++addLoop;
    if (addLoop < numbItems) {
        callLater("setupShop", entryInterval);
    } else {
        fadeItemsWeCantAfford();
        fadeItemsWeHaveMax();
    }
}

void shopPanel::buyItem() {
    const auto* ui = engine().system<cw::UiSystem>();
    const itemData* clicked = nullptr;
    // The pressed entry is the selected widget; look upward in case a part of it was selected.
    for (cw::GameObject* o = ui ? ui->selected() : nullptr; o && !clicked; o = o->parent())
        clicked = o->get<itemData>();
    // dataOf rejects a number outside the list or an entry without data, so itemSelected is set
    // only to a usable item.
    if (!clicked || !dataOf(clicked->itemNumber)) return;
    itemSelected = clicked->itemNumber;
    // The close of an answered confirmation still pending must not shut this one.
    cancelCall("hideConfirmPanel");
    const itemData& good = *dataOf(itemSelected);

    auto* pic = confirmPanel ? confirmPanel->child("pic") : nullptr;
    cw::Image* picture = pic ? pic->get<cw::Image>() : nullptr;
    if (picture)
        if (const auto* itemPic = entryPart<cw::Image>(itemSelected, "itemPic"))
            picture->setSprite(itemPic->sprite());

    // The limit is tested before the coins, so a player who is at the limit and also short of
    // coins is told of the limit. A price equal to the coins is affordable: with 100 coins a price
    // of 100 gets the offer, 101 does not.
    if (good.numberWeHave < good.maxAllowed) {
        if (menu::coins < good.price) {
            setConfirmText("itemToBuy", cw::playerText("Not enough coins !"));
            setConfirmText("info", cw::playerText("Play a mini game to earn more"));
            if (picture) picture->setColor(faded);
            play(notenoughcoinssound);
        } else {
            setConfirmText("itemToBuy", cw::Phrase("Get {good} for {price} ?")
                                            .withText("good", good.title)
                                            .with("price", good.price));
            if (picture) picture->setColor(white);
            setConfirmText("info", "");
            play(clickSound);
        }
        showAnswerButtons(true, false);
    } else {
        setConfirmText("itemToBuy", cw::Phrase("You have {count} {good}")
                                        .with("count", good.numberWeHave)
                                        .withText("good", good.title));
        setConfirmText("info", cw::playerText("Sorry you can't buy more"));
        showAnswerButtons(false, true);
    }
    setActive(confirmPanel, true);
}

void shopPanel::yesBuyItem() {
    itemData* good = dataOf(itemSelected);
    // The coins are tested again because the panel also offers Yes when they are short. That case
    // closes at once, without the two seconds of an answer.
    if (!good || menu::coins < good->price) {
        hideConfirmPanel();
        return;
    }
    // With both buttons hidden no second click on Yes can arrive during the two seconds; it would
    // buy the good once more.
    showAnswerButtons(false, false);
    // Scheduled before the save is tried, so the panel closes after a failure as well as after a
    // purchase.
    callLater("hideConfirmPanel", answerSeconds);
    // A reference into the shared counts, still at the old value until the save has succeeded.
    // With 2 owned, 500 coins and a price of 120, the save holds 3 and 380; a failure writes 2 and
    // 500 back.
    int& owned = goodsBought[static_cast<std::size_t>(itemSelected)];
    const int coinsBefore = menu::coins;
    // The good and the coins it cost are one save: a crash between two saves would leave it free. It is
    // bought only once that save is on the disk; when it fails, the coins and the good go back.
    menu::coins -= good->price;
    if (!savedState::writeAndSave({{savedKeys::itemKey(itemSelected), owned + 1}, {savedKeys::coins, menu::coins}})) {
        menu::coins = coinsBefore;
        savedState::write({{savedKeys::itemKey(itemSelected), owned}, {savedKeys::coins, coinsBefore}});
        setConfirmText("info", notSavedText);
        play(noBuySound);
        return;
    }
    // buyItem and the tint passes read numberWeHave, so both counts rise together. Once the coins
    // have dropped, the next onFrame tints again and greys an entry that just reached its limit.
    ++owned;
    ++good->numberWeHave;
    setConfirmText("info", cw::playerText("You Got It !"));
    play(buySound);
}

void shopPanel::noBuyItem() {
    setConfirmText("info", cw::playerText("Not bought"));
    showAnswerButtons(false, false);
    callLater("hideConfirmPanel", answerSeconds);
    play(noBuySound);
}

void shopPanel::hideConfirmPanel() { setActive(confirmPanel, false); }

void shopPanel::getBoughtItems() {
    for (int i = 0; i < numbItems; ++i)
        goodsBought[static_cast<std::size_t>(i)] = catalogue::storedOwnedCount(i);
}

void shopPanel::fadeItemsWeCantAfford() {
    lastCoins = menu::coins;
    if (menu::coinsText) menu::coinsText->setText(cw::Phrase("coins {coins}").with("coins", menu::coins));
    // An entry at its limit stays grey whatever the coins: it cannot be bought.
    for (int i = 0; i < numbItems; ++i)
        if (const itemData* good = dataOf(i))
            tintEntry(i, menu::coins < good->price || good->numberWeHave >= good->maxAllowed);
}

void shopPanel::fadeItemsWeHaveMax() {
    for (int i = 0; i < numbItems; ++i)
        if (const itemData* good = dataOf(i); good && good->numberWeHave >= good->maxAllowed)
            tintEntry(i, true);
}

void shopPanel::play(const cw::ClipRef& clip) {
    if (!myAudio) return;
    myAudio->setClip(clip);
    myAudio->play();
}

// Returns nullptr for a number outside 0 to numbItems - 1, for an entry not built yet and for one
// without itemData. The tint loops rely on this to pass over gaps.
itemData* shopPanel::dataOf(int item) const {
    if (item < 0 || item >= numbItems) return nullptr;
    cw::GameObject* entry = items[static_cast<std::size_t>(item)].get();
    return entry ? entry->get<itemData>() : nullptr;
}

template <class T>
T* shopPanel::entryPart(int item, const char* name) const {
    if (item < 0 || item >= numbItems) return nullptr;
    cw::GameObject* entry = items[static_cast<std::size_t>(item)].get();
    cw::GameObject* part = entry ? entry->child(name) : nullptr;
    return part ? part->get<T>() : nullptr;
}

// Both tint passes colour entries through here, so they agree on the parts; white also removes an
// earlier grey once the coins suffice.
void shopPanel::tintEntry(int item, bool greyed) {
    const cw::Vec4 tint = greyed ? grey : white;
    if (auto* price = entryPart<cw::TextLabel>(item, "price")) price->setColor(tint);
    if (auto* basket = entryPart<cw::Image>(item, "basket")) basket->setColor(tint);
}

void shopPanel::setConfirmText(const char* child, const cw::Phrase& text) {
    cw::GameObject* part = confirmPanel ? confirmPanel->child(child) : nullptr;
    if (auto* label = part ? part->get<cw::TextLabel>() : nullptr) label->setText(text);
}

// Sets all three buttons on each call, so none stays visible from the face shown before.
void shopPanel::showAnswerButtons(bool yesAndNo, bool back) {
    setActive(confirmPanelYesButton, yesAndNo);
    setActive(confirmPanelNoButton, yesAndNo);
    setActive(confirmPanelBackButton, back);
}

cw::Phrase shopPanel::coinLabelText() const { return cw::Phrase("You have {coins} coins").with("coins", menu::coins); }
