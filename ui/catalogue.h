#pragma once
// The goods the shop sells, in item-number order (0 to 16): the numbering the shop, the saved state
// ("item" + number) and the tank's population share. Constants of the shop, not a data file.
#include <array>
#include <string_view>

#include "game/saved_keys.h"

namespace catalogue {

struct Good {
    std::string_view title;        // the name as shown
    std::string_view description;  // the description as shown
    std::string_view picture;      // sprite name; the sprite is loaded from "goods/" + picture
    int price;                     // whole coins
    int maxAllowed;                // the most units a player may own
};

inline constexpr int goodsCount = savedKeys::itemCount;

// Every good may be owned ten times, except the fixed decorations (once) and the submarine (twice).
inline constexpr int defaultMaxAllowed = 10;

extern const std::array<Good, goodsCount> goods;

// The resource path of a good's picture sprite: "goods/" followed by its picture name.
std::string picturePath(const Good& good);

// How many of good `item` the saved state says the player owns, from 0 to the good's `maxAllowed` (a
// count from a tampered store would otherwise fill the tank without end).
int storedOwnedCount(int item);

}  // namespace catalogue
