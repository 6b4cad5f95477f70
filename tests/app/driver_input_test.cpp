// Whatever a line holds, the driver answers it with valid JSON and goes on: deep nesting, numbers out
// of every range, text that is not UTF-8. So it does whatever the app holds.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "platform/log/Log.h"
#include "support/AppFixture.h"

namespace vantorel {
namespace {

using DriverInput = testing::AppFixture;

TEST_F(DriverInput, BadLinesGetAValidRefusalAndChangeNothing) {
    Launch();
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
        SCOPED_TRACE(c.line.substr(0, 80));
        const std::string answer = Cmd(c.line);
        rapidjson::Document d;
        d.Parse<rapidjson::kParseValidateEncodingFlag>(answer.c_str(), answer.size());
        ASSERT_FALSE(d.HasParseError()) << answer.substr(0, 200);
        ASSERT_TRUE(d.IsObject());
        EXPECT_FALSE(d["ok"].GetBool());
        EXPECT_NE(std::string(d["error"].GetString()).find(c.mentions), std::string::npos) << answer;
    }
    EXPECT_EQ(app->Prefs().GetString("STATE"), before);
    EXPECT_NE(Cmd(R"({"cmd":"step"})").find("\"ok\":true"), std::string::npos);
}

bool ValidJson(const std::string& answer) {
    rapidjson::Document d;
    d.Parse<rapidjson::kParseValidateEncodingFlag>(answer.c_str(), answer.size());
    return !d.HasParseError() && d.IsObject() && d["ok"].IsBool();
}

TEST_F(DriverInput, AStoredStateNestedDeeperThanAnyStackIsShownAsUnreadable) {
    Launch();
    const std::string deep = std::string(200'000, '[') + std::string(200'000, ']');
    app->Prefs().SetString("STATE", deep);
    const std::string answer = Cmd(R"({"cmd":"state"})");
    EXPECT_TRUE(ValidJson(answer));
    EXPECT_EQ(answer.rfind(R"({"ok":true,"state":null,"unreadable":"[[[)", 0), 0u) << answer.substr(0, 80);
}

TEST_F(DriverInput, AnswersAreUtf8WhateverBytesTheAppHolds) {
    Launch();
    // What a damaged store can hold, and so the state, the log and the screens.
    struct Case {
        std::string stored;
        const char* command;
    } cases[] = {
        {"{\"bunnyName\":\"\xff\"}", R"({"cmd":"state"})"},
        {"not JSON \xc3\x28", R"({"cmd":"state"})"},
        {"\xff\xfe", R"({"cmd":"prefs"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        app->Prefs().SetString("STATE", c.stored);
        const std::string answer = Cmd(c.command);
        EXPECT_TRUE(ValidJson(answer)) << answer.substr(0, 200);
    }
    vt::log::Info("A line that is not UTF-8: \xff");
    EXPECT_TRUE(ValidJson(Cmd(R"({"cmd":"log","from":0})")));
    app->Prefs().SetString("STATE", "not JSON \xc3\x28");
    const std::string valid = Cmd(R"({"cmd":"state"})");
    EXPECT_NE(valid.find("not JSON \xef\xbf\xbd("), std::string::npos) << "a malformed byte reads as U+FFFD";
}

}  // namespace
}  // namespace vantorel
