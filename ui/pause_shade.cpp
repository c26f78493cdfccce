/*
 * Shows this object's image only while a game is being played and the clock stands still.
 */
#include "ui/pause_shade.h"

#include "engine/core/engine.h"
#include "engine/widgets/image.h"
#include "game/menu.h"

void pauseShade::onStart() {
    veil_ = object().get<cw::Image>();
    // Sets the veil's state at once, without waiting for the first frame.
    onFrame();
}

void pauseShade::onFrame() {
    if (veil_) veil_->setEnabled(menu::gameState == menu::playing && engine().clock().timeScale() == 0.0f);
}
