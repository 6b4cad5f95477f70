#include "platform/desktop/FolderWindow.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace vt {
namespace {

struct FreeReply {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

// xcb, not Xlib: its errors are values, so a window gone meanwhile cannot end the process through a
// global error handler.
class Display {
  public:
    Display() {
        int preferred = 0;
        c_ = xcb_connect(nullptr, &preferred);
        if (xcb_connection_has_error(c_)) return;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_));
        for (int i = 0; it.rem && i < preferred; ++i) xcb_screen_next(&it);
        if (it.rem) root_ = it.data->root;
    }
    ~Display() { xcb_disconnect(c_); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool Ok() const { return root_ != XCB_WINDOW_NONE; }
    xcb_connection_t* C() const { return c_; }
    xcb_window_t Root() const { return root_; }

    // XCB_ATOM_NONE when `onlyIfExists` and no client has named it yet.
    xcb_atom_t Atom(const char* name, bool onlyIfExists = false) const {
        Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(
            c_, xcb_intern_atom(c_, onlyIfExists, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr));
        return r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }

    // The 32-bit values of a property of type `type` (empty when it is not set).
    std::vector<std::uint32_t> Values(xcb_window_t w, xcb_atom_t property, xcb_atom_t type) const {
        Reply<xcb_get_property_reply_t> r(
            xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, property, type, 0, 1 << 16), nullptr));
        if (!r || r->format != 32) return {};
        auto* v = static_cast<std::uint32_t*>(xcb_get_property_value(r.get()));
        return {v, v + xcb_get_property_value_length(r.get()) / 4};
    }

  private:
    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
};

std::string FolderKey(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::path key = std::filesystem::weakly_canonical(folder, ec);
    if (ec) key = std::filesystem::absolute(folder, ec).lexically_normal();
    // "data/." and "data" are one folder.
    if (!key.has_filename()) key = key.parent_path();
    return key.string();
}

// Runs `work` on a thread of its own and waits for it at most `limit`; nothing when it took longer (the
// thread is left to finish or to end with the process).
template <class R, class F>
std::optional<R> WithinLimit(std::chrono::milliseconds limit, F work) {
    auto task = std::make_shared<std::packaged_task<R()>>(std::move(work));
    std::future<R> result = task->get_future();
    try {
        std::thread([task] { (*task)(); }).detach();
    } catch (const std::system_error&) {
        return std::nullopt;  // no thread to be had: better no window brought forward than a wait
    }
    if (result.wait_for(limit) != std::future_status::ready) return std::nullopt;
    return result.get();
}

bool Mark(std::uint32_t window, const std::string& key) {
    Display x;
    if (!x.Ok()) return false;
    xcb_void_cookie_t done =
        xcb_change_property_checked(x.C(), XCB_PROP_MODE_REPLACE, window, x.Atom(kFolderWindowProperty),
                                    XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(key.size()), key.data());
    Reply<xcb_generic_error_t> error(xcb_request_check(x.C(), done));
    return !error;
}

// The windows a desktop shows: the window manager's list where it keeps one (its clients sit inside
// frames of its own), and the root's children, which are the clients where there is none.
std::vector<xcb_window_t> TopWindows(const Display& x) {
    std::vector<xcb_window_t> windows;
    if (xcb_atom_t list = x.Atom("_NET_CLIENT_LIST", true); list != XCB_ATOM_NONE)
        windows = x.Values(x.Root(), list, XCB_ATOM_WINDOW);
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(x.C(), xcb_query_tree(x.C(), x.Root()), nullptr));
    if (tree) {
        xcb_window_t* children = xcb_query_tree_children(tree.get());
        windows.insert(windows.end(), children, children + xcb_query_tree_children_length(tree.get()));
    }
    return windows;
}

xcb_window_t MarkedWindow(const Display& x, const std::string& key) {
    xcb_atom_t mark = x.Atom(kFolderWindowProperty, true);
    if (mark == XCB_ATOM_NONE) return XCB_WINDOW_NONE;
    const std::vector<xcb_window_t> windows = TopWindows(x);
    // All asked at once, then the answers read: one round trip, however many windows there are.
    std::vector<xcb_get_property_cookie_t> asked;
    const auto words = static_cast<std::uint32_t>(key.size() / 4 + 1);
    for (xcb_window_t w : windows)
        asked.push_back(xcb_get_property(x.C(), 0, w, mark, XCB_ATOM_STRING, 0, words));
    xcb_window_t found = XCB_WINDOW_NONE;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(x.C(), asked[i], nullptr));
        if (!r || found != XCB_WINDOW_NONE) continue;
        const char* value = static_cast<const char*>(xcb_get_property_value(r.get()));
        if (std::string(value, xcb_get_property_value_length(r.get())) == key) found = windows[i];
    }
    return found;
}

bool ManagerActivates(const Display& x, xcb_atom_t activate) {
    xcb_atom_t supported = x.Atom("_NET_SUPPORTED", true);
    if (supported == XCB_ATOM_NONE) return false;
    for (std::uint32_t a : x.Values(x.Root(), supported, XCB_ATOM_ATOM))
        if (a == activate) return true;
    return false;
}

RaiseOutcome Raise(const std::string& key) {
    Display x;
    if (!x.Ok()) return RaiseOutcome::NoDisplay;
    xcb_window_t w = MarkedWindow(x, key);
    if (w == XCB_WINDOW_NONE) return RaiseOutcome::NoWindow;
    RaiseOutcome outcome = RaiseOutcome::Raised;
    if (xcb_atom_t activate = x.Atom("_NET_ACTIVE_WINDOW", true);
        activate != XCB_ATOM_NONE && ManagerActivates(x, activate)) {
        xcb_client_message_event_t ask{};
        ask.response_type = XCB_CLIENT_MESSAGE;
        ask.format = 32;
        ask.window = w;
        ask.type = activate;
        ask.data.data32[0] = 2;  // the source: a user's own doing (they started the app again)
        ask.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(x.C(), 0, x.Root(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&ask));
        outcome = RaiseOutcome::Asked;
    } else {
        const std::uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(x.C(), w, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        xcb_set_input_focus(x.C(), XCB_INPUT_FOCUS_POINTER_ROOT, w, XCB_CURRENT_TIME);
    }
    // A round trip, so that the server has what was sent before the connection closes.
    std::free(xcb_get_input_focus_reply(x.C(), xcb_get_input_focus(x.C()), nullptr));
    return outcome;
}

}  // namespace

bool MarkFolderWindow(std::uint32_t window, const std::filesystem::path& folder,
                      std::chrono::milliseconds limit) {
    return WithinLimit<bool>(limit, [window, key = FolderKey(folder)] { return Mark(window, key); })
        .value_or(false);
}

RaiseOutcome RaiseFolderWindow(const std::filesystem::path& folder, std::chrono::milliseconds limit) {
    return WithinLimit<RaiseOutcome>(limit, [key = FolderKey(folder)] { return Raise(key); })
        .value_or(RaiseOutcome::TimedOut);
}

const char* Describe(RaiseOutcome outcome) {
    switch (outcome) {
        case RaiseOutcome::Asked:
            return "asked the window manager to bring its window forward";
        case RaiseOutcome::Raised:
            return "put its window on top";
        case RaiseOutcome::NoWindow:
            return "found no window of it on this display";
        case RaiseOutcome::NoDisplay:
            return "could not reach the display to bring its window forward";
        case RaiseOutcome::TimedOut:
            return "the display did not answer in time to bring its window forward";
    }
    return "";
}

}  // namespace vt
