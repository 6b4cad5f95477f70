#pragma once
// The endpoints. Handle() runs on a worker thread: it may block on storage and hashing.
#include <atomic>
#include <optional>

#include "Clock.h"
#include "Config.h"
#include "Crypto.h"
#include "Http.h"
#include "Mailer.h"
#include "Store.h"

namespace vtc {

class App {
  public:
    App(const Config& config, Store& store, PasswordHasher& hasher, Mailer& mailer, const Clock& clock);

    // The largest body the request's target may carry; checked before the body is read.
    std::size_t BodyLimit(const Request& header) const;
    // Whether the request may hash a password (sign-up, sign-in, reset, account.php).
    bool HashesPassword(const Request& req) const;
    Response Handle(const Request& req, const std::string& client);
    bool Ready();

    std::atomic<bool> draining{false};

  private:
    Response Route(const Call& call);
    Response Accounts(const Call& call, std::string_view action);
    Response Pages(const Call& call, std::string_view page);
    Response Database(const Call& call);
    Response AccountServer(const Call& call);
    Response Web(const Call& call);
    Response Stats(const Call& call);

    Response Session(http::status status, const std::string& uid, const Tokens& tokens);
    std::optional<Authenticated> Authenticate(const Request& req);
    // Counts one attempt under each key; a refusal when any is over its limit.
    std::optional<Response> Limit(std::initializer_list<std::pair<std::string, std::int64_t>> keys,
                                  bool plainText);
    void QueueLinkMail(SqlConn& c, const std::string& uid, const std::string& email,
                       const std::string& purpose);
    const std::string& DummyHash();

    const Config& config_;
    Store& store_;
    PasswordHasher& hasher_;
    Mailer& mailer_;
    const Clock& clock_;
    std::once_flag dummyOnce_;
    std::string dummyHash_;
};

}  // namespace vtc
