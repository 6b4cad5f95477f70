// Running the server: several processes on one store, crashes, logs, proxies, TLS, shutdown
// and the mail outbox's retries.
#include <boost/asio.hpp>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

#include "Fixture.h"
#include "Sql.h"

namespace vtc::test {
namespace {

namespace fs = std::filesystem;
namespace asio = boost::asio;

std::string Credentials(const std::string& email, const std::string& password) {
    return "{\"email\":\"" + email + "\",\"password\":\"" + password + "\"}";
}

// Derives from TestWithParam directly rather than from ServerTest, because these tests pick their
// own settings and start, pair up or kill servers themselves.
class Operations : public ::testing::TestWithParam<Backend> {};

TEST_P(Operations, ProcessesOnOneStoreShareTokensAndLimits) {
    // The address limit is set far out of reach because the requests of both servers come from one
    // address; the account limit of 3 is the one under test.
    std::map<std::string, std::string> limits = {{"limit_per_account", "3"}, {"limit_per_address", "1000"}};
    Server a(GetParam(), limits);
    // Signed up before the second process starts, so that the first one's mailer takes the mail.
    auto acct = SignUp(a, "ivy@example.org", true);
    // Handing over storage and clock file makes b a second process on the same data and the same
    // time. It owns neither, and being destroyed before a, it is gone when a cleans up.
    Server b(GetParam(), limits, a.storage(), a.clockFile());
    EXPECT_EQ(b.client().Get("/v1/accounts/me", acct.access).status, 200);
    // A refresh token is good for one use: b accepts it here, and a must then refuse the same
    // token, which it can do only if the use is recorded in the store.
    auto rotated = b.client().PostJson("/v1/accounts/refresh", "{\"refreshToken\":\"" + acct.refresh + "\"}");
    EXPECT_EQ(rotated.status, 200);
    EXPECT_EQ(
        a.client().PostJson("/v1/accounts/refresh", "{\"refreshToken\":\"" + acct.refresh + "\"}").status,
        400);

    // Attempts count whether they succeed or not: wrong at a, wrong at b and right at a make
    // three, so the fourth, with the right password, gets 429. Were the counts kept in each
    // process, b would be at its second attempt by then and let it in.
    EXPECT_EQ(a.client().PostJson("/v1/accounts/signin", Credentials(acct.email, "wrong12")).status, 401);
    EXPECT_EQ(b.client().PostJson("/v1/accounts/signin", Credentials(acct.email, "wrong12")).status, 401);
    EXPECT_EQ(a.client().PostJson("/v1/accounts/signin", Credentials(acct.email, acct.password)).status, 200);
    auto limited = b.client().PostJson("/v1/accounts/signin", Credentials(acct.email, acct.password));
    EXPECT_EQ(limited.status, 429);
    EXPECT_EQ(JsonField(limited.body, "code"), "RATE_LIMITED");
    auto retry = std::stoll(limited.headers["retry-after"]);
    EXPECT_GT(retry, 0);
    EXPECT_LE(retry, 600);
    // The clock file is shared, so this moves time for both servers. Going forward by exactly the
    // announced seconds checks that the wait told to the client is long enough.
    a.Advance(retry);
    EXPECT_EQ(a.client().PostJson("/v1/accounts/signin", Credentials(acct.email, acct.password)).status, 200);

    // The account server's password checks count the same way, and refuse with an HTTP error.
    auto reg = a.client().PostForm(
        "/account.php",
        {{"username", "jo"}, {"password", "pw"}, {"passwordhint", "h"}, {"action", "register"}});
    ASSERT_EQ(reg.body, "success");
    // i = 0, 1, 2 goes to a, b, a, so neither process sees three failures itself, yet the right
    // password is refused at b afterwards.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ((i % 2 ? b : a)
                      .client()
                      .PostForm("/account.php", {{"username", "jo"}, {"password", "no"}, {"action", "login"}})
                      .body,
                  "fail");
    auto locked =
        b.client().PostForm("/account.php", {{"username", "jo"}, {"password", "pw"}, {"action", "login"}});
    EXPECT_EQ(locked.status, 429);
    EXPECT_FALSE(locked.headers["retry-after"].empty());
    auto load =
        a.client().PostForm("/account.php", {{"username", "jo"}, {"password", "pw"}, {"action", "load"}});
    EXPECT_EQ(load.status, 429);
}

TEST_P(Operations, AKillRightAfterASuccessLosesNothing) {
    // Kept to the end of the test although its process is killed: for SQLite, destroying this
    // Server would delete the store that the second one opens.
    auto first = std::make_unique<Server>(GetParam());
    auto acct = SignUp(*first, "jay@example.org", true);
    const std::string path = "/v1/db/users/" + acct.uid + "/gameData";
    // The long number is above 2^53 (about 9.0e15), so a server that parsed it into a double would
    // give back other digits. The comparison after the restart is for the exact text.
    const std::string state =
        R"({"coins":7,"stats":{"sessionBlocks":[{"sessionStarted":638412345678901234}]}})";
    ASSERT_EQ(first->client().Put(path, state, acct.access).status, 204);
    ASSERT_EQ(
        first->client()
            .PostForm(
                "/account.php",
                {{"username", "kim"}, {"password", "pw"}, {"passwordhint", "h"}, {"action", "register"}})
            .body,
        "success");
    ASSERT_EQ(
        first->client()
            .PostForm(
                "/account.php",
                {{"username", "kim"}, {"password", "pw"}, {"data", "{\"coins\":3}"}, {"action", "save"}})
            .body,
        "saved");
    // A mail that could not go out yet is in the outbox table, not in the process.
    fs::remove_all(first->Outbox());
    auto later = SignUp(*first, "kay@example.org", false);
    // SIGKILL gives the process no chance to flush or tidy up, so what the second server finds
    // must have been in the store when the requests were answered.
    first->Kill();

    Server second(GetParam(), {}, first->storage(), first->clockFile());
    EXPECT_EQ(second.client().Get(path, acct.access).body, state);
    EXPECT_EQ(second.client().PostJson("/v1/accounts/signin", Credentials(acct.email, acct.password)).status,
              200);
    EXPECT_EQ(second.client()
                  .PostForm("/account.php", {{"username", "kim"}, {"password", "pw"}, {"action", "load"}})
                  .body,
              "{\"coins\":3}");
    // Past the first retry delay and past the claim of a process that died while delivering.
    second.Advance(121);
    SignUp(second, "kick@example.org", false);  // a new mail wakes the mailer rather than its poll
    auto mail = second.WaitMail(later.email);
    // The link carries the first server's address although the second delivered the mail: the text
    // was fixed when the mail was queued.
    EXPECT_NE(LinkIn(mail).find(first->url() + "/v1/verify?token="), std::string::npos) << mail;
}

TEST_P(Operations, FailedMailIsRetriedFromTheOutbox) {
    Server s(GetParam(), {{"mail_retry_seconds", "30"}});
    fs::remove_all(s.Outbox());
    auto a = SignUp(s, "lea@example.org", false);
    // A SQLite storage string is "sqlite:" plus the path, and substr(7) cuts off that prefix; a
    // PostgreSQL one is a connection URL and is used whole.
    auto conn = GetParam() == Backend::Sqlite ? OpenSqlite(s.storage().substr(7)) : OpenPostgres(s.storage());
    // Delivery runs beside the request; wait for its first attempt to be recorded.
    Eventually([&] {
        return !conn->Exec("SELECT 1 FROM mail_outbox WHERE recipient = $1 AND last_error IS NOT NULL",
                           {a.email})
                    .empty();
    });
    auto row =
        conn->Exec("SELECT attempts, sent_at FROM mail_outbox WHERE recipient = $1", {a.email}).rows.at(0);
    EXPECT_EQ(*row[0], "1");
    EXPECT_FALSE(row[1]);
    fs::create_directories(s.Outbox());
    s.Advance(30);
    SignUp(s, "max@example.org", false);  // queues a mail, which wakes the mailer
    EXPECT_FALSE(s.WaitMail(a.email).empty());
    // The file is written before the outbox row is marked sent.
    SqlRow sent;
    EXPECT_TRUE(Eventually([&] {
        sent = conn->Exec("SELECT sent_at, body FROM mail_outbox WHERE recipient = $1", {a.email}).rows.at(0);
        return sent[0].has_value();
    }));
    EXPECT_EQ(*sent[1], "");  // a delivered mail's link is not kept
}

TEST_P(Operations, HousekeepingDropsWhatHasExpired) {
    Server s(GetParam());
    auto a = SignUp(s, "sid@example.org", false);
    auto conn = GetParam() == Backend::Sqlite ? OpenSqlite(s.storage().substr(7)) : OpenPostgres(s.storage());
    auto count = [&](const std::string& sql) { return ToInt(conn->Exec(sql, {a.uid}).rows.at(0).at(0)); };
    const std::string sessions = "SELECT COUNT(*) FROM sessions WHERE uid = $1";
    const std::string links = "SELECT COUNT(*) FROM one_time_tokens WHERE uid = $1";
    EXPECT_EQ(count(sessions), 1);
    EXPECT_EQ(count(links), 1);
    // 31 days, or 2678400 seconds, is past the lifetime of both the session and the verification
    // link that the sign-up made.
    s.Advance(31 * 86400);
    SignUp(s, "tom@example.org", false);  // wakes the mailer, whose loop sweeps once a minute of the clock
    EXPECT_TRUE(Eventually([&] { return count(sessions) == 0 && count(links) == 0; }));
    EXPECT_EQ(s.Log().find("mail_loop_failed"), std::string::npos);
}

// Just enough of an SMTP server to take mails from libcurl, on a free loopback port.
class FakeSmtp {
  public:
    // Port 0 lets the system pick a free one, which port() reports. The thread starts in the body,
    // when the members it uses have been constructed.
    FakeSmtp() : acceptor_(io_, {asio::ip::make_address("127.0.0.1"), 0}) {
        thread_ = std::thread([this] { Serve(); });
    }
    ~FakeSmtp() {
        boost::system::error_code ec;
        acceptor_.close(ec);
        io_.stop();
        thread_.join();
    }
    unsigned short port() const { return acceptor_.local_endpoint().port(); }
    // Waits up to 10 seconds of real time for a finished session and returns its commands and mail
    // text together. On a timeout the result is empty, and the caller's searches fail.
    std::string WaitMessage() {
        std::unique_lock lock(mutex_);
        cv_.wait_for(lock, std::chrono::seconds(10), [&] { return !messages_.empty(); });
        return messages_.empty() ? "" : messages_.front();
    }

  private:
    // Takes one connection, answers it until QUIT or an error, then publishes the transcript. One
    // error code serves the reads and the writes, so a failed write ends the loop just as a failed
    // read does.
    void Serve() {
        boost::system::error_code ec;
        asio::ip::tcp::socket s(io_);
        acceptor_.accept(s, ec);
        if (ec) return;
        auto say = [&](const std::string& line) { asio::write(s, asio::buffer(line + "\r\n"), ec); };
        // Lives outside the loop because read_until may take in more than one line; what is left
        // over is the start of the next command.
        asio::streambuf in;
        std::string transcript;
        say("220 fake ESMTP");
        while (!ec) {
            asio::read_until(s, in, "\r\n", ec);
            if (ec) break;
            std::istream is(&in);
            std::string line;
            std::getline(is, line);
            transcript += line + "\n";
            if (line.rfind("EHLO", 0) == 0 || line.rfind("HELO", 0) == 0) {
                say("250 fake");
            } else if (line.rfind("DATA", 0) == 0) {
                say("354 go on");
                // A line with a single dot ends the mail. The buffer is then taken whole and
                // emptied, which relies on the client waiting for the 250 before it sends its next
                // command.
                asio::read_until(s, in, "\r\n.\r\n", ec);
                std::string data(asio::buffers_begin(in.data()), asio::buffers_end(in.data()));
                in.consume(in.size());
                transcript += data;
                say("250 queued");
            } else if (line.rfind("QUIT", 0) == 0) {
                say("221 bye");
                break;
            } else {
                say("250 ok");
            }
        }
        std::lock_guard lock(mutex_);
        messages_.push_back(transcript);
        cv_.notify_all();
    }
    asio::io_context io_;
    asio::ip::tcp::acceptor acceptor_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<std::string> messages_;
};

TEST_P(Operations, MailGoesOutThroughSmtpWhenConfigured) {
    FakeSmtp smtp;
    Server s(GetParam(), {{"smtp_url", "smtp://127.0.0.1:" + std::to_string(smtp.port())},
                          {"mail_from", "Vantorel <no-reply@example.org>"}});
    auto a = SignUp(s, "rae@example.org", false);
    auto message = smtp.WaitMessage();
    EXPECT_NE(message.find("MAIL FROM:<no-reply@example.org>"), std::string::npos) << message;
    EXPECT_NE(message.find("RCPT TO:<rae@example.org>"), std::string::npos) << message;
    EXPECT_NE(message.find("Subject: Verify your Vantorel address"), std::string::npos) << message;
    EXPECT_NE(message.find(s.url() + "/v1/verify?token="), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(s.Outbox()));  // with SMTP there are no .eml copies unless asked for
}

TEST_P(Operations, NoSecretReachesTheLog) {
    Server s(GetParam());
    auto c = s.client();
    std::vector<std::string> secrets;
    auto a = SignUp(s, "ned@example.org", false, "hunter22");
    secrets.insert(secrets.end(), {a.password, a.access, a.refresh});
    secrets.push_back(TokenIn(LinkIn(s.WaitMail(a.email))));
    VerifyThroughMail(s, a.email);
    auto in = c.PostJson("/v1/accounts/signin", Credentials(a.email, a.password));
    secrets.push_back(JsonField(in.body, "accessToken"));
    auto renewed = c.PostJson("/v1/accounts/refresh",
                              "{\"refreshToken\":\"" + JsonField(in.body, "refreshToken") + "\"}");
    secrets.push_back(JsonField(renewed.body, "refreshToken"));
    c.PostJson("/v1/accounts/signin", Credentials(a.email, "wrong-password"));
    secrets.push_back("wrong-password");
    c.PostJson("/v1/accounts/password-reset", "{\"email\":\"ned@example.org\"}");
    auto reset = TokenIn(LinkIn(s.WaitMail(a.email, 2)));
    secrets.push_back(reset);
    c.Get("/v1/reset?token=" + reset);
    c.PostForm("/v1/reset", {{"token", reset}, {"password", "newsecret9"}, {"confirm", "newsecret9"}});
    secrets.push_back("newsecret9");
    c.PostForm(
        "/account.php",
        {{"username", "ned"}, {"password", "legacy-pw"}, {"passwordhint", "h"}, {"action", "register"}});
    c.PostForm("/account.php", {{"username", "ned"}, {"password", "legacy-pw"}, {"action", "login"}});
    secrets.push_back("legacy-pw");
    c.Get("/v1/db/users/" + a.uid + "/gameData", JsonField(renewed.body, "accessToken"));
    secrets.push_back(JsonField(renewed.body, "accessToken"));

    auto log = s.Log();
    ASSERT_NE(log.find("\"event\":\"request\""), std::string::npos);  // the log is there and busy
    EXPECT_NE(log.find("mail_written"), std::string::npos);
    for (const auto& secret : secrets) {
        // A step that failed would have left an empty string here, and a very short one could turn
        // up in the log by chance. The password hunter22 has exactly 8 characters.
        ASSERT_GE(secret.size(), 8u);
        EXPECT_EQ(log.find(secret), std::string::npos) << "in the log: " << secret;
    }
    EXPECT_EQ(log.find("token="), std::string::npos);
}

TEST_P(Operations, ForwardedForIsBelievedOnlyFromTrustedProxies) {
    std::map<std::string, std::string> limits = {{"limit_per_address", "2"}};
    // Each attempt uses another email address, so the account limit stays out of play; 401 means
    // the attempt was let through to the check of the credentials.
    auto attempt = [](const Server& s, int i, const std::string& from) {
        return s.client()
            .Send("POST", "/v1/accounts/signin",
                  Credentials("p" + std::to_string(i) + "@example.org", "secret1"),
                  {"X-Forwarded-For: " + from})
            .status;
    };
    Server direct(GetParam(), limits);
    EXPECT_EQ(attempt(direct, 1, "10.0.0.1"), 401);
    EXPECT_EQ(attempt(direct, 2, "10.0.0.2"), 401);
    EXPECT_EQ(attempt(direct, 3, "10.0.0.3"), 429);  // a made-up header is no way around the limit

    limits["trusted_proxies"] = "127.0.0.1";
    Server proxied(GetParam(), limits);
    // The last entry counts: attempts 1 and 4 use up one client's 2, so 5 is refused although its
    // first entry is new. Attempts 2 and 3 have other clients; counted by the proxy's own address,
    // the third would already get 429.
    EXPECT_EQ(attempt(proxied, 1, "203.0.113.9, 10.0.0.1"), 401);
    EXPECT_EQ(attempt(proxied, 2, "10.0.0.2"), 401);
    EXPECT_EQ(attempt(proxied, 3, "10.0.0.3"), 401);
    EXPECT_EQ(attempt(proxied, 4, "10.0.0.1"), 401);
    EXPECT_EQ(attempt(proxied, 5, "198.51.100.7, 10.0.0.1"), 429);  // the proxy's own entry is the last
}

TEST_P(Operations, TermDrainsAndTls) {
    auto dir = TempDir("vt-tls");
    auto cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
    ASSERT_EQ(std::system(("openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=localhost -days 2 -keyout " +
                           key + " -out " + cert + " >/dev/null 2>&1")
                              .c_str()),
              0);
    Server tls(GetParam(), {{"tls_cert", cert}, {"tls_key", key}});
    ASSERT_EQ(tls.url().rfind("https://", 0), 0u);
    auto a = SignUp(tls, "ola@example.org", true);
    EXPECT_EQ(tls.client().Get("/v1/accounts/me", a.access).status, 200);
    // 0 means the server caught the signal and exited by itself; dying from SIGTERM would give 128
    // + 15 = 143.
    EXPECT_EQ(tls.Terminate(), 0);
    fs::remove_all(dir);

    // A request under way when SIGTERM comes is finished, and its connection then closed.
    Server s(GetParam());
    auto acct = SignUp(s, "pam@example.org", true);
    asio::io_context io;
    asio::ip::tcp::socket sock(io);
    auto hostPort = s.url().substr(7);
    auto colon = hostPort.rfind(':');
    sock.connect({asio::ip::make_address(hostPort.substr(0, colon)),
                  static_cast<unsigned short>(std::stoi(hostPort.substr(colon + 1)))});
    boost::system::error_code ec;
    // One request served first on this connection, so that the server has surely taken it in before
    // SIGTERM comes (a connection still in the listen backlog would just be refused).
    asio::write(sock, asio::buffer(std::string("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n")), ec);
    std::string first;
    // read_until returns the length up to the blank line, but the string may already hold part of
    // the body. With headEnd 120, a length of 15 and 125 bytes read, 10 more are fetched. Bytes
    // left unread would stand before the PUT's reply and break the check of its first line.
    auto headEnd = asio::read_until(sock, asio::dynamic_buffer(first), "\r\n\r\n", ec);
    ASSERT_FALSE(ec) << ec.message();
    auto lengthAt = first.find("Content-Length: ");
    std::size_t length = lengthAt == std::string::npos ? 0 : std::stoul(first.substr(lengthAt + 16));
    if (first.size() < headEnd + length)
        asio::read(sock, asio::dynamic_buffer(first), asio::transfer_exactly(headEnd + length - first.size()),
                   ec);
    ASSERT_FALSE(ec) << ec.message();
    ASSERT_EQ(first.rfind("HTTP/1.1 200", 0), 0u) << first;
    std::string body = R"({"coins":1})";
    std::string head = "PUT /v1/db/users/" + acct.uid +
                       "/gameData HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + acct.access +
                       "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    // Sends 4 of the 11 bytes promised by Content-Length, so the server is left waiting inside the
    // request.
    asio::write(sock, asio::buffer(head + body.substr(0, 4)), ec);
    // Terminate blocks until the process has exited, and the process is to wait for this request,
    // so the call needs its own thread while the body is completed here.
    std::thread stopper([&] { EXPECT_EQ(s.Terminate(), 0); });
    // The rest is held back until the log shows the drain, else the request might be over before
    // the signal arrives.
    Eventually([&] { return s.Log().find("\"draining\"") != std::string::npos; });
    asio::write(sock, asio::buffer(body.substr(4)), ec);
    EXPECT_FALSE(ec) << ec.message();
    std::string reply;
    char buf[4096];
    while (!ec) reply.append(buf, sock.read_some(asio::buffer(buf), ec));
    stopper.join();
    EXPECT_EQ(reply.rfind("HTTP/1.1 204", 0), 0u) << reply;
    EXPECT_NE(reply.find("Connection: close"), std::string::npos) << reply;
}

VT_ON_BOTH_STORES(Operations);

}  // namespace
}  // namespace vtc::test
