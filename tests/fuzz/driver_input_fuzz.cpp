// Any bytes as lines of driver commands to one running headless app. Every line gets one answer that is a
// valid UTF-8 JSON object with "ok", and the app goes on. Commands that would leave the sandbox or end the
// process (screenshot writes any file it is given, kill and quit end it) and runs of many frames (only
// slow) are left out.
#include <rapidjson/document.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/AppRuntime.h"
#include "app/driver/Driver.h"
#include "platform/log/Log.h"

namespace {

using namespace vantorel;

constexpr double kMostFrames = 10;
constexpr unsigned kParse = rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;

AppRuntime* gApp = nullptr;
Driver* gDriver = nullptr;

[[noreturn]] void Fail(const char* what, const std::string& line, const std::string& answer) {
    std::fprintf(stderr, "driver input fuzz: %s\n  line: %.300s\n  answer: %.300s\n", what, line.c_str(),
                 answer.c_str());
    std::abort();
}

double Number(const rapidjson::Value& command, const char* key, double def) {
    auto it = command.FindMember(key);
    return it != command.MemberEnd() && it->value.IsNumber() ? it->value.GetDouble() : def;
}

bool LeftOut(const std::string& line) {
    rapidjson::Document d;
    d.Parse<kParse>(line.c_str(), line.size());
    if (d.HasParseError() || !d.IsObject() || !d.HasMember("cmd") || !d["cmd"].IsString()) return false;
    const std::string_view cmd = d["cmd"].GetString();
    if (cmd == "screenshot" || cmd == "kill" || cmd == "quit") return true;
    if (cmd == "step") return Number(d, "frames", 1) > kMostFrames;
    if (cmd == "advance") {
        const double dt = Number(d, "dt", 1.0 / 60.0);
        return !(dt > 0) || Number(d, "seconds", 0) / dt > kMostFrames;
    }
    return false;
}

void AnswersWithValidJson(const std::string& line) {
    bool quit = false;
    const std::string answer = gDriver->Handle(line, quit);
    rapidjson::Document d;
    d.Parse<kParse>(answer.c_str(), answer.size());
    if (d.HasParseError()) Fail("the answer is not valid UTF-8 JSON", line, answer);
    if (!d.IsObject() || !d.HasMember("ok") || !d["ok"].IsBool())
        Fail("the answer has no \"ok\"", line, answer);
    if (answer.find('\n') != std::string::npos) Fail("the answer is more than one line", line, answer);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vt::log::SetStderrEnabled(false);
    // The data folder: VT_FUZZ_FOLDER when the fault tool gives one, else in memory where the system has
    // it (the app syncs every save, which is all the time a disk would cost).
    const char* given = std::getenv("VT_FUZZ_FOLDER");
    std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    Options o;
    o.headless = o.driver = true;
    o.dataDir =
        given ? std::filesystem::path(given) : base / ("vantorel-driver-fuzz-" + std::to_string(::getpid()));
    o.clock = vt::DateTime::ParseIso("2026-03-14T09:00:00");
    o.seed = 7;
    gApp = new AppRuntime(o);
    std::string error;
    if (!gApp->Start(&error)) {
        std::fprintf(stderr, "driver input fuzz: the app did not start: %s\n", error.c_str());
        std::abort();
    }
    gDriver = new Driver(*gApp);
    gDriver->killNow = [] { std::abort(); };  // left out above; reaching it is a fault of the filter
    for (int i = 0; i < 40; ++i) gApp->Frame(1.f / 60.f);
    // libFuzzer ends with exit(): the app's background work must be joined first, as its own end does.
    std::atexit([] { gApp->Shutdown(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        const std::string line(input.substr(0, end));
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
        // The driver's own loop skips blank lines; so does this one.
        if (line.find_first_not_of(" \t\r") == std::string::npos || LeftOut(line)) continue;
        AnswersWithValidJson(line);
    }
    return 0;
}
