/*
 * Defines LoadNotify, which ties the NotifyApi table to libnotify.so.4.
 */
#include "platform/services/NotifyLibrary.h"

namespace vt {

VT_LIBRARY_LOADER(LoadNotify, NotifyApi, "libnotify.so.4", VT_NOTIFY_FUNCTIONS)

}  // namespace vt
