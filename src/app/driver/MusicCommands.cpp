// The music player's driver commands: what the track player plays, and which sound clips were played.
#include "app/AppRuntime.h"
#include "app/driver/FeatureCommands.h"
#include "platform/audio/TrackPlayer.h"

namespace vantorel::driver {

void AddMusicCommands(FeatureCommandTable& table) {
    table["music"] = [](AppRuntime& app, const rapidjson::Value&, JsonWriter& w) {
        const vt::TrackPlayer& player = app.Music();
        // The members from "track" to "paused" come from this one copy, so they describe the same
        // moment.
        vt::TrackPlayer::Status now = player.Current();
        w.Key("track");
        // A negative track means that none is current: the title becomes null, while the members
        // after it are still written.
        if (now.track < 0) {
            w.Null();
        } else {
            w.String(now.title);
        }
        w.Key("file");
        w.String(now.file);
        w.Key("position");
        w.Double(now.position);
        w.Key("playing");
        w.Bool(now.playing);
        w.Key("paused");
        // Paused is derived, not stored: track 2 not playing gives true, track -1 gives false.
        w.Bool(now.track >= 0 && !now.playing);
        w.Key("loaded");
        w.Int(player.TrackCount());
        w.Key("plays");
        w.StartArray();
        // The history holds track ids; each is written as its file, in history order, repeats
        // included.
        for (int id : player.PlayHistory()) w.String(player.File(id));
        w.EndArray();
    };
    table["clips"] = [](AppRuntime& app, const rapidjson::Value&, JsonWriter& w) {
        w.Key("clips");
        w.StartArray();
        for (const std::string& clip : app.Audio().played) w.String(clip);
        w.EndArray();
    };
}

}  // namespace vantorel::driver
