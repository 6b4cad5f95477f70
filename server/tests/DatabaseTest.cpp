// The JSON database over real HTTP: the access rules case by case, keys, exact text, sizes, and
// a whole-room write racing a privacy toggle.
#include <boost/asio.hpp>
#include <thread>

#include "Fixture.h"

namespace vtc::test {
namespace {

class Database : public ServerTest {
  protected:
    // The base class goes first because SignUp needs the running server. The last argument says
    // whether the address gets verified, which decides room access in the rules below.
    void SetUp() override {
        ServerTest::SetUp();
        owner = SignUp(server(), "own.er@example.org", true);
        other = SignUp(server(), "other@example.org", true);
        unverified = SignUp(server(), "unver@example.org", false);
    }
    Account owner, other, unverified;
};

TEST_P(Database, AccessRulesCaseByCase) {
    // Failure messages print the actor as a number, from 0 for Owner to 4 for BadToken.
    enum Actor { Owner, Other, Unverified, Anonymous, BadToken };
    const std::string ownRoom = "multiplayer/own,er@example,org";
    struct Case {
        Actor actor;
        std::string path;
        // The statuses expected for reading and for writing the path.
        long get, put;
    };
    const std::string game = "users/" + owner.uid + "/gameData";
    // The rows share one server and run in order. A signed-in user without the right gets 403, a
    // missing or unknown token 401, and a path that is no valid key 400. The owner's first writes
    // leave the room public, so the other user's reads after them find it open.
    const std::vector<Case> cases = {
        {Owner, game, 200, 204},
        {Owner, ownRoom, 200, 204},
        {Owner, ownRoom + "/publicToggle", 200, 204},
        {Owner, "users/" + owner.uid, 403, 403},
        {Owner, "users/" + owner.uid + "/gameData/coins", 403, 403},
        {Owner, "multiplayer", 403, 403},
        {Owner, ownRoom + "/bunnyName", 403, 403},
        {Owner, "other/place", 403, 403},
        {Other, game, 403, 403},
        {Other, ownRoom, 200, 403},
        {Other, ownRoom + "/publicToggle", 200, 403},
        {Other, "users/" + other.uid + "/gameData", 200, 204},
        {Other, "multiplayer/other@example,org", 200, 204},
        {Other, "multiplayer/other@example.org", 400, 400},  // a dot is no key character
        {Unverified, "users/" + unverified.uid + "/gameData", 200, 204},
        {Unverified, "multiplayer/unver@example,org", 403, 403},
        {Unverified, ownRoom, 403, 403},
        {Anonymous, game, 401, 401},
        {Anonymous, ownRoom, 401, 401},
        {BadToken, game, 401, 401},
        {BadToken, ownRoom, 401, 401},
    };
    auto c = client();
    for (const auto& k : cases) {
        std::string token = k.actor == Owner        ? owner.access
                            : k.actor == Other      ? other.access
                            : k.actor == Unverified ? unverified.access
                            : k.actor == BadToken   ? std::string(43, 'x')
                                                    : "";
        // The toggle's own path takes a bare boolean, while saves and rooms take an object.
        std::string body = k.path.ends_with("publicToggle") ? "true" : "{\"publicToggle\":true}";
        // The write goes before the read, so an allowed row reads a node that exists by then.
        EXPECT_EQ(c.Put("/v1/db/" + k.path, body, token).status, k.put)
            << "PUT " << k.path << " as " << k.actor;
        EXPECT_EQ(c.Get("/v1/db/" + k.path, token).status, k.get) << "GET " << k.path << " as " << k.actor;
    }
    EXPECT_EQ(c.Send("DELETE", "/v1/db/" + game, "", {"Authorization: Bearer " + owner.access}).status, 405);
}

TEST_P(Database, PrivateRoomShowsOthersOnlyThatItIsPrivate) {
    auto c = client();
    const std::string room = "/v1/db/multiplayer/own,er@example,org";
    // A room that was never written reads as null with no error.
    EXPECT_EQ(c.Get(room, other.access).body, "null");
    // A toggle before any snapshot makes a node of the toggle alone.
    ASSERT_EQ(c.Put(room + "/publicToggle", "false", owner.access).status, 204);
    EXPECT_EQ(c.Get(room, owner.access).body, R"({"publicToggle":false})");

    // Public this time: writing the whole room also replaces the toggle set just before.
    const std::string snapshot =
        R"({"bunnyName":"Mo","bunnyOrientation":{"name":"","x":0,"y":-23.6},"ownedItems":[],"publicToggle":true,"studyHours":12.25})";
    ASSERT_EQ(c.Put(room, snapshot, owner.access).status, 204);
    EXPECT_EQ(c.Get(room, other.access).body, snapshot);
    EXPECT_EQ(c.Get(room + "/publicToggle", other.access).body, "true");

    // The spaces around the value are legal JSON but are not kept: the reads below give a plain
    // false.
    ASSERT_EQ(c.Put(room + "/publicToggle", " false ", owner.access).status, 204);
    std::string privateText = snapshot;
    // The search text "publicToggle":true is 19 characters long with its quotes. Everything else
    // in the snapshot must stay as it was sent, so the expected text is made by changing just that
    // part.
    privateText.replace(privateText.find("\"publicToggle\":true"), 19, "\"publicToggle\":false");
    EXPECT_EQ(c.Get(room, owner.access).body, privateText);
    // The owner still gets the whole room, while another user gets an object with the toggle and
    // nothing more.
    EXPECT_EQ(c.Get(room, other.access).body, R"({"publicToggle":false})");
    EXPECT_EQ(c.Get(room + "/publicToggle", other.access).body, "false");
    EXPECT_EQ(c.Get(room + "/publicToggle", owner.access).body, "false");
}

TEST_P(Database, KeysAreDecodedOnceAndChecked) {
    auto c = client();
    auto t = owner.access;
    // An encoded slash does not split the path; it would end up inside a key, where it is not
    // allowed. Both the fully and the partly encoded form are refused.
    EXPECT_EQ(c.Get("/v1/db/users%2F" + owner.uid + "%2FgameData", t).status, 400);
    EXPECT_EQ(c.Get("/v1/db/users/" + owner.uid + "%2FgameData", t).status, 400);
    EXPECT_EQ(c.Get("/v1/db/users//gameData", t).status, 400);
    // A trailing slash leaves an empty last key, which is refused like the empty one in the middle
    // above.
    EXPECT_EQ(c.Get("/v1/db/users/" + owner.uid + "/gameData/", t).status, 400);
    // 768 characters is the longest key: one more is BAD_KEY, while the next two requests get past
    // the key check to the access rules, which allow the read and refuse the write.
    EXPECT_EQ(JsonField(c.Get("/v1/db/multiplayer/" + std::string(769, 'k'), t).body, "code"), "BAD_KEY");
    EXPECT_EQ(c.Get("/v1/db/multiplayer/" + std::string(768, 'k'), t).status,
              200);  // a key, just nobody's room
    EXPECT_EQ(c.Put("/v1/db/multiplayer/" + std::string(768, 'k'), "{}", t).status, 403);
    EXPECT_EQ(c.Get("/v1/db/multiplayer/a%00b", t).status, 400);

    // The same room, written through its percent-encoded key, read through the plain one.
    ASSERT_EQ(c.Put("/v1/db/multiplayer/own%2Cer%40example%2Corg", R"({"v":1})", t).status, 204);
    // The query string is no part of the key, so "?x=1" changes nothing.
    EXPECT_EQ(c.Get("/v1/db/multiplayer/own,er@example,org?x=1", t).body, R"({"v":1})");
}

TEST_P(Database, TextIsKeptExactlyAsSent) {
    auto c = client();
    const std::string path = "/v1/db/users/" + owner.uid + "/gameData";
    EXPECT_EQ(c.Get(path, owner.access).body, "null");
    // Each oddity here would be lost if the text were parsed and written out again: 18-digit
    // numbers beyond the 2^53 that a double holds exactly, 250.0, keys out of order, stray spaces
    // and a newline, an escaped letter beside a raw emoji, and a negative zero with an exponent.
    const std::string state =
        "{\"coins\":12,\"todoListItems\":[],\"stats\":{\"sessionBlocks\":[{\"color\":10,\"sessionStarted\":"
        "638412345678901234,\"sessionEnded\":638412345678901235}],\"monthLegends\":[]},\"hmPoints\":250.0,"
        "\"z\":1, \"a\":2 ,\n \"bunnyName\":\"M\\u00f6hre \xF0\x9F\x90\xB0\",\"x\":-0.0e-7}";
    ASSERT_EQ(c.Put(path, state, owner.access).status, 204);
    auto back = c.Get(path, owner.access);
    EXPECT_EQ(back.body, state);
    EXPECT_EQ(back.headers["content-type"], "application/json");

    struct Bad {
        std::string body, code;
    };
    // The first three are not valid JSON: one is cut off, one has text after its end, and one
    // holds a byte that never occurs in UTF-8. The other three parse but are no object.
    for (const auto& b : std::vector<Bad>{{"{\"coins\":", "BAD_JSON"},
                                          {"{} trailing", "BAD_JSON"},
                                          {"\"\xff\"", "BAD_JSON"},
                                          {"[1,2]", "BAD_TYPE"},
                                          {"12", "BAD_TYPE"},
                                          {"null", "BAD_TYPE"}}) {
        auto r = c.Put(path, b.body, owner.access);
        EXPECT_EQ(r.status, 400) << b.body;
        EXPECT_EQ(JsonField(r.body, "code"), b.code) << b.body;
    }
    const std::string room = "/v1/db/multiplayer/own,er@example,org";
    EXPECT_EQ(JsonField(c.Put(room, R"({"publicToggle":"no"})", owner.access).body, "code"), "BAD_TYPE");
    // With the name given twice, readers could disagree on whether the room is public, so
    // duplicates are refused.
    EXPECT_EQ(
        JsonField(c.Put(room, R"({"publicToggle":true,"publicToggle":false})", owner.access).body, "code"),
        "BAD_TYPE");
    EXPECT_EQ(JsonField(c.Put(room + "/publicToggle", "1", owner.access).body, "code"), "BAD_TYPE");
    EXPECT_EQ(JsonField(c.Put(room + "/publicToggle", "{}", owner.access).body, "code"), "BAD_TYPE");
    EXPECT_EQ(c.Get(path, owner.access).body, state);  // refused writes left it alone
}

TEST_P(Database, SizesAreLimitedPerNode) {
    auto c = client();
    const std::string room = "/v1/db/multiplayer/own,er@example,org";
    // The wrapping takes 10 characters, 8 before the padding and 2 after, so the text is exactly 1
    // MiB, the most a room may hold. One added space then makes it too large.
    std::string big = "{\"pad\":\"" + std::string(1024 * 1024 - 10, 'x') + "\"}";
    ASSERT_EQ(big.size(), 1024u * 1024u);
    EXPECT_EQ(c.Put(room, big, owner.access).status, 204);
    EXPECT_EQ(c.Put(room, big + " ", owner.access).status, 413);
    EXPECT_EQ(c.Get(room, owner.access).body, big);

    // A saved state of 100,000 session blocks (about 8 MB) fits.
    std::string blocks = "{\"stats\":{\"sessionBlocks\":[";
    // The comma goes before each block but the first. A block is about 82 characters, far beyond
    // the room's limit in total, so this also shows that a save has a larger limit of its own.
    for (int i = 0; i < 100000; ++i)
        blocks += std::string(i ? "," : "") +
                  "{\"color\":10,\"sessionStarted\":638412345678901234,\"sessionEnded\":" +
                  std::to_string(638412345678901234LL + i) + "}";
    blocks += "]}}";
    const std::string path = "/v1/db/users/" + owner.uid + "/gameData";
    auto saved = c.Put(path, blocks, owner.access);
    ASSERT_EQ(saved.status, 204) << saved.body;
    EXPECT_EQ(c.Get(path, owner.access).body, blocks);

    // The refusal comes from the header alone: no body byte is sent.
    namespace asio = boost::asio;
    // A raw socket is used so that the test decides exactly which bytes are sent.
    asio::io_context io;
    asio::ip::tcp::socket s(io);
    auto hostPort = server().url().substr(7);
    auto colon = hostPort.rfind(':');
    s.connect({asio::ip::make_address(hostPort.substr(0, colon)),
               static_cast<unsigned short>(std::stoi(hostPort.substr(colon + 1)))});
    // Announces 17,000,000 bytes and, through Expect: 100-continue, waits for leave to send them.
    // The blank line ends the header and nothing follows it.
    std::string head = "PUT " + path + " HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + owner.access +
                       "\r\nContent-Length: 17000000\r\nExpect: 100-continue\r\n\r\n";
    asio::write(s, asio::buffer(head));
    std::string reply;
    boost::system::error_code ec;
    char buf[4096];
    // Reads until an error, normally the end of the stream, so the server must close the
    // connection after refusing or the loop would not end.
    while (true) {
        auto n = s.read_some(asio::buffer(buf), ec);
        reply.append(buf, n);
        if (ec) break;
    }
    EXPECT_EQ(reply.rfind("HTTP/1.1 413", 0), 0u) << reply;

    // So does an oversized header.
    auto huge = c.Send("GET", "/healthz", "", {"X-Pad: " + std::string(20000, 'p')});
    EXPECT_EQ(huge.status, 431);
}

// Each round sends a new snapshot and a toggle at the same time. The rounds number their
// snapshots, so a toggle that wrote back an older copy would show the wrong v.
TEST_P(Database, ALateToggleNeverBringsBackAnOlderSnapshot) {
    auto c = client();
    const std::string room = "/v1/db/multiplayer/own,er@example,org";
    for (int i = 1; i <= 40; ++i) {
        std::string snapshot = "{\"v\":" + std::to_string(i) + ",\"ownedItems\":[],\"publicToggle\":true}";
        std::thread publish([&] { EXPECT_EQ(c.Put(room, snapshot, owner.access).status, 204); });
        std::thread toggle(
            [&] { EXPECT_EQ(c.Put(room + "/publicToggle", "false", owner.access).status, 204); });
        // Both threads use this round's snapshot or client by reference, so they must finish
        // before the round ends and before the result is read.
        publish.join();
        toggle.join();
        auto now = c.Get(room, owner.access).body;
        // Either order is fine; a mix of the two, or the snapshot before, is not.
        EXPECT_TRUE(now == snapshot ||
                    now == "{\"v\":" + std::to_string(i) + ",\"ownedItems\":[],\"publicToggle\":false}")
            << now;
    }
}

VT_ON_BOTH_STORES(Database);

}  // namespace
}  // namespace vtc::test
