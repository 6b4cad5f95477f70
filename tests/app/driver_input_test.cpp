// Whatever a line holds, the driver answers it with valid JSON and goes on: deep nesting, numbers out
// of every range, text that is not UTF-8.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "support/AppFixture.h"

namespace vantorel {
namespace {

using DriverInput = testing::AppFixture;

TEST_F(DriverInput, BadLinesGetAValidRefusalAndChangeNothing) {
    Launch();
    // 200,000 brackets opened and closed make well-formed JSON, so its depth alone is the reason
    // to refuse it.
    const std::string deep = std::string(200'000, '[') + std::string(200'000, ']');
    struct Case {
        std::string line;
        const char* mentions;
    } cases[] = {
        {deep, "nest"},
        {R"({"cmd":"x","a":)" + std::string(40, '[') + std::string(40, ']') + "}", "nest"},
        {R"({"cmd":"tap","x":1e39,"y":1})", "\"x\""},
        {R"({"cmd":"step","frames":1e300})", "\"frames\""},
        {R"({"cmd":"step","frames":-1})", "\"frames\""},
        {R"({"cmd":"advance","seconds":100,"dt":1e-300})", "frames"},
        {R"({"cmd":"touch","phase":"down","id":1e300,"x":1,"y":1})", "\"id\""},
        {R"({"cmd":"log","from":1e30})", "\"from\""},
        {R"({"cmd":"clock","add":1e300})", "\"add\""},
        {R"({"cmd":"screenshot","file":"/tmp/x.png","width":1e20})", "\"width\""},
        {R"({"cmd":"setpref","key":"k","value":1e39,"type":"float"})", "\"value\""},
        {"{\"cmd\":\"node\",\"path\":\"Menu UI/\xff\xfe\"}", "not JSON"},
        {"{\"cmd\":\"\xc3\x28\"}", "not JSON"},
    };
    const std::string before = app->Prefs().GetString("STATE");
    for (const Case& c : cases) {
        // Cut, since the first line is 400,000 characters long.
        SCOPED_TRACE(c.line.substr(0, 80));
        const std::string answer = Cmd(c.line);
        rapidjson::Document d;
        // The encoding flag also fails an answer that echoes a line's broken bytes back.
        d.Parse<rapidjson::kParseValidateEncodingFlag>(answer.c_str(), answer.size());
        ASSERT_FALSE(d.HasParseError()) << answer.substr(0, 200);
        ASSERT_TRUE(d.IsObject());
        EXPECT_FALSE(d["ok"].GetBool());
        EXPECT_NE(std::string(d["error"].GetString()).find(c.mentions), std::string::npos) << answer;
    }
    EXPECT_EQ(app->Prefs().GetString("STATE"), before);
    EXPECT_NE(Cmd(R"({"cmd":"step"})").find("\"ok\":true"), std::string::npos);
}

}  // namespace
}  // namespace vantorel
