#pragma once
// Media keys and the desktop's media controls: the track player answers play and pause as a Linux
// desktop player does, through MPRIS (org.mpris.MediaPlayer2) on the session bus. Everything runs on
// the main thread: the bus's calls wait in a context of our own until Pump runs them, once a frame.
#include <string>

#include "platform/audio/TrackPlayer.h"

typedef struct _GMainContext GMainContext;
typedef struct _GDBusConnection GDBusConnection;
typedef struct _GDBusNodeInfo GDBusNodeInfo;

namespace vt {

class MprisBridge {
  public:
    static constexpr const char* kBusName = "org.mpris.MediaPlayer2.vantorel";
    static constexpr const char* kObjectPath = "/org/mpris/MediaPlayer2";

    // Connects to the bus at `address`, or to the session bus when it is empty; without a bus the
    // bridge does nothing (Ok() is false) and says why in the log.
    explicit MprisBridge(TrackPlayer& player, const std::string& address = {});
    ~MprisBridge();
    MprisBridge(const MprisBridge&) = delete;
    MprisBridge& operator=(const MprisBridge&) = delete;

    bool Ok() const { return connection_ != nullptr; }
    // The bus has given us our name: the desktop can find the player.
    bool NameOwned() const { return nameOwned_; }
    // Runs the calls that came in and tells the bus what changed since the last frame.
    void Pump();

    // For the bus's handlers.
    TrackPlayer& Player() { return player_; }
    void SetNameOwned(bool owned) { nameOwned_ = owned; }

  private:
    void PublishChanges();
    TrackPlayer& player_;
    GMainContext* context_ = nullptr;
    GDBusConnection* connection_ = nullptr;
    GDBusNodeInfo* introspection_ = nullptr;
    unsigned rootId_ = 0, playerId_ = 0, nameId_ = 0;
    std::string lastStatus_;
    int lastTrack_ = -2;
    bool nameOwned_ = false;
};

}  // namespace vt
