// The keyboard as the driver presses it: one key with its modifiers, then one frame.
#include <map>
#include <string>

#include "app/AppRuntime.h"
#include "app/driver/FeatureCommands.h"
#include "platform/engine/Input.h"

namespace vantorel::driver {
namespace {

// The letters share the one value Key::Letter, so the caller must pass on the character itself:
// "q" gives Letter, "tab" gives Tab. Names are case-sensitive, so "Q", like "7" or an empty name,
// throws CommandError.
vt::Key KeyNamed(const std::string& name) {
    static const std::map<std::string, vt::Key, std::less<>> keys = {
        {"tab", vt::Key::Tab},      {"up", vt::Key::Up},
        {"down", vt::Key::Down},    {"left", vt::Key::Left},
        {"right", vt::Key::Right},  {"space", vt::Key::Space},
        {"enter", vt::Key::Return}, {"backspace", vt::Key::Backspace},
        {"escape", vt::Key::Back},
    };
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return vt::Key::Letter;
    auto it = keys.find(name);
    if (it == keys.end())
        throw CommandError(
            "\"key\" must be tab, up, down, left, right, space, enter, backspace, escape or a letter a to z");
    return it->second;
}

// An absent flag counts as false, but a present one must be a JSON boolean: 1 or null throws
// CommandError. The arguments must be a JSON object, as FindMember requires.
bool Flag(const rapidjson::Value& a, const char* name) {
    auto it = a.FindMember(name);
    if (it == a.MemberEnd()) return false;
    if (!it->value.IsBool()) throw CommandError(std::string("\"") + name + "\" must be true or false");
    return it->value.GetBool();
}

}  // namespace

void AddKeyCommands(FeatureCommandTable& table) {
    // {"cmd":"key","key":"tab","shift":true}
    table["key"] = [](AppRuntime& app, const rapidjson::Value& a, JsonWriter& w) {
        auto it = a.FindMember("key");
        if (it == a.MemberEnd() || !it->value.IsString()) throw CommandError("\"key\" (text) is required");
        const vt::Key key = KeyNamed(it->value.GetString());
        // Shift and ctrl both true give kModShift | kModCtrl. The key and the flags are checked
        // before any input is pushed, so a bad argument leaves no key press behind and runs no
        // frame.
        const unsigned mods = (Flag(a, "shift") ? vt::kModShift : 0u) | (Flag(a, "alt") ? vt::kModAlt : 0u) |
                              (Flag(a, "ctrl") ? vt::kModCtrl : 0u);
        if (key == vt::Key::Letter)
            app.World().GetInput().PushLetter(it->value.GetString()[0], mods);
        else
            app.World().GetInput().PushKey(key, mods);
        // Runs after the push and before the answer, so the frame count written below is read once
        // this step is done.
        app.Frame(1.f / 60.f);
        w.Key("frame"), w.Uint64(app.World().FrameCount());
    };
}

}  // namespace vantorel::driver
