// The rules for outside text, without a server: addresses, database keys, forms, and the JSON
// splice that sets publicToggle while keeping every other byte.
#include <gtest/gtest.h>

#include "JsonScan.h"
#include "Text.h"

namespace vtc {
namespace {

// An expected nullopt means the address is refused outright; the other rows give the exact text
// that comes back, trimmed at both ends and with ASCII letters in lower case. The row "a@b" fixes
// that a domain needs no dot.
TEST(UnitAddresses, NormalisedOrRefused) {
    struct Case {
        std::string in;
        std::optional<std::string> out;
    };
    // The length limit counts bytes: "@example.org" is 12, so 242 letters before it make 254 and
    // pass, while 243 make 255 and are refused.
    const Case cases[] = {
        {"  Ann.Lee@Example.ORG \t", "ann.lee@example.org"},
        {"ÄNN@example.org", "Änn@example.org"},  // only ASCII letters change case
        {"a@b", "a@b"},
        {"", std::nullopt},
        {"no-at-sign", std::nullopt},
        {"@example.org", std::nullopt},
        {"ann@", std::nullopt},
        {"ann lee@example.org", std::nullopt},
        {"ann,lee@example.org", std::nullopt},  // would meet "ann.lee" in the room keys
        {"ann/lee@example.org", std::nullopt},
        {"ann#@example.org", std::nullopt},
        {"ann$@example.org", std::nullopt},
        {"ann[1]@example.org", std::nullopt},
        {"ann\x01@example.org", std::nullopt},
        {"ann\x7f@example.org", std::nullopt},
        {"ann\xff@example.org", std::nullopt},                                             // not UTF-8
        {std::string(242, 'a') + "@example.org", std::string(242, 'a') + "@example.org"},  // 254 bytes
        {std::string(243, 'a') + "@example.org", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(NormalizeEmail(c.in), c.out) << c.in;
    // Dots turn into commas on both sides of the at sign. Because NormalizeEmail refuses a comma,
    // two different normalised addresses cannot end up with the same room key.
    EXPECT_EQ(RoomKey("ann.lee@mail.example.org"), "ann,lee@mail,example,org");
}

TEST(UnitKeys, EachSegmentDecodedOnceAndChecked) {
    using Keys = std::vector<std::string>;
    EXPECT_EQ(SplitDbPath("users/abc/gameData"), (Keys{"users", "abc", "gameData"}));
    // Escapes are decoded within a segment, after the path is split at its slashes. That is why
    // "a/%2F" below is refused instead of yielding further segments.
    EXPECT_EQ(SplitDbPath("multiplayer/ann%40x%2Corg"), (Keys{"multiplayer", "ann@x,org"}));
    // A second decoding pass would turn the resulting "%25" into a bare "%", and the key would no
    // longer be the one the caller named.
    EXPECT_EQ(SplitDbPath("a/%2525"), (Keys{"a", "%25"}));  // once, not twice
    EXPECT_EQ(SplitDbPath("a/" + std::string(768, 'k')), (Keys{"a", std::string(768, 'k')}));
    // Refused here are empty segments, the characters / . $ # [ ], control characters including
    // DEL, malformed or cut escapes, and bytes that are not UTF-8. One bad segment refuses the
    // whole path.
    for (std::string bad : {"users//gameData", "users/", "/users", "", "a/%2F", "a/b.c", "a/b$", "a/b#",
                            "a/b[", "a/b]", "a/%00", "a/%1f", "a/%7F", "a/%zz", "a/%4", "a/%ff"})
        EXPECT_EQ(SplitDbPath(bad), std::nullopt) << bad;
    EXPECT_EQ(SplitDbPath("a/" + std::string(769, 'k')), std::nullopt);
    // The limit of 768 applies to decoded bytes, not characters: 256 + 2 for the one escaped
    // letter + 511 is 769 bytes, though only 768 characters.
    EXPECT_EQ(SplitDbPath("a/" + std::string(256, 'k') + "%C3%A9" + std::string(511, 'k')),
              std::nullopt);  // 769 bytes
}

TEST(UnitForms, DecodedAndCounted) {
    auto form = ParseForm("username=ann+lee&password=p%26ss%3D1&action=login&action=save");
    ASSERT_TRUE(form);
    EXPECT_EQ((*form)["username"], "ann lee");
    // The pairs are split before decoding, so an escaped & or = stays part of the value.
    EXPECT_EQ((*form)["password"], "p&ss=1");
    EXPECT_EQ((*form)["action"], "login");  // the first of a repeated name
    // A broken escape or a byte that is not UTF-8 fails the whole form, not just its field.
    EXPECT_FALSE(ParseForm("a=%zz"));
    EXPECT_FALSE(ParseForm("a=%ff"));
    EXPECT_EQ(Utf16Length("abcde"), 5u);
    EXPECT_EQ(Utf16Length("ab\xF0\x9F\x90\xB0"),
              4u);  // a rabbit outside the BMP counts twice, as the app counts
    // Five bytes but three UTF-16 units: the accented letters take two bytes each and count once.
    EXPECT_EQ(Utf16Length("\xC3\xA9t\xC3\xA9"), 3u);
}

TEST(UnitJson, ValidatesWithoutRebuilding) {
    EXPECT_EQ(ScanJson("{\"a\": [1, 2.50, {\"b\": null}], \"t\": 637500000000000001}", "x").root,
              JsonType::Object);
    EXPECT_EQ(ScanJson(" true ", "x").root, JsonType::Bool);
    // The explicit length 3 keeps the trailing NUL in the string; built from the bare literal it
    // would end at "{}" and be valid.
    for (std::string bad : std::vector<std::string>{"", "{", "{} {}", "{\"a\":}", "[1,]", "{\"a\":1}x", "nul",
                                                    "\"\xff\"", std::string("{}\0", 3),
                                                    // cut inside a character: found by fuzzing
                                                    "{\"a\":1,\"b\xe9", "\"\xf0\x9f\x90"})
        EXPECT_EQ(ScanJson(bad, "x").root, JsonType::Invalid) << bad;
    // Deep nesting is parsed without recursion.
    EXPECT_EQ(ScanJson(std::string(100000, '[') + std::string(100000, ']'), "x").root, JsonType::Array);
}

TEST(UnitJson, SetsOneTopLevelMemberKeepingTheRest) {
    struct Case {
        std::string before, value, after;
    };
    // Only a member of the root object counts, so the nested publicToggle stays and a new one is
    // appended. The old value is replaced whole, be it an object or a string with an escaped
    // quote, and the spaces around it survive. An appended member gets a comma only if others
    // precede it, and a root that is no object gives way to a new one.
    const Case cases[] = {
        {R"({"bunnyName":"Mo", "publicToggle" : true,"studyHours":1.50})", "false",
         R"({"bunnyName":"Mo", "publicToggle" : false,"studyHours":1.50})"},
        {R"({"ownedItems":[{"publicToggle":true}],"t":637500000000000001})", "false",
         R"({"ownedItems":[{"publicToggle":true}],"t":637500000000000001,"publicToggle":false})"},
        {R"({"publicToggle":{"deep":[1,2]}, "z":[]})", "true", R"({"publicToggle":true, "z":[]})"},
        {R"({"publicToggle":"y\"es","n":null})", "true", R"({"publicToggle":true,"n":null})"},
        {R"({"a":-1.5e3,"publicToggle":null})", "false", R"({"a":-1.5e3,"publicToggle":false})"},
        {R"({"publicToggle":12 })", "false", R"({"publicToggle":false })"},
        {"{ }", "false", R"({ "publicToggle":false})"},
        {"null", "false", R"({"publicToggle":false})"},
        {"[1,2]", "true", R"({"publicToggle":true})"},
    };
    for (const auto& c : cases) {
        // The scan belongs to this exact text and member name; SetRootMember takes both again, so
        // all three must match.
        auto scan = ScanJson(c.before, "publicToggle");
        ASSERT_NE(scan.root, JsonType::Invalid) << c.before;
        auto after = SetRootMember(c.before, scan, "publicToggle", c.value);
        EXPECT_EQ(after, c.after);
        // Scanning the result again shows that the splice left valid JSON.
        EXPECT_NE(ScanJson(after, "publicToggle").root, JsonType::Invalid);
    }
    auto scan = ScanJson(R"({"publicToggle":false})", "publicToggle");
    EXPECT_EQ(scan.memberType, JsonType::Bool);
    EXPECT_FALSE(scan.memberBool);
}

}  // namespace
}  // namespace vtc
