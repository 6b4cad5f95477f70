#include "platform/services/NotifyLibrary.h"

namespace vt {

const NotifyApi* LoadNotify(std::string* why) {
    static LibraryTable<NotifyApi> table("libnotify.so.4", [](SharedLibrary& library, NotifyApi& api) {
        VT_NOTIFY_FUNCTIONS(VT_LIBRARY_BIND)
    });
    return table.Get(why);
}

}  // namespace vt
