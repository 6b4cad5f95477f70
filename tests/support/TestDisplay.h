#pragma once
// A private X display (Xvfb, on a display number it finds free) and a connection to it, through which a
// test can look at windows, stand in for the window manager, and wait for what the server reports, each
// wait bounded.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace vantorel::testing {

struct FreeX {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using XReply = std::unique_ptr<T, FreeX>;
using XEvent = XReply<xcb_generic_event_t>;

class TestDisplay {
  public:
    static constexpr const char* kServer = "/usr/bin/Xvfb";
    using Clock = std::chrono::steady_clock;

    TestDisplay() {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&fa, out[0]);
        std::vector<std::string> args = {kServer, "-displayfd", "1", "-nolisten",
                                         "tcp",   "-screen",    "0", "800x600x24"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&server_, kServer, &fa, nullptr, argv.data(), environ) != 0) server_ = -1;
        posix_spawn_file_actions_destroy(&fa);
        close(out[1]);
        // The server writes its display number once it takes connections.
        std::string number;
        char ch;
        pollfd p{out[0], POLLIN, 0};
        while (server_ > 0 && poll(&p, 1, 60'000) == 1 && read(out[0], &ch, 1) == 1 && ch != '\n')
            number += ch;
        close(out[0]);
        if (number.empty()) return;
        name_ = ":" + number;
        c_ = xcb_connect(name_.c_str(), nullptr);
        if (xcb_connection_has_error(c_)) return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    }
    ~TestDisplay() {
        if (c_) xcb_disconnect(c_);
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }
    TestDisplay(const TestDisplay&) = delete;
    TestDisplay& operator=(const TestDisplay&) = delete;

    bool Ok() const { return root_ != XCB_WINDOW_NONE; }
    const std::string& Name() const { return name_; }
    xcb_connection_t* C() const { return c_; }
    xcb_window_t Root() const { return root_; }

    xcb_atom_t Atom(const char* name) const {
        XReply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(
            c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
        return r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }

    // Asks for `mask` events of window `w`; false when the server refused (another client holds them).
    bool Listen(xcb_window_t w, uint32_t mask) const {
        XReply<xcb_generic_error_t> e(
            xcb_request_check(c_, xcb_change_window_attributes_checked(c_, w, XCB_CW_EVENT_MASK, &mask)));
        return !e;
    }

    // A round trip: whatever the server did for any client before it is reported by now.
    void Sync() const { std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }

    // The next event, or none once `deadline` has passed.
    XEvent Next(Clock::time_point deadline) const {
        for (;;) {
            if (XEvent e{xcb_poll_for_event(c_)}) return e;
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0 || xcb_connection_has_error(c_)) return nullptr;
            pollfd p{xcb_get_file_descriptor(c_), POLLIN, 0};
            poll(&p, 1, static_cast<int>(left));
        }
    }

    // The events already reported, after a round trip.
    std::vector<XEvent> Pending() const {
        Sync();
        std::vector<XEvent> events;
        while (XEvent e{xcb_poll_for_queued_event(c_)}) events.push_back(std::move(e));
        return events;
    }

    // A text property of a window ("" when it has none).
    std::string Text(xcb_window_t w, xcb_atom_t property) const {
        XReply<xcb_get_property_reply_t> r(xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, w, property, XCB_ATOM_ANY, 0, 1 << 16), nullptr));
        if (!r) return {};
        return std::string(static_cast<const char*>(xcb_get_property_value(r.get())),
                           xcb_get_property_value_length(r.get()));
    }

    // The root's children from the bottom of the stack to its top.
    std::vector<xcb_window_t> Stack() const {
        XReply<xcb_query_tree_reply_t> t(xcb_query_tree_reply(c_, xcb_query_tree(c_, root_), nullptr));
        if (!t) return {};
        xcb_window_t* w = xcb_query_tree_children(t.get());
        return {w, w + xcb_query_tree_children_length(t.get())};
    }

    // A plain window of the test's own, shown.
    xcb_window_t Window() const {
        xcb_window_t w = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, w, root_, 0, 0, 800, 600, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_map_window(c_, w);
        Sync();
        return w;
    }

  private:
    pid_t server_ = -1;
    std::string name_;
    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
};

}  // namespace vantorel::testing
