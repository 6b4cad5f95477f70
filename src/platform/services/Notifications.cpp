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

std::int64_t InAppNotifications::Schedule(const std::string& channel, const std::string& title,
                                          const std::string& body, std::int64_t fireTicks) {
    Notification n{nextId_++, channel, title, body, fireTicks, Notification::Status::Scheduled};
    history_.push_back(n);
    return n.id;
}

void InAppNotifications::CancelAllScheduled() {
    for (auto& n : history_)
        if (n.status == Notification::Status::Scheduled) n.status = Notification::Status::Cancelled;
}

void InAppNotifications::CancelAllDisplayed() {
    // Shown notifications leave the tray; the history keeps that they were shown.
}

void InAppNotifications::Deliver(std::int64_t nowTicks) {
    for (auto& n : history_) {
        if (n.status == Notification::Status::Scheduled && n.fireTicks <= nowTicks) {
            n.status = Notification::Status::Shown;
            Show(n);
        }
    }
}

}  // namespace vt
