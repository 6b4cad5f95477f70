#pragma once
// What the server tests share: a real server process on a free loopback port, a throwaway
// PostgreSQL cluster, and a small HTTP client.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vtc::test {

enum class Backend { Sqlite, Postgres };
std::string BackendName(Backend b);

// A fresh, empty store: a SQLite file in a new folder, or a new database in the test cluster.
// Fails the test run loudly when PostgreSQL cannot be started.
std::string NewStorage(Backend backend);

struct HttpResult {
    long status = 0;
    std::string body;
    std::map<std::string, std::string> headers;  // names in lower case
};

class Client {
  public:
    explicit Client(std::string base) : base_(std::move(base)) {}
    HttpResult Send(const std::string& method, const std::string& path, const std::string& body = "",
                    const std::vector<std::string>& headers = {}) const;
    HttpResult Get(const std::string& path, const std::string& token = "") const;
    HttpResult Put(const std::string& path, const std::string& body, const std::string& token = "") const;
    HttpResult PostJson(const std::string& path, const std::string& body,
                        const std::string& token = "") const;
    HttpResult PostForm(const std::string& path,
                        const std::vector<std::pair<std::string, std::string>>& fields,
                        const std::vector<std::string>& headers = {}) const;
    const std::string& base() const { return base_; }

  private:
    std::string base_;
};

class Server {
  public:
    // Starts vantorel-cloud on a free port with a low hashing cost and a driven clock.
    // `storage` empty: a store of its own; `clockFile` empty: a clock of its own.
    Server(Backend backend, std::map<std::string, std::string> settings = {}, std::string storage = "",
           std::filesystem::path clockFile = "");
    ~Server();
    Server(const Server&) = delete;

    const std::string& url() const { return url_; }
    const std::string& storage() const { return storage_; }
    const std::filesystem::path& clockFile() const { return clockFile_; }
    Client client() const { return Client(url_); }
    std::string Log() const;
    std::filesystem::path Outbox() const;
    int Terminate();  // SIGTERM; the exit status
    void Kill();      // SIGKILL, no goodbye

    std::int64_t Now() const;
    void SetClock(std::int64_t unixSeconds) const;
    void Advance(std::int64_t seconds) const { SetClock(Now() + seconds); }

    // The outbox's mails to `to`, oldest first. WaitMail polls (for a few seconds at most, the
    // mailer is woken at once) until the `nth` (1-based) is there, and returns it.
    std::vector<std::string> MailsTo(const std::string& to) const;
    std::string WaitMail(const std::string& to, std::size_t nth = 1) const;

  private:
    std::filesystem::path dir_, clockFile_, ownedStorage_;
    std::string storage_, url_;
    int pid_ = -1;
};

std::filesystem::path TempDir(const std::string& prefix);
// Polls `probe` until it holds, for 10 seconds at most: for what the server does beside a request.
bool Eventually(const std::function<bool()>& probe);
// The link in a mail's text.
std::string LinkIn(const std::string& mail);
// The value of a token=... query in a link.
std::string TokenIn(const std::string& link);
// A member of a flat JSON object, as text (strings without their quotes).
std::string JsonField(const std::string& json, const std::string& name);

// An account made through the API: signed up and, when `verified`, verified through its mail link.
struct Account {
    std::string email, password, uid, access, refresh;
};
Account SignUp(const Server& server, const std::string& email, bool verified,
               const std::string& password = "secret1");
void VerifyThroughMail(const Server& server, const std::string& email);

}  // namespace vtc::test
