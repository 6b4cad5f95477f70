/*
 * Keeps each notification in history_ and moves it from Scheduled to Shown or Cancelled in place,
 * without removing it. Schedule and the cancelling and delivering calls keep nextDue_ at the
 * earliest pending fire time, which lets Deliver return at once on most frames. Subclasses hook in
 * through Show.
 */
#include "platform/services/Notifications.h"

#include <algorithm>

namespace vt {

void InAppNotifications::RegisterChannel(const NotificationChannel& channel) {
    auto it = std::find_if(channels_.begin(), channels_.end(), [&](auto& c) { return c.id == channel.id; });
    if (it == channels_.end()) {
        channels_.push_back(channel);
    } else {
        *it = channel;
    }
}

const NotificationChannel* InAppNotifications::FindChannel(const std::string& id) const {
    auto it = std::find_if(channels_.begin(), channels_.end(), [&](auto& c) { return c.id == id; });
    // The pointer goes into channels_, so registering a new channel may invalidate it.
    return it == channels_.end() ? nullptr : &*it;
}

std::int64_t InAppNotifications::Schedule(const std::string& channel, const std::string& title,
                                          const std::string& body, std::int64_t fireTicks) {
    Notification n{nextId_++, channel, title, body, fireTicks, Notification::Status::Scheduled};
    history_.push_back(n);
    nextDue_ = std::min(nextDue_, fireTicks);
    return n.id;
}

void InAppNotifications::CancelAllScheduled() {
    for (auto& n : history_)
        if (n.status == Notification::Status::Scheduled) n.status = Notification::Status::Cancelled;
    RecomputeNextDue();
}

void InAppNotifications::CancelAllDisplayed() {
    // Shown notifications leave the tray; the history keeps that they were shown.
}

void InAppNotifications::Deliver(std::int64_t nowTicks) {
    // With notices due at 100 and 200, Deliver(150) shows the first and moves nextDue_ to 200;
    // calls before 200 then return here.
    if (nowTicks < nextDue_) return;
    // Show may be overridden to do anything; index, so that it cannot invalidate what we walk.
    for (std::size_t i = 0; i < history_.size(); ++i) {
        if (history_[i].status == Notification::Status::Scheduled && history_[i].fireTicks <= nowTicks) {
            history_[i].status = Notification::Status::Shown;
            // Marked first and passed as a copy: a nested Deliver cannot show it again, and a
            // Schedule inside Show may reallocate history_ without harming the argument.
            Notification shown = history_[i];
            Show(shown);
        }
    }
    RecomputeNextDue();
}

void InAppNotifications::RecomputeNextDue() {
    nextDue_ = std::numeric_limits<std::int64_t>::max();
    for (const auto& n : history_)
        if (n.status == Notification::Status::Scheduled) nextDue_ = std::min(nextDue_, n.fireTicks);
}

}  // namespace vt
