#pragma once
// libnotify's functions as the notification display uses them, loaded on first use
// (platform/loader).
#include <libnotify/notify.h>

#include <string>

#include "platform/loader/SharedLibrary.h"

#define VT_NOTIFY_FUNCTIONS(X)                                     \
    X(init, notify_init)                                           \
    X(uninit, notify_uninit)                                       \
    X(get_server_info, notify_get_server_info)                     \
    X(get_server_caps, notify_get_server_caps)                     \
    X(notification_new, notify_notification_new)                   \
    X(notification_set_app_name, notify_notification_set_app_name) \
    X(notification_set_urgency, notify_notification_set_urgency)   \
    X(notification_show, notify_notification_show)                 \
    X(notification_close, notify_notification_close)

namespace vt {

struct NotifyApi {
    VT_NOTIFY_FUNCTIONS(VT_LIBRARY_FIELD)
};

// Null (and `why`, when given) when libnotify cannot be loaded.
const NotifyApi* LoadNotify(std::string* why);

}  // namespace vt
