// The honesty wheel as the driver sees it: where it rests, how fast it turns, what a rest there costs.
#include "app/AppRuntime.h"
#include "app/driver/FeatureCommands.h"
#include "core/Script.h"
#include "platform/engine/Physics.h"
#include "session/HonestyWheel.h"

namespace vantorel::driver {

void AddHonestyCommands(FeatureCommandTable& table) {
    table["wheel"] = [](AppRuntime& app, const rapidjson::Value&, JsonWriter& w) {
        vt::Node* wheel = ResolvePath(app.World().Root(), "HonestyMode UI/DistractedPage/wheel");
        auto* body = wheel ? wheel->GetComponent<vt::RigidBody2D>() : nullptr;
        if (!body) throw CommandError("the honesty wheel is not on this screen");
        HonestyWheel view(*wheel);
        Script* script = Script::Instance();
        w.Key("angle"), w.Double(view.Angle());
        w.Key("angularVelocity"), w.Double(body->angularVelocity);
        w.Key("resting"), w.Bool(view.Resting());
        w.Key("spinning"), w.Bool(script && script->Honesty().Spinning());
        w.Key("sector"), w.String(std::string(SectorName(SectorAt(view.Angle()))).c_str());
    };
}

}  // namespace vantorel::driver
