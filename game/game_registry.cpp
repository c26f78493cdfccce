#include "game/game_registry.h"

#include "game/menu.h"
#include "swimmer/diver.h"
#include "swimmer/my_joystick.h"
#include "swimmer/spin_prop.h"

void registerGameComponents(cw::ComponentRegistry& registry) {
    registry.addBehaviour<menu>();
    registry.addBehaviour<myJoystick>();
    registry.addBehaviour<diver>();
    registry.addBehaviour<spinProp>();
}

void resetGameState() {
    menu::resetShared();
    myJoystick::resetShared();
}
