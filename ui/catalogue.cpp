/*
 * Holds the shop's goods as one constant table and tells where a good's picture lies and how many
 * units the saved state grants. A row's position is its item number, so the key of a saved count
 * and the limit put on that count come from the same index. Titles and descriptions pass through
 * cw::playerText, which marks them for the translation template.
 */
#include "ui/catalogue.h"

#include <string>

#include "engine/core/phrase.h"
#include "game/saved_state.h"

namespace catalogue {

// Rows run from item 0 (Cute Crab) to item 16 (Starfish). Saved counts are keyed by that position,
// so inserting or reordering rows hands old counts to other goods. A missing row still compiles
// and leaves an empty good at the end.
const std::array<Good, goodsCount> goods{{
    {cw::playerText("Cute Crab"), cw::playerText("The crab scuttles around the bottom of the tank"), "crabPic", 100, 10},
    {cw::playerText("ClownFish"), cw::playerText("Here's a little fish called, Bob. Not Nemo"), "nemoPic", 100, 10},
    {cw::playerText("Puffer Fish"), cw::playerText("Watch him grow when he's scared"), "pufferPic", 250, 10},
    {cw::playerText("Stingray"), cw::playerText("It will paralzye piranha for a short while"), "stingrayPic", 600, 10},
    {cw::playerText("Gold Pearl"), cw::playerText("The mythical golden peal of Atlantis"), "pearlPic", 500, 10},
    {cw::playerText("Fine Oak Bridge"), cw::playerText("Swim under and around the oak bridge"), "bridgePic", 2500, 1},
    {cw::playerText("Pirate Treasure"), cw::playerText("The pirate treasure chest, loaded with loot"), "chestPic", 1200, 10},
    {cw::playerText("Rock Lobster"), cw::playerText("Grab this tasty lobster, he's hot"), "lobsterPic", 600, 10},
    {cw::playerText("Roman Ruins"), cw::playerText("Ancient Roman Ruins, looks great in any tank"), "ruinsPic", 5000, 1},
    {cw::playerText("Sea Horse"), cw::playerText("Lovable SeaHorse, Very special and very rare"), "seahorsePic", 5000, 10},
    {cw::playerText("Squid"), cw::playerText("Sammy the Squid"), "squidPic", 1300, 10},
    {cw::playerText("Baby Octopus"), cw::playerText("All she wants is a cuddle"), "octopusPic", 1800, 10},
    {cw::playerText("Jelly Fish"), cw::playerText("Pretty jelly fish"), "jellyfishPic", 800, 10},
    {cw::playerText("Fairy Castle"), cw::playerText("Swim through the enchanted fairy castle"), "castlePic", 25000, 1},
    {cw::playerText("Pretty Stones"), cw::playerText("Colorful wishing stones"), "stonesPic", 3000, 10},
    {cw::playerText("Yellow Sub"), cw::playerText("climb aboard the yellow submarine"), "subPic", 12000, 2},
    {cw::playerText("Starfish"), cw::playerText("She'll help clean the tank"), "starfishPic", 2800, 10},
}};

std::string picturePath(const Good& good) { return "goods/" + std::string(good.picture); }

// `item` indexes the table unchecked, so it must be 0 to 16. The upper bound is the good's own: 1
// for item 5, 2 for item 15.
int storedOwnedCount(int item) {
    return savedState::readWithin(savedKeys::itemKey(item), savedKeys::defaultItemCount, 0,
                                  goods[static_cast<std::size_t>(item)].maxAllowed);
}

}  // namespace catalogue
