/*
 * Holds the shop's table of goods and the two look-ups built on it: a good's picture path, and the
 * owned count read from the saved state within that good's limit.
 */
#include "ui/catalogue.h"

#include <string>

#include "game/saved_state.h"

namespace catalogue {

// A row's position is its item number and so part of its saved key. Moving or inserting a row
// would attach stored counts to other goods, and with fewer rows than goodsCount the rest would
// silently be empty goods.
const std::array<Good, goodsCount> goods{{
    {"Cute Crab", "The crab scuttles around the bottom of the tank", "crabPic", 100, 10},
    {"ClownFish", "Here's a little fish called, Bob. Not Nemo", "nemoPic", 100, 10},
    {"Puffer Fish", "Watch him grow when he's scared", "pufferPic", 250, 10},
    {"Stingray", "It will paralzye piranha for a short while", "stingrayPic", 600, 10},
    {"Gold Pearl", "The mythical golden peal of Atlantis", "pearlPic", 500, 10},
    {"Fine Oak Bridge", "Swim under and around the oak bridge", "bridgePic", 2500, 1},
    {"Pirate Treasure", "The pirate treasure chest, loaded with loot", "chestPic", 1200, 10},
    {"Rock Lobster", "Grab this tasty lobster, he's hot", "lobsterPic", 600, 10},
    {"Roman Ruins", "Ancient Roman Ruins, looks great in any tank", "ruinsPic", 5000, 1},
    {"Sea Horse", "Lovable SeaHorse, Very special and very rare", "seahorsePic", 5000, 10},
    {"Squid", "Sammy the Squid", "squidPic", 1300, 10},
    {"Baby Octopus", "All she wants is a cuddle", "octopusPic", 1800, 10},
    {"Jelly Fish", "Pretty jelly fish", "jellyfishPic", 800, 10},
    {"Fairy Castle", "Swim through the enchanted fairy castle", "castlePic", 25000, 1},
    {"Pretty Stones", "Colorful wishing stones", "stonesPic", 3000, 10},
    {"Yellow Sub", "climb aboard the yellow submarine", "subPic", 12000, 2},
    {"Starfish", "She'll help clean the tank", "starfishPic", 2800, 10},
}};

// The picture name is copied into a string because a string_view cannot be joined with `+` here.
// "crabPic" gives "goods/crabPic".
std::string picturePath(const Good& good) { return "goods/" + std::string(good.picture); }

// `item` must be a valid index, as it goes straight into the table. The upper bound comes from the
// row: 1 for the oak bridge, 10 for the crab.
int storedOwnedCount(int item) {
    return savedState::readWithin(savedKeys::itemKey(item), savedKeys::defaultItemCount, 0,
                                  goods[static_cast<std::size_t>(item)].maxAllowed);
}

}  // namespace catalogue
