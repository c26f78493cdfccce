/*
 * Makes the game's behaviour classes known to the component registry and clears the static state
 * that some of them keep.
 */
#include "game/game_registry.h"

#include "game/menu.h"
#include "game/save_notice.h"
#include "swimmer/diver.h"
#include "swimmer/my_joystick.h"
#include "swimmer/spin_prop.h"
#include "tank/fish_type1.h"
#include "tank/gem_script.h"
#include "tank/hoop_script.h"
#include "tank/pirnaha.h"
#include "tank/starfish_script.h"
#include "ui/item_data.h"
#include "ui/key_hint.h"
#include "ui/level_panel.h"
#include "ui/pause_shade.h"
#include "ui/settings_panel.h"
#include "ui/shop_panel.h"

// A behaviour class missing from this list stays unknown to a registry filled here.
void registerGameComponents(cw::ComponentRegistry& registry) {
    registry.addBehaviour<menu>();
    registry.addBehaviour<myJoystick>();
    registry.addBehaviour<diver>();
    registry.addBehaviour<spinProp>();
    registry.addBehaviour<fishType1>();
    registry.addBehaviour<pirnaha>();
    registry.addBehaviour<gemScript>();
    registry.addBehaviour<hoopScript>();
    registry.addBehaviour<starfishScript>();
    registry.addBehaviour<levelPanel>();
    registry.addBehaviour<itemData>();
    registry.addBehaviour<shopPanel>();
    registry.addBehaviour<keyHint>();
    registry.addBehaviour<pauseShade>();
    registry.addBehaviour<settingsPanel>();
    registry.addBehaviour<saveNotice>();
}

// Static members such as menu::coins belong to no single object, so destroying a scene does not
// clear them. A class that gains such state needs its own call here.
void resetGameState() {
    menu::resetShared();
    myJoystick::resetShared();
    levelPanel::resetShared();
    shopPanel::resetShared();
}
