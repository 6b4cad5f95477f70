// A second instance started on a data folder that another one holds brings the first one's window
// forward where the desktop allows, and exits at once where it does not: under a real X server, with the
// test standing in for the window manager where one is needed.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "app/RunProgram.h"
#include "platform/desktop/FolderWindow.h"
#include "support/AppFixture.h"
#include "support/ChildProcess.h"
#include "support/TestDisplay.h"

namespace vantorel {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::TestDisplay;
using testing::XEvent;
using vt::RaiseOutcome;

constexpr auto kStartUp = 120s;  // a windowed start in software on a busy machine
constexpr auto kLimit = 2000ms;

class SecondInstanceWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(access(TestDisplay::kServer, X_OK), 0) << "Xvfb is installed with the tests' packages";
        dir = testing::FreshFolder("second-window");
        data = dir / "data";
        x.emplace();
        ASSERT_TRUE(x->Ok()) << "the virtual display did not start";
        if (const char* d = std::getenv("DISPLAY")) previous = d;
        setenv("DISPLAY", x->Name().c_str(), 1);
        mark = x->Atom(vt::kFolderWindowProperty);
    }
    void TearDown() override {
        if (previous)
            setenv("DISPLAY", previous->c_str(), 1);
        else
            unsetenv("DISPLAY");
        x.reset();
        fs::remove_all(dir);
    }

    std::vector<std::string> Windowed() const {
        return {VT_APP_BINARY, "--data-dir", data.string(), "--window-height", "400"};
    }
    testing::ProgramResult Second() const { return testing::RunProgram(Windowed(), dir / "second"); }

    // What a window manager that follows the desktop's conventions says of itself: it activates windows.
    void BecomeWindowManager() {
        ASSERT_TRUE(
            x->Listen(x->Root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY));
        activate = x->Atom("_NET_ACTIVE_WINDOW");
        xcb_change_property(x->C(), XCB_PROP_MODE_REPLACE, x->Root(), x->Atom("_NET_SUPPORTED"),
                            XCB_ATOM_ATOM, 32, 1, &activate);
        x->Sync();
    }

    // Follows the windows that appear until one carries the folder's mark. As the window manager it
    // shows what asks to be shown and gives what asks for a place that place.
    xcb_window_t AwaitMarkedWindow(bool manage) {
        const std::string key = fs::weakly_canonical(data).string();
        auto marked = [&](xcb_window_t w) { return x->Text(w, mark) == key; };
        const auto deadline = TestDisplay::Clock::now() + kStartUp;
        while (XEvent e = x->Next(deadline)) {
            switch (e->response_type & 0x7f) {
                case XCB_CREATE_NOTIFY: {
                    xcb_window_t w = reinterpret_cast<xcb_create_notify_event_t*>(e.get())->window;
                    x->Listen(w, XCB_EVENT_MASK_PROPERTY_CHANGE);
                    if (marked(w)) return w;
                    break;
                }
                case XCB_PROPERTY_NOTIFY: {
                    auto* p = reinterpret_cast<xcb_property_notify_event_t*>(e.get());
                    if (p->atom == mark && marked(p->window)) return p->window;
                    break;
                }
                case XCB_MAP_REQUEST:
                    if (manage)
                        xcb_map_window(x->C(), reinterpret_cast<xcb_map_request_event_t*>(e.get())->window);
                    break;
                case XCB_CONFIGURE_REQUEST:
                    if (manage) Configure(*reinterpret_cast<xcb_configure_request_event_t*>(e.get()));
                    break;
            }
            xcb_flush(x->C());
        }
        return XCB_WINDOW_NONE;
    }

    void Configure(const xcb_configure_request_event_t& r) {
        std::vector<uint32_t> values;
        const uint16_t mask = r.value_mask;
        if (mask & XCB_CONFIG_WINDOW_X) values.push_back(static_cast<uint32_t>(r.x));
        if (mask & XCB_CONFIG_WINDOW_Y) values.push_back(static_cast<uint32_t>(r.y));
        if (mask & XCB_CONFIG_WINDOW_WIDTH) values.push_back(r.width);
        if (mask & XCB_CONFIG_WINDOW_HEIGHT) values.push_back(r.height);
        if (mask & XCB_CONFIG_WINDOW_BORDER_WIDTH) values.push_back(r.border_width);
        if (mask & XCB_CONFIG_WINDOW_SIBLING) values.push_back(r.sibling);
        if (mask & XCB_CONFIG_WINDOW_STACK_MODE) values.push_back(r.stack_mode);
        xcb_configure_window(x->C(), r.window, mask, values.data());
    }

    // The requests to activate a window that reached the window manager, sent by any client.
    std::vector<xcb_client_message_event_t> Activations() {
        std::vector<xcb_client_message_event_t> asked;
        for (const XEvent& e : x->Pending()) {
            if ((e->response_type & 0x7f) != XCB_CLIENT_MESSAGE) continue;
            auto* m = reinterpret_cast<xcb_client_message_event_t*>(e.get());
            if (m->type == activate) asked.push_back(*m);
        }
        return asked;
    }

    static void ExpectRefused(const testing::ProgramResult& second) {
        EXPECT_TRUE(second.ExitedWith(1)) << second.Describe();
        EXPECT_NE(second.err.find("Vantorel is already running with the data folder"), std::string::npos)
            << second.Describe();
    }

    fs::path dir, data;
    std::optional<TestDisplay> x;
    std::optional<std::string> previous;
    xcb_atom_t mark = XCB_ATOM_NONE, activate = XCB_ATOM_NONE;
};

TEST_F(SecondInstanceWindow, AsksTheWindowManagerToActivateTheFirstOnesWindow) {
    BecomeWindowManager();
    testing::ChildProcess first(Windowed());
    ASSERT_TRUE(first.Started());
    xcb_window_t window = AwaitMarkedWindow(true);
    ASSERT_NE(window, XCB_WINDOW_NONE) << "the first instance's window carries its folder";
    Activations();  // whatever the first one asked for itself while it started

    ExpectRefused(Second());
    std::vector<xcb_client_message_event_t> asked = Activations();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].window, window);
    EXPECT_EQ(asked[0].data.data32[0], 2u) << "as a user's own doing, which window managers honour";
}

TEST_F(SecondInstanceWindow, PutsTheFirstOnesWindowOnTopWhereNoWindowManagerRuns) {
    ASSERT_TRUE(x->Listen(x->Root(), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY));
    testing::ChildProcess first(Windowed());
    ASSERT_TRUE(first.Started());
    xcb_window_t window = AwaitMarkedWindow(false);
    ASSERT_NE(window, XCB_WINDOW_NONE);
    const xcb_window_t cover = x->Window();
    ASSERT_EQ(x->Stack().back(), cover) << "another window covers the first one's";

    ExpectRefused(Second());
    x->Sync();
    EXPECT_EQ(x->Stack().back(), window);
}

TEST_F(SecondInstanceWindow, OfAFirstOneWithoutAWindowAsksForNothing) {
    BecomeWindowManager();
    testing::ChildProcess first({VT_APP_BINARY, "--headless", "--driver", "--data-dir", data.string()});
    ASSERT_TRUE(first.Started());
    ASSERT_NE(first.Ask(R"({"cmd":"step"})").find(R"("ok":true)"), std::string::npos)
        << "it holds the folder";
    const xcb_window_t other = x->Window();
    vt::MarkFolderWindow(other, dir / "another-folder", kLimit);

    ExpectRefused(Second());
    EXPECT_TRUE(Activations().empty());
}

// The search itself, in this process: which window is the folder's, and what it does without a display.
struct Case {
    const char* name;
    const char* markedFor;  // the folder, relative to the test's, that a window of the test is marked for
    const char* raised;     // the folder, so spelt, whose window is to be brought forward
    RaiseOutcome expected;
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class FolderWindowSearch : public SecondInstanceWindow, public ::testing::WithParamInterface<Case> {};

TEST_P(FolderWindowSearch, FindsTheWindowMarkedForTheSameFolder) {
    const Case& c = GetParam();
    const xcb_window_t window = x->Window();
    if (*c.markedFor) {
        ASSERT_TRUE(vt::MarkFolderWindow(window, dir / c.markedFor, kLimit));
    }
    const xcb_window_t cover = x->Window();
    EXPECT_EQ(vt::RaiseFolderWindow(dir / c.raised, kLimit), c.expected);
    x->Sync();
    EXPECT_EQ(x->Stack().back(), c.expected == RaiseOutcome::Raised ? window : cover);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FolderWindowSearch,
    ::testing::Values(Case{"TheSameFolder", "data", "data", RaiseOutcome::Raised},
                      Case{"SpeltAnotherWay", "data", "data/../data/.", RaiseOutcome::Raised},
                      Case{"NoWindowMarked", "", "data", RaiseOutcome::NoWindow},
                      Case{"AnotherFolder", "data-two", "data", RaiseOutcome::NoWindow},
                      Case{"AFolderInside", "data", "data/inner", RaiseOutcome::NoWindow}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SecondInstanceWindow, WithoutADisplayThereIsNothingToRaise) {
    unsetenv("DISPLAY");
    EXPECT_EQ(vt::RaiseFolderWindow(data, kLimit), RaiseOutcome::NoDisplay);
    setenv("DISPLAY", ":", 1);
    EXPECT_EQ(vt::RaiseFolderWindow(data, kLimit), RaiseOutcome::NoDisplay);
}

TEST_F(SecondInstanceWindow, ADisplayThatNeverAnswersDoesNotHoldItUp) {
    // A socket where an X server would listen, which takes the connection and never answers.
    int silent = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(silent, 0);
    int number = 60000 + getpid() % 5000;
    for (;; ++number) {
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        const std::string name = "/tmp/.X11-unix/X" + std::to_string(number);
        std::memcpy(a.sun_path + 1, name.data(), name.size());  // the abstract name: no file is made
        if (bind(silent, reinterpret_cast<sockaddr*>(&a), sizeof(sa_family_t) + 1 + name.size()) == 0) break;
        ASSERT_LT(number, 70000);
    }
    ASSERT_EQ(listen(silent, 4), 0);
    setenv("DISPLAY", (":" + std::to_string(number)).c_str(), 1);
    EXPECT_EQ(vt::RaiseFolderWindow(data, 200ms), RaiseOutcome::TimedOut);
    close(silent);  // which ends the connection left waiting
}

}  // namespace
}  // namespace vantorel
