// POST /account.php, word for word, and what it keeps of passwords.
#include "Fixture.h"
#include "Sql.h"

namespace vtc::test {
namespace {

// Drives the form endpoint through one long list of requests and compares each status and body
// exactly, then opens the server's storage directly to see how the passwords were written. The
// steps share one server and run in order, so later ones depend on accounts and data left by
// earlier ones. Post sends the fields as a form, which lets names and passwords with spaces, '&'
// and '=' test the encoding as well.
class AccountServer : public ServerTest {
  protected:
    HttpResult Post(const std::vector<std::pair<std::string, std::string>>& fields) {
        return client().PostForm("/account.php", fields);
    }
};

TEST_P(AccountServer, RepliesWordForWord) {
    using F = std::vector<std::pair<std::string, std::string>>;
    // One request with the exact status and body it must get; the fields are sent in the order
    // listed.
    struct Step {
        F fields;
        long status;
        std::string reply;
    };
    // The item list is JSON inside a JSON string, so its escaped quotes must come back unchanged
    // from save and load.
    const std::string payload =
        R"({"coins":120,"carrots":5,"redeemedRefPrize":0,"refUserRedeemed":0,"playerowneditems":"{\"ownedList\":[]}","todo":"","musicowned":"Lo-fi Beats Mix,Clock Ticking Sound","savedtimeandusesleft":5,"stats":"","flashcards":""})";
    // Order counts here: "mo bun" must exist before the second attempt can be "taken", and its
    // first load must come before the save to be "notfound". Names differ by case, so "Mo Bun" is
    // a second account, whose load still finds nothing after the first one has saved.
    const std::vector<Step> steps = {
        {{{"username", "mo bun"},
          {"password", "p&ss=1"},
          {"passwordhint", "carrots"},
          {"action", "register"}},
         200,
         "success"},
        {{{"username", "mo bun"}, {"password", "other"}, {"passwordhint", "x"}, {"action", "register"}},
         200,
         "taken"},
        {{{"username", "Mo Bun"}, {"password", "p"}, {"passwordhint", "x"}, {"action", "register"}},
         200,
         "success"},
        {{{"username", "it's"}, {"password", "p"}, {"passwordhint", "x"}, {"action", "register"}},
         200,
         "invalid"},
        {{{"username", "nohint"}, {"password", "p"}, {"passwordhint", ""}, {"action", "register"}},
         200,
         "invalid"},
        {{{"username", "mo bun"}, {"password", "p&ss=1"}, {"action", "login"}}, 200, "Logged in"},
        {{{"username", "mo bun"}, {"password", "P&ss=1"}, {"action", "login"}}, 200, "fail"},
        {{{"username", "nobody"}, {"password", "p&ss=1"}, {"action", "login"}}, 200, "fail"},
        {{{"username", "mo bun"}, {"action", "hint"}}, 200, "carrots"},
        {{{"username", "nobody"}, {"action", "hint"}}, 200, "fail"},
        {{{"username", "mo bun"}, {"password", "p&ss=1"}, {"action", "load"}}, 200, "notfound"},
        {{{"username", "mo bun"}, {"password", "p&ss=1"}, {"data", payload}, {"action", "save"}},
         200,
         "saved"},
        {{{"username", "mo bun"}, {"password", "p&ss=1"}, {"action", "load"}}, 200, payload},
        {{{"username", "Mo Bun"}, {"password", "p"}, {"action", "load"}}, 200, "notfound"},
        // Refusals of save and load are HTTP errors, never words that load would take for a payload.
        {{{"username", "mo bun"}, {"password", "wrong"}, {"action", "load"}}, 401, "unauthorized"},
        {{{"username", "mo bun"}, {"password", "wrong"}, {"data", "{}"}, {"action", "save"}},
         401,
         "unauthorized"},
        {{{"username", "nobody"}, {"password", "x"}, {"action", "load"}}, 401, "unauthorized"},
        {{{"username", "mo bun"}, {"password", "p&ss=1"}, {"action", "save"}}, 400, "missing field"},
        {{{"username", "mo bun"}, {"action", "login"}}, 400, "missing field"},
        {{{"username", "mo bun"}, {"password", "x"}, {"action", "delete"}}, 400, "unknown action"},
        {{{"password", "x"}, {"action", "login"}}, 400, "missing field"},
    };
    for (const auto& s : steps) {
        auto r = Post(s.fields);
        // Every step lists its action last, so a failure message names the action first and then
        // the first field, which is the username in all steps but the last.
        EXPECT_EQ(r.status, s.status) << s.fields.back().second << " " << s.fields.front().second;
        EXPECT_EQ(r.body, s.reply) << s.fields.back().second << " " << s.fields.front().second;
    }
    EXPECT_EQ(client().Send("GET", "/account.php").status, 405);
    // "%zz" is no valid percent escape, so the form itself is refused before an action can be
    // chosen.
    EXPECT_EQ(client().Send("POST", "/account.php", "action=%zz").status, 400);

    // Passwords are kept only as argon2id hashes.
    auto conn = GetParam() == Backend::Sqlite ? OpenSqlite(server().storage().substr(7))
                                              : OpenPostgres(server().storage());
    auto rows = conn->Exec("SELECT password_hash FROM legacy_accounts").rows;
    // Two registrations above succeed, "mo bun" and "Mo Bun"; the taken and invalid ones must
    // leave no row.
    ASSERT_EQ(rows.size(), 2u);
    for (auto& row : rows) {
        EXPECT_EQ(row[0]->rfind("$argon2id$", 0), 0u);
        // The plain password of the first account must not appear anywhere in a stored value.
        EXPECT_EQ(row[0]->find("p&ss=1"), std::string::npos);
    }
    auto users = conn->Exec("SELECT password_hash FROM users").rows;
    for (auto& row : users) EXPECT_EQ(row[0]->rfind("$argon2id$", 0), 0u);
}

// GoogleTest runs a TEST_P body once per parameter value; the test above reads that value to
// choose how to open the storage.
VT_ON_BOTH_STORES(AccountServer);

}  // namespace
}  // namespace vtc::test
