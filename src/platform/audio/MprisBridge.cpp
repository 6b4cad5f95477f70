/*
 * Presents the track player on the bus as an MPRIS object. The constructor connects, registers
 * both interfaces at one path and then asks for the name, all under a private GLib context; calls
 * and name changes wait there until Pump dispatches them, so Pump has to run regularly. OnCall
 * turns methods into media requests and OnGet reads properties from the player's current state,
 * while PublishChanges compares that state with what was last sent. If setup fails, connection_
 * stays null and Pump does nothing.
 */
#include "platform/audio/MprisBridge.h"

#include <gio/gio.h>

#include <filesystem>

#include "platform/log/Log.h"

namespace vt {
namespace {

// The order of the two interfaces matters: the constructor registers them by index, the root one
// first and the player second. Every property is read-only, in keeping with the null setter in
// kVTable.
constexpr const char* kIntrospection = R"(<node>
  <interface name="org.mpris.MediaPlayer2">
    <method name="Raise"/>
    <method name="Quit"/>
    <property name="CanQuit" type="b" access="read"/>
    <property name="CanRaise" type="b" access="read"/>
    <property name="HasTrackList" type="b" access="read"/>
    <property name="Identity" type="s" access="read"/>
    <property name="DesktopEntry" type="s" access="read"/>
    <property name="SupportedUriSchemes" type="as" access="read"/>
    <property name="SupportedMimeTypes" type="as" access="read"/>
  </interface>
  <interface name="org.mpris.MediaPlayer2.Player">
    <method name="Next"/>
    <method name="Previous"/>
    <method name="Pause"/>
    <method name="PlayPause"/>
    <method name="Stop"/>
    <method name="Play"/>
    <method name="Seek"><arg direction="in" name="Offset" type="x"/></method>
    <method name="SetPosition">
      <arg direction="in" name="TrackId" type="o"/><arg direction="in" name="Position" type="x"/>
    </method>
    <method name="OpenUri"><arg direction="in" name="Uri" type="s"/></method>
    <signal name="Seeked"><arg name="Position" type="x"/></signal>
    <property name="PlaybackStatus" type="s" access="read"/>
    <property name="LoopStatus" type="s" access="read"/>
    <property name="Rate" type="d" access="read"/>
    <property name="Shuffle" type="b" access="read"/>
    <property name="Metadata" type="a{sv}" access="read"/>
    <property name="Volume" type="d" access="read"/>
    <property name="Position" type="x" access="read"/>
    <property name="MinimumRate" type="d" access="read"/>
    <property name="MaximumRate" type="d" access="read"/>
    <property name="CanGoNext" type="b" access="read"/>
    <property name="CanGoPrevious" type="b" access="read"/>
    <property name="CanPlay" type="b" access="read"/>
    <property name="CanPause" type="b" access="read"/>
    <property name="CanSeek" type="b" access="read"/>
    <property name="CanControl" type="b" access="read"/>
  </interface>
</node>)";

// A negative track means nothing has been played yet. A track that ran to its end reads as Paused,
// because Current() reports it as not playing.
const char* PlaybackStatus(const TrackPlayer::Status& s) {
    if (s.track < 0) return "Stopped";
    return s.playing ? "Playing" : "Paused";
}

// Gives an empty dictionary before the first track. The id has to be a D-Bus object path rather
// than a number, so track 3 becomes /org/vantorel/track/3.
GVariant* Metadata(const TrackPlayer::Status& s) {
    GVariantBuilder b;
    g_variant_builder_init(&b, G_VARIANT_TYPE("a{sv}"));
    if (s.track >= 0) {
        std::string id = "/org/vantorel/track/" + std::to_string(s.track);
        g_variant_builder_add(&b, "{sv}", "mpris:trackid", g_variant_new_object_path(id.c_str()));
        g_variant_builder_add(&b, "{sv}", "xesam:title", g_variant_new_string(s.title.c_str()));
    }
    return g_variant_builder_end(&b);
}

GVariant* EmptyStrings() {
    return g_variant_new_strv(nullptr, 0);
}

void OnCall(GDBusConnection*, const char*, const char*, const char* iface, const char* method, GVariant*,
            GDBusMethodInvocation* invocation, gpointer self) {
    TrackPlayer& player = static_cast<MprisBridge*>(self)->Player();
    std::string m = method;
    if (std::string(iface) == "org.mpris.MediaPlayer2.Player") {
        if (m == "Play") player.MediaRequest(true);
        // Stop is passed on as the same request as Pause.
        if (m == "Pause" || m == "Stop") player.MediaRequest(false);
        if (m == "PlayPause") player.MediaRequest(!player.Current().playing);
        // One track at a time, chosen on the screen: next, previous, seeking and opening do nothing.
    }
    // None of the methods has an out argument, so a null value is a complete reply. Methods that
    // do nothing are answered too, or their callers would wait for a timeout.
    g_dbus_method_invocation_return_value(invocation, nullptr);
}

// GDBus checks names against the introspection data before it asks, so the last line is reached
// only by the remaining boolean properties. A new property of another type needs a branch of its
// own, as the value must match the declared type; the same holds for PlayerProperty.
GVariant* RootProperty(const std::string& name) {
    if (name == "Identity") return g_variant_new_string("Vantorel");
    if (name == "DesktopEntry") return g_variant_new_string("vantorel");
    if (name == "SupportedUriSchemes" || name == "SupportedMimeTypes") return EmptyStrings();
    return g_variant_new_boolean(FALSE);  // CanQuit, CanRaise, HasTrackList
}

GVariant* PlayerProperty(TrackPlayer& player, const std::string& name) {
    TrackPlayer::Status s = player.Current();
    if (name == "PlaybackStatus") return g_variant_new_string(PlaybackStatus(s));
    if (name == "LoopStatus") return g_variant_new_string("Track");
    if (name == "Metadata") return Metadata(s);
    // MPRIS counts in microseconds: 2.5 seconds goes out as 2500000.
    if (name == "Position") return g_variant_new_int64(static_cast<gint64>(s.position * 1e6));
    if (name == "Rate" || name == "Volume" || name == "MinimumRate" || name == "MaximumRate")
        return g_variant_new_double(1.0);
    if (name == "CanPlay") return g_variant_new_boolean(player.TrackCount() > 0);
    if (name == "CanPause" || name == "CanControl") return g_variant_new_boolean(TRUE);
    return g_variant_new_boolean(FALSE);  // Shuffle, CanGoNext, CanGoPrevious, CanSeek
}

GVariant* OnGet(GDBusConnection*, const char*, const char*, const char* iface, const char* property, GError**,
                gpointer self) {
    if (std::string(iface) == "org.mpris.MediaPlayer2") return RootProperty(property);
    return PlayerProperty(static_cast<MprisBridge*>(self)->Player(), property);
}

const GDBusInterfaceVTable kVTable = {OnCall, OnGet, nullptr, {nullptr}};

// The session bus as GLib finds it, but never started on demand: no bus, no media controls.
std::string SessionBusAddress() {
    if (const char* env = g_getenv("DBUS_SESSION_BUS_ADDRESS"); env && *env) return env;
    if (const char* runtime = g_getenv("XDG_RUNTIME_DIR")) {
        // With an error code, exists does not throw; a folder that cannot be read counts as having
        // no bus.
        std::error_code ec;
        std::filesystem::path socket = std::filesystem::path(runtime) / "bus";
        if (std::filesystem::exists(socket, ec)) return "unix:path=" + socket.string();
    }
    return {};
}

}  // namespace

MprisBridge::MprisBridge(TrackPlayer& player, const std::string& address) : player_(player) {
    std::string bus = address.empty() ? SessionBusAddress() : address;
    if (bus.empty()) {
        log::Info("No session bus: the media keys are not answered");
        return;
    }
    context_ = g_main_context_new();
    // GDBus delivers calls and name callbacks to the context that is the thread's default when
    // they are registered, so this comes before all of that and is undone at the end.
    g_main_context_push_thread_default(context_);
    GError* error = nullptr;
    // A connection made from a bare address needs both flags: one to authenticate as the client,
    // the other to say hello to the bus and receive a unique name.
    auto flags = static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                   G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
    connection_ = g_dbus_connection_new_for_address_sync(bus.c_str(), flags, nullptr, nullptr, &error);
    // Each step runs only if the one before it worked, so error is set at most once and a nonzero
    // playerId_ means that everything up to there succeeded.
    if (connection_) introspection_ = g_dbus_node_info_new_for_xml(kIntrospection, &error);
    if (introspection_) {
        rootId_ = g_dbus_connection_register_object(connection_, kObjectPath, introspection_->interfaces[0],
                                                    &kVTable, this, nullptr, &error);
        if (rootId_)
            playerId_ = g_dbus_connection_register_object(
                connection_, kObjectPath, introspection_->interfaces[1], &kVTable, this, nullptr, &error);
    }
    if (playerId_) {
        // Asked for last, so that whoever sees the name appear finds the objects already in place.
        // The answer arrives through Pump, so NameOwned() is still false when the constructor
        // returns.
        nameId_ = g_bus_own_name_on_connection(
            connection_, kBusName, G_BUS_NAME_OWNER_FLAGS_NONE,
            [](GDBusConnection*, const char*, gpointer self) {
                static_cast<MprisBridge*>(self)->SetNameOwned(true);
            },
            [](GDBusConnection*, const char*, gpointer self) {
                static_cast<MprisBridge*>(self)->SetNameOwned(false);
            },
            this, nullptr);
    } else {
        log::Warn(std::string("The media keys are not answered: ") + (error ? error->message : "no bus"));
        // With connection_ null, Ok() is false and the destructor skips the registration ids; it
        // still frees the introspection data and the context.
        if (connection_) g_object_unref(connection_);
        connection_ = nullptr;
    }
    if (error) g_error_free(error);
    g_main_context_pop_thread_default(context_);
}

MprisBridge::~MprisBridge() {
    if (connection_) {
        g_main_context_push_thread_default(context_);
        // The name goes before the objects, so it never points to a player that no longer answers.
        // The flush then sends what is still queued before our reference is dropped.
        if (nameId_) g_bus_unown_name(nameId_);
        if (playerId_) g_dbus_connection_unregister_object(connection_, playerId_);
        if (rootId_) g_dbus_connection_unregister_object(connection_, rootId_);
        g_dbus_connection_flush_sync(connection_, nullptr, nullptr);
        g_object_unref(connection_);
        g_main_context_pop_thread_default(context_);
    }
    if (introspection_) g_dbus_node_info_unref(introspection_);
    if (context_) {
        // Runs whatever is still queued for this context while the bridge's members exist, since
        // the name callbacks hold a pointer to it.
        while (g_main_context_iteration(context_, FALSE)) {
        }
        g_main_context_unref(context_);
    }
}

void MprisBridge::Pump() {
    if (!connection_) return;
    // A frame runs what is waiting, never more than a few rounds, so the bus cannot hold a frame up.
    for (int i = 0; i < 16 && g_main_context_iteration(context_, FALSE); ++i) {
    }
    // Comes after the dispatch, so a change made by a call just handled is announced in the same
    // frame.
    PublishChanges();
}

void MprisBridge::PublishChanges() {
    TrackPlayer::Status s = player_.Current();
    std::string status = PlaybackStatus(s);
    // lastTrack_ starts at -2, which matches no track and not the -1 of an idle player, so the
    // first Pump publishes even "Stopped". A new title or position alone sends nothing.
    if (status == lastStatus_ && s.track == lastTrack_) return;
    lastStatus_ = status;
    lastTrack_ = s.track;
    GVariantBuilder changed;
    g_variant_builder_init(&changed, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&changed, "{sv}", "PlaybackStatus", g_variant_new_string(status.c_str()));
    g_variant_builder_add(&changed, "{sv}", "Metadata", Metadata(s));
    // g_variant_new ends the builder and takes its contents; the null stands for an empty list of
    // invalidated properties.
    g_dbus_connection_emit_signal(
        connection_, nullptr, kObjectPath, "org.freedesktop.DBus.Properties", "PropertiesChanged",
        g_variant_new("(sa{sv}as)", "org.mpris.MediaPlayer2.Player", &changed, nullptr), nullptr);
}

}  // namespace vt
