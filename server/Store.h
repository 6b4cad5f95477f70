#pragma once
// Everything the server keeps, on either engine: accounts, sessions and tokens, single-use links,
// the mail outbox, rate-limit counters, database nodes and the account-server records. Processes
// that share one store share all of it, so any of them can answer any request.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Sql.h"

namespace vtc {

struct User {
    std::string uid, email, passwordHash;
    bool verified = false;
};

struct Authenticated {
    std::string uid, email, sessionId;
    bool verified = false;
};

struct Tokens {
    std::string access, refresh;
};

struct Mail {
    std::string id, recipient, subject, body;
    int attempts = 0;
};

struct LegacyAccount {
    std::string passwordHash, hint;
    std::optional<std::string> data;
};

struct RateHit {
    bool allowed = true;
    std::int64_t retryAfter = 0;
};

class Store {
  public:
    explicit Store(std::unique_ptr<SqlPool> pool) : pool_(std::move(pool)) {}

    // Runs `f(conn)` in one write transaction; an exception rolls it back.
    template <class F>
    auto Tx(F&& f) {
        auto conn = pool_->Acquire();
        return InTx(*conn, std::forward<F>(f));
    }
    template <class F>
    static auto InTx(SqlConn& conn, F&& f) {
        conn.Begin();
        try {
            if constexpr (std::is_void_v<decltype(f(conn))>) {
                f(conn);
                conn.Commit();
            } else {
                auto result = f(conn);
                conn.Commit();
                return result;
            }
        } catch (...) {
            conn.Rollback();
            throw;
        }
    }
    // A single statement needs no transaction of its own.
    template <class F>
    auto Read(F&& f) {
        auto conn = pool_->Acquire();
        return f(*conn);
    }

    // Accounts. CreateUser answers nullopt when the address has an account.
    static std::optional<std::string> CreateUser(SqlConn& c, const std::string& email,
                                                 const std::string& hash, std::int64_t now);
    static std::optional<User> UserByEmail(SqlConn& c, const std::string& email);
    static std::optional<User> UserByUid(SqlConn& c, const std::string& uid);
    static void SetVerified(SqlConn& c, const std::string& uid);
    static void SetPasswordHash(SqlConn& c, const std::string& uid, const std::string& hash);

    // Sessions: an access token and a refresh token per sign-in; each refresh spends its token.
    static Tokens NewSession(SqlConn& c, const std::string& uid, std::int64_t now, std::int64_t accessTtl,
                             std::int64_t refreshTtl);
    static std::optional<Authenticated> Authenticate(SqlConn& c, const std::string& accessToken,
                                                     std::int64_t now);
    // nullopt when the token is unknown, spent or expired; a spent one revokes its whole session.
    static std::optional<std::pair<std::string, Tokens>> Refresh(SqlConn& c, const std::string& refreshToken,
                                                                 std::int64_t now, std::int64_t accessTtl,
                                                                 std::int64_t refreshTtl);
    static void RevokeSession(SqlConn& c, const std::string& sessionId);
    static void RevokeAllSessions(SqlConn& c, const std::string& uid);

    // Single-use links.
    static std::string NewLinkToken(SqlConn& c, const std::string& uid, const std::string& purpose,
                                    std::int64_t expiresAt);
    static std::optional<std::string> PeekLinkToken(SqlConn& c, const std::string& token,
                                                    const std::string& purpose, std::int64_t now);
    static std::optional<std::string> SpendLinkToken(SqlConn& c, const std::string& token,
                                                     const std::string& purpose, std::int64_t now);

    // The mail outbox: claimed mails are hidden from other processes until `claimUntil`.
    static void EnqueueMail(SqlConn& c, const std::string& to, const std::string& subject,
                            const std::string& body, std::int64_t now);
    static std::vector<Mail> ClaimDueMail(SqlConn& c, std::int64_t now, std::int64_t claimUntil, int limit);
    static void MailSent(SqlConn& c, const std::string& id, std::int64_t now);
    static void MailFailed(SqlConn& c, const std::string& id, const std::string& error,
                           std::int64_t nextAttempt);

    // Fixed-window counter: the attempt counts, and is allowed while the window holds at most `limit`.
    static RateHit Hit(SqlConn& c, const std::string& key, std::int64_t limit, std::int64_t window,
                       std::int64_t now);

    // Database nodes, kept as the exact text written. `hidden` is noted at each write (a room
    // whose publicToggle is false), so that reads need not look into the text.
    struct Node {
        std::string value;
        bool hidden = false;
    };
    static std::optional<Node> GetNode(SqlConn& c, const std::string& path);
    static void PutNode(SqlConn& c, const std::string& path, const std::string& value, bool hidden,
                        std::int64_t now);

    // Account-server records. CreateLegacy answers false when the name is taken.
    static bool CreateLegacy(SqlConn& c, const std::string& username, const std::string& hash,
                             const std::string& hint, std::int64_t now);
    static std::optional<LegacyAccount> GetLegacy(SqlConn& c, const std::string& username);
    static void SaveLegacyData(SqlConn& c, const std::string& username, const std::string& data);

    // Drops expired tokens and counters, ended sessions and week-old delivered mails.
    static void Sweep(SqlConn& c, std::int64_t now, std::int64_t limitWindow);

  private:
    std::unique_ptr<SqlPool> pool_;
};

}  // namespace vtc
