// The desktop portal's file chooser asked over a private session bus, where a portal of the test's answers
// as the desktop's does; and the fallbacks where no chooser is installed.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/files/FileChooser.h"
#include "support/ChildProcess.h"

namespace vantorel {
namespace {

namespace fs = std::filesystem;

// Answers OpenFile and SaveFile as the portal does: the reply names the request object made from the
// caller's name and token, and the answer comes later as its Response signal.
struct FakePortal {
    // A context of the portal's own: its callbacks run only inside Pump, on the test's thread, so
    // the fields below need no lock.
    GMainContext* context = g_main_context_new();
    GDBusConnection* bus = nullptr;
    // Read when a call arrives, so a test can change it between two requests.
    guint32 answer = 0;  // 0 chosen, 1 cancelled
    // Encoded as a URI, with %20 for the space, so the chooser has to decode it into a path.
    std::string uri = "file:///home/someone/Documents/picked%20file.txt";
    // What the latest calls asked for. An option missing from a call leaves the earlier value
    // standing.
    std::string method, title, currentName, filters;
    bool owned = false;

    // 0 means not registered; the destructor relies on this when Start failed or was never called.
    guint nameId = 0, objectId = 0;

    // The name and the object are given back while the connection still exists, then it is closed.
    // The last Pump runs what this left queued before the context goes.
    ~FakePortal() {
        if (nameId) g_bus_unown_name(nameId);
        if (bus && objectId) g_dbus_connection_unregister_object(bus, objectId);
        if (bus) {
            g_dbus_connection_close_sync(bus, nullptr, nullptr);
            g_object_unref(bus);
        }
        Pump();
        g_main_context_unref(context);
    }

    // True means connected and registered, not yet reachable: the name is granted later, through
    // Pump, so callers wait for `owned` before they look for the portal.
    bool Start(const std::string& address) {
        // GLib delivers the connection's and the object's callbacks to the context that is the
        // thread's default when they are set up.
        g_main_context_push_thread_default(context);
        // The message bus flag makes the connection greet the daemon and receive the unique name
        // that other clients need to reach it.
        bus = g_dbus_connection_new_for_address_sync(
            address.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        if (!bus) return false;
        // Describes both methods with the same arguments, so one handler serves them and tells
        // them apart by name.
        static const char* kXml =
            "<node><interface name='org.freedesktop.portal.FileChooser'>"
            "<method name='OpenFile'><arg type='s' direction='in'/><arg type='s' direction='in'/>"
            "<arg type='a{sv}' direction='in'/><arg type='o' direction='out'/></method>"
            "<method name='SaveFile'><arg type='s' direction='in'/><arg type='s' direction='in'/>"
            "<arg type='a{sv}' direction='in'/><arg type='o' direction='out'/></method>"
            "</interface></node>";
        GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kXml, nullptr);
        static const GDBusInterfaceVTable kTable = {
            [](GDBusConnection* c, const gchar* sender, const gchar*, const gchar*, const gchar* name,
               GVariant* params, GDBusMethodInvocation* call, gpointer self) {
                auto& p = *static_cast<FakePortal*>(self);
                const gchar *parent = nullptr, *title = nullptr;
                GVariant* options = nullptr;
                // The strings are borrowed from the parameters, but the options come as a
                // reference of our own, released at the end of the handler. The token and current
                // name point into the options, so they are used before that.
                g_variant_get(params, "(&s&s@a{sv})", &parent, &title, &options);
                p.method = name;
                p.title = title;
                const gchar *token = nullptr, *current = nullptr;
                g_variant_lookup(options, "handle_token", "&s", &token);
                if (g_variant_lookup(options, "current_name", "&s", &current)) p.currentName = current;
                if (GVariant* f = g_variant_lookup_value(options, "filters", G_VARIANT_TYPE("a(sa(us))"))) {
                    gchar* text = g_variant_print(f, FALSE);
                    p.filters = text;
                    g_free(text);
                    g_variant_unref(f);
                }
                // Drops the leading colon and replaces the dots: with the sender :1.5 and the
                // token abc the path ends in 1_5/abc. The caller can work out the same path and
                // listen on it before it asks.
                std::string who = sender + 1;
                for (char& ch : who)
                    if (ch == '.') ch = '_';
                const std::string path =
                    "/org/freedesktop/portal/desktop/request/" + who + "/" + (token ? token : "");
                // The reply goes first and the signal after it, as two separate messages; the
                // chosen file is only ever in the signal.
                g_dbus_method_invocation_return_value(call, g_variant_new("(o)", path.c_str()));
                GVariantBuilder results;
                g_variant_builder_init(&results, G_VARIANT_TYPE_VARDICT);
                const gchar* uris[] = {p.uri.c_str(), nullptr};
                // A cancelled answer carries empty results, so the chooser must not expect a list
                // of files there.
                if (p.answer == 0)
                    g_variant_builder_add(&results, "{sv}", "uris", g_variant_new_strv(uris, 1));
                // Sent to the caller alone, on the path of its own request. Building the message
                // uses up the results builder, so nothing has to be freed for it.
                g_dbus_connection_emit_signal(c, sender, path.c_str(), "org.freedesktop.portal.Request",
                                              "Response", g_variant_new("(ua{sv})", p.answer, &results),
                                              nullptr);
                g_variant_unref(options);
            },
            nullptr,
            nullptr,
            {}};
        objectId = g_dbus_connection_register_object(bus, "/org/freedesktop/portal/desktop",
                                                     info->interfaces[0], &kTable, this, nullptr, nullptr);
        // The registration holds its own reference to the interface, so the parsed description can
        // go now.
        g_dbus_node_info_unref(info);
        nameId = g_bus_own_name_on_connection(
            bus, "org.freedesktop.portal.Desktop", G_BUS_NAME_OWNER_FLAGS_NONE,
            [](GDBusConnection*, const gchar*, gpointer self) {
                static_cast<FakePortal*>(self)->owned = true;
            },
            nullptr, this, nullptr);
        g_main_context_pop_thread_default(context);
        return true;
    }
    // Handles what is ready and returns without waiting, so the chooser, which runs on the same
    // thread, gets its turn.
    void Pump() {
        while (g_main_context_iteration(context, FALSE)) {
        }
    }
};

class PortalChooserTest : public ::testing::Test {
  protected:
    // Declared before the portal, so it is destroyed after it: the portal can still give back its
    // name and close its connection while the bus runs.
    std::unique_ptr<testing::ChildProcess> daemon;
    FakePortal portal;
    std::string address;

    void SetUp() override {
        if (!fs::exists("/usr/bin/dbus-daemon"))
            GTEST_SKIP() << "needs dbus-daemon (scripts/install-deps.sh --test)";
        // The daemon stays in the foreground as our child and prints its address on standard
        // output. Reading that line also waits until there is an address to connect to.
        daemon = std::make_unique<testing::ChildProcess>(std::vector<std::string>{
            "/usr/bin/dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"});
        ASSERT_TRUE(daemon->Started());
        address = daemon->ReadLine();
        ASSERT_FALSE(address.empty());
    }
    // Runs both sides, as frames do, until the answer came or a generous limit passed.
    template <class Done>
    void RunUntil(vt::FileChooser& chooser, Done done) {
        // The two sides take turns because either would wait forever for the other. Running out of
        // time only ends the loop, so callers check afterwards that the answer came.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < end) {
            portal.Pump();
            chooser.Poll();
        }
    }
};

TEST_F(PortalChooserTest, NoPortalOnTheBusMeansNoChooser) {
    // The bus runs but nobody owns the portal's name, and that is found out here, not at the first
    // request, so the caller can use its fallback.
    EXPECT_EQ(vt::MakePortalFileChooser(address), nullptr);
}

TEST_F(PortalChooserTest, AsksThePortalAndHearsItsAnswer) {
    ASSERT_TRUE(portal.Start(address));
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!portal.owned && std::chrono::steady_clock::now() < end) portal.Pump();
    // The chooser is made only after this; without an owner of the name there would be none.
    ASSERT_TRUE(portal.owned);
    auto chooser = vt::MakePortalFileChooser(address);
    ASSERT_NE(chooser, nullptr);

    std::optional<vt::FileChooser::Answer> got;
    // True means only that the request was sent. The answer arrives during a later Poll, so `got`
    // has to outlive the request.
    ASSERT_TRUE(chooser->ChooseToSave("Back up Vantorel", "vantorel-2026-03-14-0900.vantorel-backup",
                                      [&](const auto& a) { got = a; }));
    EXPECT_FALSE(chooser->ChooseToOpen("second", {}, [](const auto&) {})) << "one request at a time";
    RunUntil(*chooser, [&] { return got.has_value(); });
    ASSERT_TRUE(got);
    EXPECT_EQ(portal.method, "SaveFile");
    EXPECT_EQ(portal.title, "Back up Vantorel");
    EXPECT_EQ(portal.currentName, "vantorel-2026-03-14-0900.vantorel-backup");
    EXPECT_EQ(got->file, fs::path("/home/someone/Documents/picked file.txt"));
    EXPECT_FALSE(got->cancelled);

    // The same chooser is used again: the first answer has to have freed it for another request.
    portal.answer = 1;
    got.reset();
    ASSERT_TRUE(chooser->ChooseToOpen("Import flashcards", {"Card files", {"*.txt", "*.csv"}},
                                      [&](const auto& a) { got = a; }));
    RunUntil(*chooser, [&] { return got.has_value(); });
    ASSERT_TRUE(got);
    EXPECT_EQ(portal.method, "OpenFile");
    // The chooser puts each pattern in as a glob, marked 0, and adds the entry for all files
    // itself.
    EXPECT_EQ(portal.filters, "[('Card files', [(0, '*.txt'), (0, '*.csv')]), ('All files', [(0, '*')])]");
    EXPECT_TRUE(got->cancelled);
    EXPECT_TRUE(got->file.empty());
}

TEST(FileChooserFallback, WithoutAChooserTheCallerPicks) {
    // With a chooser installed the calls below would ask it instead, and neither fallback would
    // run.
    ASSERT_EQ(vt::FileChooser::Current(), nullptr);
    fs::path written;
    bool typed = false;
    // The two fallbacks differ. For saving, the fallback returns a path, which goes to the same
    // callback a chosen file would; for opening, it takes over entirely and the file callback is
    // not called. Both run before the call returns, so the results are checked right away.
    vt::ChooseFileToSave(
        "t", "n.txt", [&](const fs::path& f) { written = f; }, [] { return fs::path("/docs/n.txt"); });
    vt::ChooseFileToOpen(
        "t", {}, [](const fs::path&) { FAIL() << "nothing was chosen"; }, [&] { typed = true; });
    EXPECT_EQ(written, fs::path("/docs/n.txt"));
    EXPECT_TRUE(typed);
}

}  // namespace
}  // namespace vantorel
