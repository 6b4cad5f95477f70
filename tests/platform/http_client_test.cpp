// The HTTP client: which addresses it speaks to, that certificates are checked and redirects never
// followed, and that completion reaches the main thread only through Poll.
#ifdef VT_CLOUD_BINARY
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "Support.h"
#include "platform/services/HttpClient.h"
#include "support/AppFixture.h"

namespace vt {
namespace {

using namespace std::chrono_literals;

TEST(HttpAddress, HttpsEverywherePlainHttpOnlyOnThisComputer) {
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://cloud.example.org/v1", true},
        {"http://127.0.0.1:8787", true},
        {"http://127.9.0.1/x", true},
        {"http://localhost:1/", true},
        {"http://[::1]:8787/", true},
        {"http://cloud.example.org", false},
        {"http://127.0.0.1.example.org/", false},
        {"http://10.0.0.1/", false},
        {"ftp://127.0.0.1/", false},
        {"", false},
        {"not a url", false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(AddressAllowed(c.url, &why), c.allowed) << c.url << ": " << why;
        // A refusal has to come with a reason, because that text is what the caller can show; an
        // allowed address puts no demand on it.
        if (!c.allowed) {
            EXPECT_FALSE(why.empty());
        }
    }
}

// Runs one request through both halves of the client: the transfer ends first, then Poll on the
// calling thread completes the task. A refused address takes the same route, so a refusal is not
// reported early either. The checks are EXPECT because gtest's ASSERT macros need a function that
// returns void.
HttpResponse Fetch(HttpClient& client, HttpRequest r) {
    auto task = client.Send(std::move(r));
    EXPECT_TRUE(client.WaitTransfers(30s));
    EXPECT_FALSE(task->IsCompleted());  // not before the main thread's Poll
    client.Poll();
    EXPECT_TRUE(task->IsCompleted());
    return task->Response();
}

TEST(HttpClientTest, ARefusedAddressSendsNothingAndIsJournalled) {
    HttpClient client;
    HttpResponse r =
        Fetch(client, {"POST", "http://cloud.example.org/account.php?x=1", {}, "password=secret"});
    EXPECT_FALSE(r.Answered());
    EXPECT_NE(r.ErrorDescription().find("https"), std::string::npos) << r.ErrorDescription();
    auto journal = client.Journal();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].method, "POST");
    // The request carried ?x=1 and a password in its body; the journal entry stops at the path, so
    // neither ends up in it.
    EXPECT_EQ(journal[0].path, "/account.php");  // no query, no body
    EXPECT_EQ(journal[0].status, 0);
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST(HttpClientTest, CertificatesAreCheckedAgainstTheTrustedAuthorities) {
    auto dir = vantorel::testing::FreshFolder("tls");
    std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
    // The certificate signs itself, so the one file can serve as the server's certificate and as
    // the client's authority. The subjectAltName entry covers connections made by address, which
    // the name localhost would not match, and -nodes leaves the key readable without a passphrase.
    ASSERT_EQ(std::system(("openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=localhost -addext "
                           "subjectAltName=IP:127.0.0.1 -days 2 -keyout " +
                           key + " -out " + cert + " 2>/dev/null")
                              .c_str()),
              0);
    vtc::test::Server tls(vtc::test::Backend::Sqlite, {{"tls_cert", cert}, {"tls_key", key}});
    // rfind with position 0 is a prefix test. Without it a server answering over plain HTTP could
    // pass the second half with no certificate involved.
    ASSERT_EQ(tls.url().rfind("https://", 0), 0u);
    HttpClient untrusting;
    HttpResponse refused = Fetch(untrusting, {"GET", tls.url() + "/healthz", {}, ""});
    EXPECT_FALSE(refused.Answered());
    EXPECT_NE(refused.transportError.find("certificate"), std::string::npos) << refused.transportError;
    // Same server and path as before; only the authority file differs, so the change in outcome
    // comes from the trust decision alone.
    HttpClient trusting({}, cert);
    HttpResponse ok = Fetch(trusting, {"GET", tls.url() + "/healthz", {}, ""});
    EXPECT_EQ(ok.status, 200) << ok.transportError;
    EXPECT_EQ(ok.body, "ok");
    std::filesystem::remove_all(dir);
}

TEST(HttpClientTest, ARedirectIsAnAnswerNeverFollowed) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ::listen(fd, 4);
    // The address was zeroed, so bind asked for port 0 and the kernel picked a free one;
    // getsockname writes the real port back for the URL below.
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    // Answers a single connection and closes it. Read and write results are ignored because the
    // client's view of the reply is what the test judges.
    std::thread server([fd] {
        int c = ::accept(fd, nullptr, nullptr);
        char buf[4096];
        (void)::read(c, buf, sizeof buf);
        // The array ends in a NUL that is not part of the reply, hence the size less one when it
        // is written.
        const char reply[] =
            "HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:1/elsewhere\r\nRetry-After: 7\r\n"
            "Content-Length: 0\r\nConnection: close\r\n\r\n";
        (void)::write(c, reply, sizeof reply - 1);
        ::close(c);
    });
    HttpClient client;
    HttpResponse r =
        Fetch(client, {"GET", "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/x", {}, ""});
    server.join();
    ::close(fd);
    EXPECT_EQ(r.status, 302);
    EXPECT_EQ(r.reason, "Found");
    EXPECT_EQ(r.retryAfter, 7);
    EXPECT_EQ(r.ErrorDescription(), "HTTP 302 Found (try again in 7 seconds)");
    EXPECT_EQ(client.Journal().size(), 1u);
}

TEST(HttpClientTest, PercentEncodingKeepsOnlyTheUnreservedBytes) {
    EXPECT_EQ(PercentEncode("ann@example,org"), "ann%40example%2Corg");
    // Encoding works on bytes, not characters: ü is the two bytes C3 BC in UTF-8 and becomes two
    // escapes.
    EXPECT_EQ(PercentEncode("a-b_c.d~e f/ü"), "a-b_c.d~e%20f%2F%C3%BC");
    // The & and = inside the password must be escaped, or p&w=1 would be read as the end of one
    // field and the start of another.
    EXPECT_EQ(FormBody({{"username", "o'brien"}, {"password", "p&w=1"}, {"action", "login"}}),
              "username=o%27brien&password=p%26w%3D1&action=login");
}

}  // namespace
}  // namespace vt
#endif
