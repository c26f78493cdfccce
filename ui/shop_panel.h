#pragma once
// `shopPanel`: the goods shop inside the shop canvas "ShopCanvas" (`menu::shop`).
//
// The list of the 17 goods of ui/catalogue.h is built once per run of the app, one entry every 0.25 s of
// game time from the template "shop/item" into "shop content panel", starting on the first frame on
// which the canvas is active. A click on an entry opens the confirmation panel "confirmPanel" in one of
// three faces: an offer (Yes and No), short of coins (Yes and No; Yes then closes), or the owner's limit
// reached (Back only).
//
// A purchase lowers `menu::coins`, raises the good's owned count and stores the count and the coins in
// one save at once, so a crash never leaves the good without its price paid. The back key closes the
// confirmation panel first, then the shop as its close button does (menu::hideShop). A new
// confirmation cancels the pending close of an answered one.
//
// The canvas must be active when the scene loads, with every object named here active inside it (the
// controller hides the canvas at its start, and this shop's start step hides the confirmation panel).
#include <array>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/phrase.h"
#include "engine/core/scene.h"
#include "game/saved_keys.h"

namespace cw {
class SoundSource;
class TextLabel;
}  // namespace cw

class itemData;

class shopPanel : public cw::BehaviourOf<shopPanel> {
public:
    static constexpr const char* kind = "shopPanel";
    // Content fields "buySound", "notenoughcoinssound", "noBuySound", "clickSound"; operations
    // setupShop, buyItem, yesBuyItem, noBuyItem, hideConfirmPanel, getBoughtItems,
    // fadeItemsWeCantAfford and fadeItemsWeHaveMax.
    static void describe(cw::BehaviourTypeBuilder<shopPanel>& b);

    // The number of goods; item numbers run from 0 to numbItems - 1.
    static constexpr int numbItems = savedKeys::itemCount;
    // Game seconds between two entries of the list being built.
    static constexpr float entryInterval = 0.25f;
    // Seconds an answered confirmation stays on screen.
    static constexpr float answerSeconds = 2.0f;
    // The answer to a purchase whose save failed: nothing is bought and the coins stay.
    static constexpr const char* notSavedText = cw::playerText("Not bought: it could not be saved");

    cw::ObjectRef shopContents;  // "shop content panel"
    cw::TextLabel* coinDesc = nullptr;  // the label of "youHaveCoins"
    std::array<cw::ObjectRef, numbItems> items;  // the entries by item number, as they are built
    cw::ObjectRef confirmPanel;  // "confirmPanel": children "itemToBuy", "info" and "pic"
    cw::ObjectRef confirmPanelYesButton;
    cw::ObjectRef confirmPanelNoButton;
    cw::ObjectRef confirmPanelBackButton;
    int itemSelected = 0;  // the item clicked last
    int lastCoins = 0;     // the coins at the last affordability pass
    cw::SoundSource* myAudio = nullptr;
    cw::ClipRef buySound, notenoughcoinssound, noBuySound, clickSound;
    // Owned count per item number: loaded from the store at the shop's start, raised by purchases.
    static std::array<int, numbItems> goodsBought;
    int addLoop = 0;  // entries built so far; numbItems once the list is complete

    void onStart() override;
    void onFrame() override;

    // Builds entry `addLoop`, then schedules the next one, or runs both tint passes after the last.
    void setupShop();
    // Click handler of every entry: the selected widget's itemData names the good.
    void buyItem();
    void yesBuyItem();
    void noBuyItem();
    void hideConfirmPanel();
    void getBoughtItems();
    // Tints each entry's price and basket grey when its price is above the coins or it is owned up to
    // its limit, white otherwise.
    void fadeItemsWeCantAfford();
    // Tints grey the price and basket of each entry owned up to its limit.
    void fadeItemsWeHaveMax();

    static void resetShared() { goodsBought = {}; }

private:
    void play(const cw::ClipRef& clip);
    itemData* dataOf(int item) const;
    // The entry's child `name` holding component T, or nullptr.
    template <class T>
    T* entryPart(int item, const char* name) const;
    void tintEntry(int item, bool grey);
    void setConfirmText(const char* child, const cw::Phrase& text);
    void showAnswerButtons(bool yesAndNo, bool back);
    cw::Phrase coinLabelText() const;
};
