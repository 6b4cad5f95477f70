// The house ads from the driver: how the next load ends, and finishing or closing the clip on screen, so
// that every path of a rewarded video can be tried (docs/automation.md).
#include <string>

#include "app/AppRuntime.h"
#include "app/driver/FeatureCommands.h"
#include "engagement/HouseAdClipScreen.h"
#include "platform/engine/World.h"

namespace vantorel::driver {
namespace {

using Ads = vt::HouseAds;

const char* HeldName(Ads::Held held) {
    switch (held) {
        case Ads::Held::None:
            return "none";
        case Ads::Held::Loading:
            return "loading";
        case Ads::Held::Loaded:
            return "loaded";
        case Ads::Held::Failed:
            return "failed";
    }
    return "none";
}

const char* NextName(Ads::NextLoad next) {
    switch (next) {
        case Ads::NextLoad::Succeed:
            return "succeed";
        case Ads::NextLoad::Fail:
            return "fail";
        case Ads::NextLoad::Stall:
            return "stall";
    }
    return "succeed";
}

std::string TextArg(const rapidjson::Value& args, const char* key) {
    auto it = args.FindMember(key);
    if (it == args.MemberEnd()) return "";
    if (!it->value.IsString()) throw CommandError(std::string("\"") + key + "\" must be a text");
    return it->value.GetString();
}

void WriteStatus(AppRuntime& app, JsonWriter& w) {
    Ads& ads = app.Ads();
    w.Key("held"), w.String(HeldName(ads.GetHeld()));
    w.Key("next"), w.String(NextName(ads.GetNextLoad()));
    w.Key("showing"), w.Bool(ads.Showing());
    w.Key("clip");
    if (const vt::HouseAdClip* clip = ads.Clip()) {
        w.String(clip->id.c_str());
    } else {
        w.Null();
    }
    auto* screen = app.World().Root().GetComponentInChildren<HouseAdClipScreen>();
    if (ads.Showing() && screen && screen->Playing()) {
        w.Key("elapsed"), w.Double(screen->Elapsed());
        w.Key("ended"), w.Bool(screen->Ended());
    }
}

// {"cmd":"ads"}: the status; "next": "succeed" | "fail" | "stall" sets how the next load ends;
// "clip": "finish" | "close" ends the countdown of the clip on screen or takes the clip away.
void AdsCommand(AppRuntime& app, const rapidjson::Value& args, JsonWriter& w) {
    Ads& ads = app.Ads();
    if (std::string next = TextArg(args, "next"); !next.empty()) {
        if (next == "succeed")
            ads.SetNextLoad(Ads::NextLoad::Succeed);
        else if (next == "fail")
            ads.SetNextLoad(Ads::NextLoad::Fail);
        else if (next == "stall")
            ads.SetNextLoad(Ads::NextLoad::Stall);
        else
            throw CommandError("\"next\" must be \"succeed\", \"fail\" or \"stall\"");
    }
    if (std::string clip = TextArg(args, "clip"); !clip.empty()) {
        if (clip != "finish" && clip != "close")
            throw CommandError("\"clip\" must be \"finish\" or \"close\"");
        if (!ads.Showing()) throw CommandError("no house ad is showing");
        if (clip == "finish")
            ads.FinishClip();
        else
            ads.CloseClip();
    }
    WriteStatus(app, w);
}

}  // namespace

void AddAdsCommands(FeatureCommandTable& table) {
    table["ads"] = AdsCommand;
}

}  // namespace vantorel::driver
