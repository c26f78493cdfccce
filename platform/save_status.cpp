/*
 * Holds what the player is told about saving: one standing problem for each source and a queue of
 * lines shown once. A new report replaces the former one of its source, and an empty phrase stands
 * for no problem. Each method holds the mutex for its whole body and returns phrases by value, so
 * one thread may report while another reads.
 */
#include "platform/save_status.h"

#include <cerrno>
#include <cctype>
#include <cstring>
#include <utility>

namespace cw {

void SaveStatus::notSaved(Source source, Phrase notice) {
    std::lock_guard lock(mutex_);
    problems_[static_cast<std::size_t>(source)] = std::move(notice);
}

void SaveStatus::saved(Source source) {
    std::lock_guard lock(mutex_);
    problems_[static_cast<std::size_t>(source)] = {};
}

void SaveStatus::tellOnce(Phrase notice) {
    std::lock_guard lock(mutex_);
    onceNotices_.push_back(std::move(notice));
}

Phrase SaveStatus::notSavedNotice() const {
    std::lock_guard lock(mutex_);
    // The array follows the order of the enum, so the store's problem comes before the browser's.
    for (const Phrase& problem : problems_)
        if (!problem.pattern().empty()) return problem;
    return {};
}

Phrase SaveStatus::takeOnceNotice() {
    std::lock_guard lock(mutex_);
    if (onceNotices_.empty()) return {};
    Phrase notice = std::move(onceNotices_.front());
    onceNotices_.pop_front();
    return notice;
}

Phrase notSavedBecause(std::string reason) { return Phrase("Not saved: {reason}").withText("reason", std::move(reason)); }

std::string saveFailureReason(int error) {
    switch (error) {
    case ENOSPC: return playerText("the disk is full");
    case EDQUOT: return playerText("the disk quota is used up");
    case ENOENT: return playerText("the data folder is gone");
    case EACCES:
    case EPERM: return playerText("the data folder may not be written");
    case EROFS: return playerText("the disk is read-only");
    case EIO: return playerText("the disk reported an error");
    default: break;
    }
    // Rare enough to stay in the system's words.
    std::string text = std::strerror(error);
    // The text continues a sentence, so "Too many open files" starts small. The cast matters
    // because tolower is undefined for negative char values.
    if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

}  // namespace cw
