// The features depend one way: each may include the platform, the core's base, its own folder and the
// features below it, never one above. A call upwards goes through the host interface of the lower feature.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Lowest first. The core's base (the saved state, the session, what every part of the main controller
// stands on) is below every feature; the rest of the core builds them all.
int Layer(const std::string& path) {
    static const std::vector<std::pair<std::regex, int>> layers = {
        {std::regex("^platform/"), 0},
        {std::regex("^core/(state/|AppSession\\.|ScriptPart\\.|ControlBinder\\.)"), 1},
        {std::regex("^stats/"), 2},
        {std::regex("^bunny/"), 3},
        {std::regex("^store/"), 4},
        {std::regex("^session/"), 5},
        {std::regex("^tools/"), 6},
        {std::regex("^engagement/"), 7},
        {std::regex("^online/"), 8},
        {std::regex("^core/"), 9},
        {std::regex("^app/"), 10},
    };
    for (const auto& [pattern, layer] : layers)
        if (std::regex_search(path, pattern)) return layer;
    return -1;
}

TEST(Dependencies, NoSourceIncludesAFeatureAboveItsOwn) {
    const fs::path src = VT_SOURCE_DIR;
    const std::regex include("^#include \"([a-z]+/[^\"]+)\"");
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string from = fs::relative(entry.path(), src).generic_string();
        const int own = Layer(from);
        ASSERT_GE(own, 0) << from << " is in no layer";
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line)) {
            if (!std::regex_search(line, m, include)) continue;
            const std::string to = m[1];
            EXPECT_LE(Layer(to), own) << from << " includes " << to;
        }
    }
    EXPECT_GT(files, 100) << "the sources were not found under " << src;
}

TEST(Dependencies, TheLayersAreTheOnesDocumented) {
    struct Case {
        const char* path;
        int layer;
    } cases[] = {
        {"platform/engine/Node.h", 0},    {"core/state/State.h", 1},
        {"core/AppSession.h", 1},         {"core/Script.h", 9},
        {"stats/StatsWeek.h", 2},         {"bunny/HappyMeter.h", 3},
        {"store/ShopManagerScript.h", 4}, {"session/ScriptTimer.h", 5},
    };
    for (const Case& c : cases) EXPECT_EQ(Layer(c.path), c.layer) << c.path;
}

}  // namespace
