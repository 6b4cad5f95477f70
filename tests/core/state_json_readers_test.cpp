// FromJson reads with simdjson where it can and leaves the rest to the RapidJSON reader: on every
// text, valid or not, the two must give the same records, the same ignored paths and the same error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/StateJson.h"
#include "platform/log/Log.h"

namespace vantorel {
namespace {

const std::string kDeep = std::string(3000, '[') + std::string(3000, ']');

const std::vector<std::string> kCases = {
    // Valid, every kind of member.
    "{}",
    R"({"coins":12,"bunnyName":"Mochi","happyMeterToggle":false,"musicOwned":"a,b"})",
    R"({"bunnyName":null})",
    R"({"ownedItems":[{"name":"chair","x":1.5,"y":-0.1,"scaleX":0.6,"rotation":1e2,"visible":true}]})",
    R"({"stats":{"sessionBlocks":[{"color":1,"sessionStarted":638396640000000001,"sessionEnded":9223372036854775807}]}})",
    R"({"ownedItems":[],"stats":{}})",
    // Wrong types keep their defaults and are listed.
    R"({"coins":"12","bunnyName":3,"happyMeterToggle":1,"ownedItems":{},"stats":[]})",
    R"({"coins":1.5,"ownedItems":[3,{"name":2,"x":"1"},null,{"x":1}]})",
    R"({"coins":2147483648,"stats":{"sessionBlocks":[{"sessionStarted":9223372036854775808},{"sessionEnded":1.0},{"color":-2147483649}]}})",
    R"({"coins":-0,"ownedItems":[{"x":-0,"y":1e-50,"scaleX":3.4028236e38,"scaleY":0.1}]})",
    R"({"coins":1e2,"bunnyName":true,"stats":{"monthLegends":[{"colorsAndSubjectsOfThisMonth":[{"color":"x","subject":null},7]}]}})",
    R"({"ownedItems":[)" + kDeep + R"(],"coins":3})",
    // Unknown keys, escapes, duplicates, order.
    R"({"unknown":{"a":[1,2,{"b":null}]},"coins":5,"more":)" + kDeep + "}",
    R"({"co\u0069ns":7,"bunnyName":"\u00e9\ud83d\udc30\n\"","coins":8})",
    R"({"ownedItems":[{"name":"a"}],"ownedItems":[{"name":"b"},{"name":"c"}]})",
    R"(  {"stats":{"sessionBlocks":[]},"coins":1}   )",
    // Not JSON, or not an object.
    "",
    "{",
    "[]",
    "42",
    "null",
    "[{}]",
    "{} {}",
    "{} x",
    R"({"coins":})",
    R"({"coins":1,})",
    "{'coins':1}",
    R"({"coins":01})",
    R"({"coins":1.})",
    R"({"coins":-})",
    R"({"coins":+1})",
    R"({"coins":1e})",
    R"({"coins":tru})",
    R"({"coins":nul})",
    R"({"unknown":tru,"coins":1})",
    R"({"unknown":01})",
    R"({"unknown":[1,}]})",
    R"({"todoListItems":[{"text":"x"})",
    "\xEF\xBB\xBF{\"coins\":1}",
    std::string("{\"bunnyName\":\"a\x01z\"}"),
    std::string("{\"bunnyName\":\"\xff\xfe\"}"),
    R"({"bunnyName":"\x"})",
    R"({"bunnyName":"\ud800"})",
    "{\"coins\":1}\0",
    std::string(200000, '['),
};

TEST(StateJsonReaders, BothReadersGiveTheSameRecordsIgnoredPathsAndErrors) {
    vt::log::SetStderrEnabled(false);
    for (const std::string& text : kCases) {
        ParseResult<State> fast = FromJson<State>(text);
        ParseResult<State> slow = FromJsonWithRapidJson<State>(text);
        const std::string shown = text.substr(0, 120);
        ASSERT_EQ(fast.value.has_value(), slow.value.has_value()) << shown << ": " << slow.error;
        EXPECT_EQ(fast.error, slow.error) << shown;
        EXPECT_EQ(fast.ignored, slow.ignored) << shown;
        if (fast.value) {
            EXPECT_EQ(ToJson(*fast.value), ToJson(*slow.value)) << shown;
        }
    }
    vt::log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace vantorel
