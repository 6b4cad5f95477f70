/*
 * Answers automation commands, one JSON object per input line, against a running AppRuntime.
 * Driver::Run reads lines and passes them to Handle, which checks and parses each one, opens the
 * answer object and lets a Commands object carry it out. A handler adds its own keys to that
 * answer or throws; Handle turns the exception into an answer with "ok": false. Apart from
 * quitting, each command that was dispatched ends with EndOperation, before its answer is
 * returned. Time moves only through commands that run frames or set the clock.
 */
#include "app/driver/Driver.h"

#include <fmt/format.h>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <csignal>
#include <istream>
#include <limits>
#include <map>
#include <ostream>
#include <stdexcept>

#include "app/AppRuntime.h"
#include "app/driver/FeatureCommands.h"
#include "app/driver/NodeInfo.h"
#include "core/state/StateStorage.h"
#include "platform/engine/Controls.h"
#include "platform/engine/InputField.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Capture.h"
#include "platform/time/Ticks.h"

namespace vantorel {
namespace {

using driver::JsonWriter;
using rapidjson::Value;

// Its text is sent to the user of the driver as the "error" of the answer, so word it for them.
struct DriverError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Also the length of the frames that tap, touch and back run by themselves, whatever the app's
// target frame rate is.
constexpr double kDefaultDt = 1.0 / 60.0;

// A number argument within [lo, hi]; every number is checked, so that no huge or non-finite value reaches
// a conversion or an answer.
double NumberArg(const Value& a, const char* key, double def, double lo, double hi) {
    auto it = a.FindMember(key);
    // The default is returned without a range check, so each caller has to pass one that its own
    // code can take.
    if (it == a.MemberEnd()) return def;
    // Anything but a number becomes NaN, which fails every comparison. The test below is therefore
    // written as "not inside" the range: `v < lo || v > hi` would let NaN through.
    double v = it->value.IsNumber() ? it->value.GetDouble() : std::nan("");
    if (!(v >= lo && v <= hi))
        throw DriverError(std::string("\"") + key + "\" must be a number from " + fmt::format("{}", lo) +
                          " to " + fmt::format("{}", hi));
    return v;
}

// Fits an int with room to spare, so a checked frame count can be cast.
constexpr double kMaxFrames = 10'000'000;
constexpr double kMaxDt = 3600;
constexpr double kCanvasReach = 100'000;  // canvas units any touch may be at, well beyond the screen

std::string StringArg(const Value& a, const char* key) {
    auto it = a.FindMember(key);
    if (it == a.MemberEnd() || !it->value.IsString())
        throw DriverError(std::string("\"") + key + "\" (text) is required");
    return it->value.GetString();
}

void WriteNow(JsonWriter& w, AppRuntime& app) {
    vt::DateTime now = app.Platform().clock->Now();
    w.Key("now"), w.String(now.ToIso().c_str());
    w.Key("ticks"), w.Int64(now.Ticks());
}

// The command handlers. Handle makes a new object for each line, so nothing may be kept here
// between commands; lasting state belongs to the app. A handler writes keys into an object that is
// already open and must close whatever it opens itself. It may throw at any point, because a
// half-written answer is thrown away.
class Commands {
  public:
    explicit Commands(AppRuntime& app, std::function<void()>& kill) : app_(app), kill_(kill) {}

    // Looks the name up in order: quit and kill, then the table, then the feature commands. A
    // feature command that takes a name from the first two groups is never reached.
    void Run(const std::string& cmd, const Value& a, JsonWriter& w, bool& quit) {
        using Fn = void (Commands::*)(const Value&, JsonWriter&);
        // Built once and shared by later objects: it holds member pointers, and the object is
        // supplied at the call. A new handler needs an entry here to be reachable.
        static const std::map<std::string, Fn, std::less<>> table = {
            {"step", &Commands::Step},
            {"advance", &Commands::Advance},
            {"clock", &Commands::Clock},
            {"find", &Commands::Find},
            {"node", &Commands::NodeCmd},
            {"press", &Commands::Press},
            {"tap", &Commands::Tap},
            {"touch", &Commands::TouchCmd},
            {"type", &Commands::Type},
            {"set", &Commands::Set},
            {"state", &Commands::State},
            {"prefs", &Commands::Prefs},
            {"setpref", &Commands::SetPref},
            {"app", &Commands::App},
            {"pause", &Commands::Pause},
            {"resume", &Commands::Resume},
            {"back", &Commands::Back},
            {"log", &Commands::Log},
            {"notifications", &Commands::Notifications},
            {"links", &Commands::Links},
            {"screenshot", &Commands::Screenshot},
        };
        // `quit` tells Handle to leave out EndOperation and Run to leave out its own Shutdown,
        // since the app is already shut down.
        if (cmd == "quit") {
            app_.Shutdown();
            quit = true;
            return;
        }
        if (cmd == "kill") {
            // As the system kills an app: what earlier operations committed is all there is.
            kill_();
            return;
        }
        if (auto it = table.find(cmd); it != table.end()) return (this->*(it->second))(a, w);
        const auto& features = driver::FeatureCommands();
        auto feature = features.find(cmd);
        if (feature == features.end()) throw DriverError("unknown command \"" + cmd + "\"");
        feature->second(app_, a, w);
    }

  private:
    // Never gives back a missing node: callers get a reference, or the command ends with an error
    // that names the path.
    vt::Node& Require(const Value& a) {
        std::string path = StringArg(a, "path");
        vt::Node* n = driver::ResolvePath(app_.World().Root(), path);
        if (!n) throw DriverError("no object at \"" + path + "\"");
        return *n;
    }

    // Every frame a command runs goes through here, so the limits hold for all of them. Zero
    // frames is allowed and does nothing.
    void Frames(int frames, double dt) {
        if (frames < 0 || frames > kMaxFrames) throw DriverError("\"frames\" must be between 0 and 10000000");
        if (!(dt > 0) || dt > kMaxDt)
            throw DriverError("\"dt\" must be a positive number of seconds (at most 3600)");
        for (int i = 0; i < frames; ++i) app_.Frame(static_cast<float>(dt));
    }

    // NumberArg's range includes its lower end, so a `dt` of exactly 0 has to be refused
    // separately.
    static double Dt(const Value& a) {
        double dt = NumberArg(a, "dt", kDefaultDt, 0, kMaxDt);
        if (!(dt > 0)) throw DriverError("\"dt\" must be a positive number of seconds (at most 3600)");
        return dt;
    }

    void Step(const Value& a, JsonWriter& w) {
        // A fraction is dropped by the cast below: 2.9 runs two frames. With 0 the command only
        // reports the frame count and the time.
        double frames = NumberArg(a, "frames", 1, 0, kMaxFrames);
        Frames(static_cast<int>(frames), Dt(a));
        w.Key("frame"), w.Uint64(app_.World().FrameCount());
        WriteNow(w, app_);
    }

    // Covers `seconds` with whole frames of `dt` and one shorter frame for what is left. For 1
    // second at dt 0.3 that is three frames and a last one of 0.1.
    void Advance(const Value& a, JsonWriter& w) {
        double seconds = NumberArg(a, "seconds", 0, 0, 7 * 24 * 3600);
        double dt = Dt(a);
        // The small addition makes up for rounding: 0.3 / 0.1 comes out just under 3 and would
        // lose a frame without it.
        double frames = std::floor(seconds / dt + 1e-9);
        // Must come before the cast, as converting a double that is too large to int is undefined.
        // A week at the default dt would be 36,288,000 frames and is refused here.
        if (frames > kMaxFrames) throw DriverError("\"seconds\" / \"dt\" must be at most 10000000 frames");
        int whole = static_cast<int>(frames);
        Frames(whole, dt);
        double rest = seconds - whole * dt;
        // A remainder this small, or slightly below zero, is only rounding; running it would add a
        // frame nobody asked for.
        if (rest > 1e-9) Frames(1, rest);
        w.Key("frame"), w.Uint64(app_.World().FrameCount());
        WriteNow(w, app_);
    }

    // With neither "set" nor "add" it just reads the time, which works on any clock. With both,
    // the time is set first and the addition counts from there. No frame is run, so the app sees
    // the jump at its next one.
    void Clock(const Value& a, JsonWriter& w) {
        vt::ManualClock* clock = app_.ManualClock();
        bool changes = a.HasMember("set") || a.HasMember("add");
        if (changes && !clock)
            throw DriverError("the clock can only be moved when the app runs with --clock");
        if (a.HasMember("set")) {
            auto t = vt::DateTime::ParseIso(StringArg(a, "set"));
            if (!t) throw DriverError("\"set\" must be a local time such as 2026-01-31T08:30:00");
            clock->Set(*t);
        }
        // A century either way: far beyond any use, well inside the ticks' range.
        if (a.HasMember("add")) clock->Advance(NumberArg(a, "add", 0, -3.2e9, 3.2e9));
        WriteNow(w, app_);
    }

    // A name may fit many nodes, or none, which gives an empty list and no error. The root is left
    // out of the result.
    void Find(const Value& a, JsonWriter& w) {
        std::vector<vt::Node*> found;
        app_.World().Root().FindAllNamed(StringArg(a, "name"), found);
        w.Key("paths");
        w.StartArray();
        for (vt::Node* n : found)
            if (n != &app_.World().Root()) w.String(n->Path().c_str());
        w.EndArray();
    }

    void NodeCmd(const Value& a, JsonWriter& w) { driver::WriteNodeInfo(w, Require(a)); }

    // Uses a control directly, without a pointer, so it does not matter what lies on top of it;
    // Tap goes through the pointer input instead. The first component found decides, in the order
    // button, toggle, event trigger, input field. No frame is run, so effects that need one wait
    // for a later step.
    void Press(const Value& a, JsonWriter& w) {
        vt::Node& n = Require(a);
        if (!n.ActiveInHierarchy()) throw DriverError("\"" + n.Path() + "\" is not visible");
        bool done = false;
        if (auto* b = n.GetComponent<vt::Button>()) {
            if (!b->interactable) throw DriverError("\"" + n.Path() + "\" is not interactable");
            done = b->Press();
        } else if (auto* t = n.GetComponent<vt::Toggle>()) {
            if (!t->interactable) throw DriverError("\"" + n.Path() + "\" is not interactable");
            done = t->Press();
        } else if (auto* e = n.GetComponent<vt::EventTrigger>()) {
            vt::Vec2 c = n.ScreenPosition();
            // A made-up click: finger 0, pressed and released at the node's own position.
            e->onClick.Invoke(vt::PointerEvent{0, c, {}, c, &n});
            done = true;
        } else if (auto* f = n.GetComponent<vt::InputField>()) {
            f->Focus();
            done = true;
        }
        if (!done) throw DriverError("\"" + n.Path() + "\" is not a control that can be pressed");
        w.Key("pressed"), w.String(n.Path().c_str());
    }

    // Where a touch goes: the middle of the node at "path", or else "x" and "y". The middle is
    // worked out in the node's own space and then transformed, so scale and rotation count: a
    // local rectangle at (10, 20) sized 100 by 40 gives (60, 40) before the transform. "path" wins
    // when both are given.
    vt::Vec2 Point(const Value& a) {
        if (a.HasMember("path")) {
            vt::Node& n = Require(a);
            vt::Rect r = n.LocalRect();
            return n.WorldTransform().Apply({r.x + r.w / 2, r.y + r.h / 2});
        }
        return {static_cast<float>(NumberArg(a, "x", 0, -kCanvasReach, kCanvasReach)),
                static_cast<float>(NumberArg(a, "y", 0, -kCanvasReach, kCanvasReach))};
    }

    void Tap(const Value& a, JsonWriter& w) {
        vt::Vec2 p = Point(a);
        auto& in = app_.World().GetInput();
        // Down and up get a frame each, so the app handles the press before the release arrives.
        in.PushDown(0, p);
        Frames(1, kDefaultDt);
        vt::Node* took = app_.World().Pointers().LastPressed();
        // The path is copied before the release runs, because the click may destroy the node.
        // After that frame `took` may only be compared with null.
        std::string tookPath = took ? took->Path() : "";
        in.PushUp(0, p);
        Frames(1, kDefaultDt);
        w.Key("x"), w.Double(p.x);
        w.Key("y"), w.Double(p.y);
        w.Key("took");
        if (took) {
            w.String(tookPath.c_str());
        } else {
            w.Null();
        }
    }

    // One step of a gesture. The caller keeps the finger's id the same from down to up, and
    // several ids make a gesture with several fingers.
    void TouchCmd(const Value& a, JsonWriter& w) {
        std::string phase = StringArg(a, "phase");
        int id = static_cast<int>(NumberArg(a, "id", 0, 0, 1000));
        vt::Vec2 p = Point(a);
        auto& in = app_.World().GetInput();
        if (phase == "down") {
            in.PushDown(id, p);
        } else if (phase == "move") {
            in.PushMove(id, p);
        } else if (phase == "up") {
            in.PushUp(id, p);
        } else {
            throw DriverError("\"phase\" must be down, move or up");
        }
        // Runs a frame unless "frame" is given as anything but true. With false the event just
        // waits in the input, so two fingers can go down in the same frame.
        bool frame = !a.HasMember("frame") || (a["frame"].IsBool() && a["frame"].GetBool());
        if (frame) Frames(1, kDefaultDt);
        vt::Node* took = app_.World().Pointers().LastPressed();
        w.Key("took");
        if (phase == "down" && took) {
            w.String(took->Path().c_str());
        } else {
            w.Null();
        }
    }

    // Replaces the whole text and does not add to it. Focus, text and end of edit follow each
    // other as when a user types, and the answer is read back from the field, not copied from the
    // request.
    void Type(const Value& a, JsonWriter& w) {
        vt::Node& n = Require(a);
        auto* f = n.GetComponent<vt::InputField>();
        if (!f) throw DriverError("\"" + n.Path() + "\" is not an input field");
        if (!n.ActiveInHierarchy() || !f->interactable)
            throw DriverError("\"" + n.Path() + "\" cannot be typed into now");
        f->Focus();
        f->SetText(StringArg(a, "text"));
        f->EndEdit();
        w.Key("text"), w.String(f->GetText().c_str());
    }

    // Sets a toggle or a slider to a given value, where Press would only flip a toggle. The answer
    // reports what the control holds afterwards.
    void Set(const Value& a, JsonWriter& w) {
        vt::Node& n = Require(a);
        if (!n.ActiveInHierarchy()) throw DriverError("\"" + n.Path() + "\" is not visible");
        auto it = a.FindMember("value");
        // Checked for both kinds here, so the default of 0 passed to NumberArg for a slider is
        // never used.
        if (it == a.MemberEnd()) throw DriverError("\"value\" is required");
        if (auto* t = n.GetComponent<vt::Toggle>()) {
            if (!it->value.IsBool()) throw DriverError("a toggle takes true or false");
            if (!t->interactable) throw DriverError("\"" + n.Path() + "\" is not interactable");
            t->SetIsOn(it->value.GetBool());
            w.Key("isOn"), w.Bool(t->IsOn());
        } else if (auto* s = n.GetComponent<vt::Slider>()) {
            float value = static_cast<float>(NumberArg(a, "value", 0, -1e9, 1e9));
            if (!s->interactable) throw DriverError("\"" + n.Path() + "\" is not interactable");
            s->SetValue(value);
            w.Key("value"), w.Double(s->Value());
        } else {
            throw DriverError("\"" + n.Path() + "\" is neither a toggle nor a slider");
        }
    }

    // Shows the stored text of the state, not the objects in memory. "state" is null both when
    // nothing is stored and when the text does not parse; in the second case "unreadable" carries
    // the raw text.
    void State(const Value&, JsonWriter& w) {
        w.Key("state");
        if (!app_.Prefs().HasKey(kStateKey)) {
            w.Null();
            return;
        }
        std::string text = app_.Prefs().GetString(kStateKey);
        rapidjson::Document d;
        d.Parse(text.c_str(), text.size());
        if (d.HasParseError()) {
            w.Null();
            w.Key("unreadable"), w.String(text.c_str());
            return;
        }
        // Replays the parsed document into the answer as the value of "state", so it arrives as
        // JSON and not as a quoted string.
        d.Accept(w);
    }

    void Prefs(const Value&, JsonWriter& w) {
        w.Key("prefs");
        w.StartObject();
        for (const auto& e : app_.Prefs().Entries()) {
            w.Key(e.key.c_str());
            w.StartObject();
            switch (e.type) {
                case vt::PreferenceStore::Entry::Type::Int:
                    w.Key("type"), w.String("int"), w.Key("value"), w.Int(e.i);
                    break;
                case vt::PreferenceStore::Entry::Type::Float: {
                    // The shortest digits that read back as the same float (0.1, not 0.10000000149).
                    if (!std::isfinite(e.f)) {
                        // JSON has no way to write NaN or infinity, so such a value is given as
                        // null.
                        w.Key("type"), w.String("float"), w.Key("value"), w.Null();
                        break;
                    }
                    char digits[32];
                    auto end = std::to_chars(digits, digits + sizeof digits, e.f).ptr;
                    w.Key("type"), w.String("float"), w.Key("value");
                    // to_chars adds no terminating zero, hence the explicit length. The digits go
                    // out as they are; a float written as a double would show its extra digits.
                    w.RawValue(digits, static_cast<rapidjson::SizeType>(end - digits),
                               rapidjson::kNumberType);
                    break;
                }
                case vt::PreferenceStore::Entry::Type::Text:
                    w.Key("type"), w.String("text"), w.Key("value"), w.String(e.s.c_str());
                    break;
            }
            w.EndObject();
        }
        w.EndObject();
    }

    // The value has to match "type" (text when left out), and nothing is stored if it does not.
    void SetPref(const Value& a, JsonWriter& w) {
        std::string key = StringArg(a, "key");
        std::string type = a.HasMember("type") ? StringArg(a, "type") : "text";
        auto it = a.FindMember("value");
        if (it == a.MemberEnd()) throw DriverError("\"value\" is required");
        auto& prefs = app_.Prefs();
        if (type == "text") {
            if (!it->value.IsString()) throw DriverError("a text preference takes a string");
            prefs.SetString(key, it->value.GetString());
        } else if (type == "int") {
            // RapidJSON counts 2.0 as a double, so it is refused here like 2.5.
            if (!it->value.IsInt()) throw DriverError("an int preference takes a 32-bit whole number");
            prefs.SetInt(key, it->value.GetInt());
        } else if (type == "float") {
            // Keeps the double within what a float can hold, so that the cast is defined.
            double largest = std::numeric_limits<float>::max();
            prefs.SetFloat(key, static_cast<float>(NumberArg(a, "value", 0, -largest, largest)));
        } else {
            throw DriverError("\"type\" must be text, int or float");
        }
        // Written out at once, so a kill straight after the answer does not lose it.
        if (!prefs.Flush()) throw DriverError("the preference could not be written to disk");
        w.Key("key"), w.String(key.c_str());
    }

    void App(const Value&, JsonWriter& w) {
        auto& app = app_.Platform().app;
        w.Key("targetFrameRate"), w.Int(app.targetFrameRate);
        w.Key("vSync"), w.Int(app.vSyncCount);
        w.Key("screenSleep"), w.String(app.screenNeverSleeps ? "never" : "system");
        w.Key("scene"), w.Int(app.sceneIndex);
        w.Key("background"), w.Bool(app.inBackground);
    }

    // Focus goes first and then the background flag; Resume undoes them in the opposite order.
    // Code that listens to both depends on this order.
    void Pause(const Value&, JsonWriter& w) {
        app_.SetFocus(false);
        app_.SetBackground(true);
        w.Key("background"), w.Bool(true);
    }

    void Resume(const Value&, JsonWriter& w) {
        app_.SetBackground(false);
        app_.SetFocus(true);
        w.Key("background"), w.Bool(false);
    }

    // The key is only queued by PushKey; the frame lets the app act on it, so the answer tells
    // whether it went to the background.
    void Back(const Value&, JsonWriter& w) {
        app_.World().GetInput().PushKey(vt::Key::Back);
        Frames(1, kDefaultDt);
        w.Key("background"), w.Bool(app_.Platform().app.inBackground);
    }

    void Log(const Value& a, JsonWriter& w) {
        // The limit is below 2^53, so a whole number up to it is held exactly and survives the
        // cast. Passing the returned "next" as "from" continues the reading.
        double from = NumberArg(a, "from", 0, 0, 1e15);
        auto h = vt::log::LinesFrom(static_cast<std::size_t>(from));
        w.Key("lines");
        w.StartArray();
        for (auto& l : h.lines) w.String(l.c_str());
        w.EndArray();
        w.Key("next"), w.Uint64(h.next);
    }

    void Notifications(const Value&, JsonWriter& w) {
        w.Key("notifications");
        w.StartArray();
        for (const auto& n : app_.Platform().notifications->History()) {
            w.StartObject();
            w.Key("id"), w.Int64(n.id);
            w.Key("channel"), w.String(n.channel.c_str());
            w.Key("title"), w.String(n.title.c_str());
            w.Key("body"), w.String(n.body.c_str());
            w.Key("fireTime"), w.String(vt::DateTime::FromTicks(n.fireTicks).ToIso().c_str());
            w.Key("status");
            // Any status other than scheduled or shown is reported as cancelled, so a new status
            // needs a branch of its own.
            w.String(n.status == vt::Notification::Status::Scheduled ? "scheduled"
                     : n.status == vt::Notification::Status::Shown   ? "shown"
                                                                     : "cancelled");
            w.EndObject();
        }
        w.EndArray();
        w.Key("channels");
        w.StartArray();
        for (const auto& c : app_.Platform().notifications->Channels()) w.String(c.id.c_str());
        w.EndArray();
    }

    void Links(const Value&, JsonWriter& w) {
        w.Key("links");
        w.StartArray();
        for (const auto& r : app_.Platform().links->History()) {
            w.StartObject();
            w.Key("kind"), w.String(r.kind.c_str());
            w.Key("target"), w.String(r.target.c_str());
            w.EndObject();
        }
        w.EndArray();
    }

    // Draws the node tree as it stands, without running a frame: a change that needs one should be
    // followed by a step first. The picture takes its shape from the canvas, or from 750 by 1334
    // when there is none, and "width" sets the pixels across.
    void Screenshot(const Value& a, JsonWriter& w) {
        std::string file = StringArg(a, "file");
        std::string error;
        vt::Node* canvas = app_.World().Root().FindChild("Canvas");
        vt::Vec2 size = canvas ? canvas->Size() : vt::Vec2{750, 1334};
        int width = static_cast<int>(NumberArg(a, "width", 750, 16, 4096));
        if (width < 16 || width > 4096) throw DriverError("\"width\" must be between 16 and 4096 pixels");
        if (!vt::RenderToPng(app_.World().Root(), size, width, file, app_.Platform().assetFolder.string(),
                             &error))
            throw DriverError("screenshot failed: " + error);
        w.Key("file"), w.String(file.c_str());
    }

    AppRuntime& app_;
    // Refers to the driver's killNow itself, so the version that Run puts in its place is the one
    // called.
    std::function<void()>& kill_;
};

constexpr int kMaxNesting = 32;

// How deep objects and lists nest in a line, counted outside strings; enough to refuse deep input
// before it is parsed.
int NestingDepth(const std::string& line) {
    // `{"a":[1]}` gives 2 and `{"a":"[["}` gives 1, because brackets inside a string do not count.
    // A backslash makes the next character plain, so an escaped quote does not end the string. A
    // stray closing bracket can take the depth below zero, but the parser stops at it.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : line) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

Driver::Driver(AppRuntime& app) : app_(app) {
    killNow = [] {
        // As the system kills an app: no flush, no destructors.
        ::kill(::getpid(), SIGKILL);
    };
}

// Turns one line into one answer and reports errors as answers, not exceptions. The checks go from
// cheap to costly: depth, then parsing, then the shape of the command. `quit` is only ever set to
// true here, so the caller starts it as false.
std::string Driver::Handle(const std::string& line, bool& quit) {
    rapidjson::StringBuffer buffer;
    JsonWriter w(buffer);
    rapidjson::Document doc;
    // Uses a buffer of its own, since the main one may already hold "ok": true and some of a
    // command's keys.
    auto fail = [&](const std::string& message) {
        rapidjson::StringBuffer b;
        JsonWriter e(b);
        e.StartObject();
        e.Key("ok"), e.Bool(false);
        e.Key("error"), e.String(message.c_str());
        e.EndObject();
        return std::string(b.GetString());
    };
    if (NestingDepth(line) > kMaxNesting) return fail("a command may nest objects and lists at most 32 deep");
    // Iterative, so that no input can exhaust the stack; text that is not UTF-8 is refused, so that no
    // answer can echo it.
    doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(line.c_str(),
                                                                                      line.size());
    if (doc.HasParseError())
        return fail(std::string("not JSON: ") + rapidjson::GetParseError_En(doc.GetParseError()));
    // The order matters: HasMember may only be asked of an object, and the member may only be read
    // once it is known to exist.
    if (!doc.IsObject() || !doc.HasMember("cmd") || !doc["cmd"].IsString())
        return fail("a command is a JSON object with \"cmd\"");
    w.StartObject();
    w.Key("ok"), w.Bool(true);
    try {
        Commands c(app_, killNow);
        c.Run(doc["cmd"].GetString(), doc, w, quit);
    } catch (const std::exception& e) {
        // A command can fail after it has changed something, such as running a frame, so the
        // operation is closed here as well.
        app_.EndOperation();
        return fail(e.what());
    }
    // What the command changed is on disk before it is answered.
    if (!quit) app_.EndOperation();
    w.EndObject();
    return buffer.GetString();
}

// Serves commands until quit or the end of the input.
int Driver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    bool quit = false;
    // A copy, because the new function replaces killNow and would otherwise call itself for ever.
    auto previousKill = killNow;
    killNow = [&] {
        // The answer has to be written and flushed before the process is killed, as SIGKILL leaves
        // no chance to empty a buffer; Handle never gets to answer this command.
        out << "{\"ok\":true}" << std::endl;
        previousKill();
    };
    while (!quit && std::getline(in, line)) {
        // Blank lines get no answer, so a caller that counts answers should not count them.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // Flushed after every answer: a caller that waits for it before sending the next command
        // would otherwise hang.
        out << Handle(line, quit) << std::endl;
    }
    // The input ended without a quit, so the app is shut down here; after a quit this would be the
    // second time.
    if (!quit) app_.Shutdown();
    return 0;
}

}  // namespace vantorel
