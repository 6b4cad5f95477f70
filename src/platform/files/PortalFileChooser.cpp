/*
 * Talks to the desktop portal over D-Bus without blocking while the user chooses.
 * MakePortalFileChooser opens a connection and checks that a portal is running; the chooser's two
 * methods then build their options and pass them to Ask, which subscribes to the answer and sends
 * the call. Replies and signals wait in a private main context until Poll runs it, and every
 * outcome, chosen, cancelled or failed, leaves through Finish. Poll therefore has to be called
 * regularly, on the thread that owns the chooser.
 */
#include <gio/gio.h>

#include <string>

#include "platform/files/FileChooser.h"
#include "platform/log/Log.h"

namespace vt {
namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kChooser = "org.freedesktop.portal.FileChooser";

// One request at a time: the portal answers with a Response signal on a request object whose path is made
// from our bus name and a token of ours, subscribed to before the call so that no answer is missed.
class PortalFileChooser final : public FileChooser {
  public:
    // Takes over one reference to each argument, which the destructor gives back.
    PortalFileChooser(GMainContext* context, GDBusConnection* bus) : context_(context), bus_(bus) {}
    ~PortalFileChooser() override {
        // The subscription carries a bare pointer to this object, so it is dropped before the
        // connection is released.
        EndRequest();
        g_object_unref(bus_);
        g_main_context_unref(context_);
    }

    bool ChooseToSave(const std::string& title, const std::string& suggestedName, Done done) override {
        GVariantBuilder options;
        g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
        g_variant_builder_add(&options, "{sv}", "current_name", g_variant_new_string(suggestedName.c_str()));
        return Ask("SaveFile", title, options, std::move(done));
    }

    bool ChooseToOpen(const std::string& title, const Filter& filter, Done done) override {
        GVariantBuilder options;
        g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
        // a(sa(us)): each filter a name and its glob patterns (kind 0); all files stay a choice.
        GVariantBuilder filters;
        g_variant_builder_init(&filters, G_VARIANT_TYPE("a(sa(us))"));
        auto add = [&](const std::string& name, const std::vector<std::string>& patterns) {
            GVariantBuilder globs;
            g_variant_builder_init(&globs, G_VARIANT_TYPE("a(us)"));
            for (const std::string& p : patterns) g_variant_builder_add(&globs, "(us)", 0u, p.c_str());
            g_variant_builder_add(&filters, "(sa(us))", name.c_str(), &globs);
        };
        add(filter.name, filter.patterns);
        add("All files", {"*"});
        // For "Card files" with *.txt and *.csv the value is [("Card files", [(0, "*.txt"), (0,
        // "*.csv")]), ("All files", [(0, "*")])].
        g_variant_builder_add(&options, "{sv}", "filters", g_variant_builder_end(&filters));
        return Ask("OpenFile", title, options, std::move(done));
    }

    void Poll() override {
        // FALSE means never wait: the loop handles what is ready and ends at the first turn that
        // finds nothing. The done callbacks run inside this call.
        while (g_main_context_iteration(context_, FALSE)) {
        }
    }

    // Code 0 means the user chose, 1 that they cancelled, and anything else that the dialog ended
    // some other way. A file and a problem are never both set.
    void Answered(guint32 code, GVariant* results) {
        Answer a;
        if (code == 0) {
            const gchar** uris = nullptr;
            // "^a&s" allocates only the array; its strings still belong to results, hence g_free
            // and not g_strfreev.
            if (g_variant_lookup(results, "uris", "^a&s", &uris) && uris && uris[0]) {
                if (gchar* path = g_filename_from_uri(uris[0], nullptr, nullptr)) {
                    a.file = path;
                    g_free(path);
                }
            }
            g_free(uris);
            if (a.file.empty()) a.problem = "the chooser gave no local file";
        } else if (code == 1) {
            a.cancelled = true;
        } else {
            a.problem = "the file chooser failed";
        }
        Finish(a);
    }

    void CallFailed(const std::string& why) {
        log::Warn("The desktop's file chooser could not be asked: " + why);
        Answer a;
        a.problem = why;
        Finish(a);
    }

  private:
    bool Ask(const char* method, const std::string& title, GVariantBuilder& options, Done done) {
        // A set done_ marks a request as still open. The refused caller's options are cleared here
        // because no message will consume them.
        if (done_) {
            g_variant_builder_clear(&options);
            return false;
        }
        // A unique name of :1.42 becomes 1_42, so the first request listens on
        // /org/freedesktop/portal/desktop/request/1_42/vantorel1. The portal builds the same path
        // from handle_token, so both sides must follow this rule exactly.
        std::string sender = g_dbus_connection_get_unique_name(bus_) + 1;  // without the leading ':'
        for (char& c : sender)
            if (c == '.') c = '_';
        // The counter gives each request a path of its own, so a late Response to an earlier one
        // cannot be taken for this one's.
        const std::string token = "vantorel" + std::to_string(++requests_);
        const std::string path = std::string(kPortalPath) + "/request/" + sender + "/" + token;
        g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
        g_variant_builder_add(&options, "{sv}", "modal", g_variant_new_boolean(TRUE));

        done_ = std::move(done);
        // GDBus delivers signals and call results to the context that is thread-default when they
        // are requested. Without this push they would go to another context and Poll would never
        // see them.
        g_main_context_push_thread_default(context_);
        subscription_ = g_dbus_connection_signal_subscribe(
            // The path is ours alone; a well-known sender name would not match the portal's unique one.
            bus_, nullptr, "org.freedesktop.portal.Request", "Response", path.c_str(), nullptr,
            G_DBUS_SIGNAL_FLAGS_NONE,
            [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* params,
               gpointer self) {
                guint32 code = 2;
                GVariant* results = nullptr;
                g_variant_get(params, "(u@a{sv})", &code, &results);
                static_cast<PortalFileChooser*>(self)->Answered(code, results);
                g_variant_unref(results);
            },
            this, nullptr);
        // G_MAXINT switches the call's timeout off.
        g_dbus_connection_call(
            bus_, kPortal, kPortalPath, kChooser, method,
            g_variant_new("(ssa{sv})", "", title.c_str(), &options), G_VARIANT_TYPE("(o)"),
            G_DBUS_CALL_FLAGS_NO_AUTO_START, G_MAXINT, nullptr,
            [](GObject* bus, GAsyncResult* result, gpointer self) {
                GError* error = nullptr;
                GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, &error);
                // A reply only says that the request was accepted; the user's choice comes later
                // through the Response signal, so done_ stays set.
                if (reply) {
                    g_variant_unref(reply);
                    return;
                }
                auto* chooser = static_cast<PortalFileChooser*>(self);
                chooser->CallFailed(error ? error->message : "no reply");
                if (error) g_error_free(error);
            },
            this);
        g_main_context_pop_thread_default(context_);
        return true;
    }

    void EndRequest() {
        if (subscription_) g_dbus_connection_signal_unsubscribe(bus_, subscription_);
        subscription_ = 0;
    }

    // done_ is emptied before the callback runs, so the callback may ask for another file at once
    // without being refused. The explicit nullptr matters because a moved-from std::function has
    // no specified content.
    void Finish(const Answer& a) {
        EndRequest();
        Done done = std::move(done_);
        done_ = nullptr;
        if (done) done(a);
    }

    GMainContext* context_;
    GDBusConnection* bus_;
    Done done_;
    guint subscription_ = 0;
    unsigned requests_ = 0;
};

}  // namespace

std::unique_ptr<FileChooser> MakePortalFileChooser(const std::string& busAddress) {
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    GError* error = nullptr;
    // A connection of our own, so that its answers wait in our context for Poll.
    gchar* address = busAddress.empty() ? g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error)
                                        : g_strdup(busAddress.c_str());
    GDBusConnection* bus =
        address ? g_dbus_connection_new_for_address_sync(
                      address,
                      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                      nullptr, nullptr, &error)
                : nullptr;
    g_free(address);
    std::unique_ptr<FileChooser> out;
    if (bus) {
        // Only a portal already running is asked: starting one could take longer than a user waits.
        GVariant* owner = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                      "org.freedesktop.DBus", "NameHasOwner",
                                                      g_variant_new("(s)", kPortal), G_VARIANT_TYPE("(b)"),
                                                      G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, nullptr);
        // Stays FALSE when the query fails or takes longer than its 1000 ms, which counts as no
        // portal.
        gboolean running = FALSE;
        if (owner) {
            g_variant_get(owner, "(b)", &running);
            g_variant_unref(owner);
        }
        if (running) {
            // The chooser gets a context reference of its own, since the local one is dropped
            // below, and takes over the only reference to bus. The other branch has to release bus
            // itself.
            out = std::make_unique<PortalFileChooser>(g_main_context_ref(context), bus);
        } else {
            log::Info("No desktop portal runs: files are chosen in the documents folder");
            g_object_unref(bus);
        }
    } else {
        log::Info(std::string("No session bus for the file chooser: ") +
                  (error ? error->message : "unknown"));
    }
    if (error) g_error_free(error);
    // Matches the push at the top on every path, so the caller's thread-default context is back in
    // place.
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
    return out;
}

}  // namespace vt
