/*
 * Each frame joins the current once-told line and the reason for not saving into one text, and
 * shows the label and its background only while that text is not empty. Without a status source or
 * a text label, onFrame does nothing.
 */
#include "game/save_notice.h"

#include "engine/core/engine.h"
#include "engine/core/text_catalogue.h"
#include "engine/widgets/text_label.h"
#include "game/game_context.h"
#include "platform/save_status.h"

void saveNotice::onStart() {
    back_ = object().child("saveNoticeBack");
    textObject_ = object().child("saveNoticeText");
    text_ = textObject_ ? textObject_->get<cw::TextLabel>() : nullptr;
}

void saveNotice::onFrame() {
    cw::SaveStatus* status = gameContext().saveStatus;
    if (!status || !text_) return;
    onceLeft_ -= engine().clock().realDelta();
    // An empty answer clears the expired line and leaves the time at zero, so the next frame asks
    // again.
    if (onceLeft_ <= 0.0) {
        once_ = status->takeOnceNotice();
        onceLeft_ = once_.pattern().empty() ? 0.0 : onceSeconds;
    }
    // Each line is shown in the player's language; together they are one text of two lines.
    std::string lines;
    for (const cw::Phrase& line : {once_, status->notSavedNotice()}) {
        if (line.pattern().empty()) continue;
        if (!lines.empty()) lines += '\n';
        lines += cw::shownText(engine(), line);
    }
    const bool shown = !lines.empty();
    if (shown) text_->setText(cw::Phrase("{lines}").with("lines", lines));
    if (textObject_->active() != shown) textObject_->setActive(shown);
    if (back_ && back_->active() != shown) back_->setActive(shown);
}
