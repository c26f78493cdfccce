#pragma once
// `itemData`: the record carried by every shop entry. It does nothing on its own; the shop fills it
// while it builds the entry, and a click on the entry finds its good through `itemNumber`.
#include <string>

#include "engine/core/behaviour.h"

class itemData : public cw::BehaviourOf<itemData> {
public:
    static constexpr const char* kind = "itemData";
    static void describe(cw::BehaviourTypeBuilder<itemData>&) {}

    int itemNumber = 0;     // 0 to 16
    std::string title;      // the good's name as shown
    std::string des;        // the good's description as shown
    std::string pic;        // sprite name; the sprite is "goods/" + pic
    int price = 0;          // coins
    int maxAllowed = 10;    // the most units a player may own
    int dependsOn = -1;     // another good this one needs; -1, and no rule reads it
    int numberWeHave = 0;   // units owned: the stored count at build time, raised by each purchase
};
