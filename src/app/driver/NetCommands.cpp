// The cloud's driver command: the requests made so far, and a wait until none is in flight that runs
// frames only as the answers arrive, so that an online test takes the same frames on every run.
#include <chrono>
#include <cmath>

#include "app/AppRuntime.h"
#include "app/driver/FeatureCommands.h"
#include "platform/services/HttpClient.h"

namespace vantorel::driver {
namespace {

double Number(const rapidjson::Value& args, const char* key, double def, double lo, double hi) {
    auto it = args.FindMember(key);
    if (it == args.MemberEnd()) return def;
    double v = it->value.IsNumber() ? it->value.GetDouble() : std::nan("");
    if (!(v >= lo && v <= hi))
        throw CommandError(std::string("\"") + key + "\" must be a number from " + std::to_string(lo) +
                           " to " + std::to_string(hi));
    return v;
}

}  // namespace

void AddNetCommands(FeatureCommandTable& table) {
    // {"cmd":"net"}: every request so far (method, path, status); {"cmd":"net","wait":true}: first waits
    // until none is in flight, running one frame of `dt` each time answers have come (a request that
    // follows an answer, such as a renewed sign-in, is waited for too), for `timeout` seconds at most.
    table["net"] = [](AppRuntime& app, const rapidjson::Value& args, JsonWriter& w) {
        vt::HttpClient* http = app.Http();
        if (!http) throw CommandError("the app has not started");
        auto wait = args.FindMember("wait");
        int frames = 0;
        if (wait != args.MemberEnd() && wait->value.IsBool() && wait->value.GetBool()) {
            auto dt = static_cast<float>(Number(args, "dt", 1.0 / 60.0, 1e-4, 3600));
            auto timeout = std::chrono::duration<double>(Number(args, "timeout", 60, 0, 3600));
            auto deadline = std::chrono::steady_clock::now() + timeout;
            while (http->InFlight() > 0) {
                auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now());
                if (left.count() <= 0 || !http->WaitTransfers(left))
                    throw CommandError(std::to_string(http->InFlight()) + " requests still in flight after " +
                                       std::to_string(timeout.count()) + " seconds");
                app.Frame(dt);
                ++frames;
            }
        }
        w.Key("requests");
        w.StartArray();
        for (const vt::HttpClient::Record& r : http->Journal()) {
            w.StartObject();
            w.Key("method"), w.String(r.method.c_str());
            w.Key("path"), w.String(r.path.c_str());
            w.Key("status");
            if (r.status) {
                w.Int64(*r.status);
            } else {
                w.Null();
            }
            w.EndObject();
        }
        w.EndArray();
        w.Key("inFlight"), w.Uint64(http->InFlight());
        w.Key("frames"), w.Int(frames);
    };
}

}  // namespace vantorel::driver
