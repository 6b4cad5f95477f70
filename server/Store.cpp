/*
 * Turns each server operation into SQL on a connection the caller supplies: accounts, sign-in
 * sessions, single-use links, outgoing mail, rate counters, path-keyed nodes and legacy accounts.
 * The functions share no state in memory and meet only in the tables. A sign-in is a session row
 * with access and refresh tokens attached, so revoking the session or sweeping its last token ends
 * it. The token tables hold hashes, so a lookup hashes the presented token first. No function here
 * opens a transaction: those with several dependent statements, such as NewSession, Refresh and
 * ClaimDueMail, need the caller to wrap them in Tx or InTx.
 */
#include "Store.h"

#include <algorithm>

#include "Crypto.h"

namespace vtc {
namespace {

// Cells are taken by position, so the SELECT has to list uid, email, password_hash and
// email_verified in this order. The first three are dereferenced and must not be null.
User ToUser(const SqlRow& r) {
    return User{*r[0], *r[1], *r[2], ToInt(r[3]) != 0};
}

// The plain tokens leave only through `t`; the tables get their hashes, so a lost token can't be
// read back. Expiry is an absolute time: with now 1000 and accessTtl 3600 the row says 4600, and
// Authenticate refuses the token from 4600 on.
void IssueTokens(SqlConn& c, const std::string& sessionId, Tokens& t, std::int64_t now,
                 std::int64_t accessTtl, std::int64_t refreshTtl) {
    t.access = NewToken();
    t.refresh = NewToken();
    c.Exec("INSERT INTO access_tokens (hash, session_id, expires_at) VALUES ($1, $2, $3)",
           {TokenHash(t.access), sessionId, now + accessTtl});
    c.Exec("INSERT INTO refresh_tokens (hash, session_id, used, expires_at) VALUES ($1, $2, 0, $3)",
           {TokenHash(t.refresh), sessionId, now + refreshTtl});
}

}  // namespace

std::optional<std::string> Store::CreateUser(SqlConn& c, const std::string& email, const std::string& hash,
                                             std::int64_t now) {
    std::string uid = NewId();
    // The insert itself decides whether the address is taken. With a separate lookup first, two
    // requests at once could both find it free.
    auto r = c.Exec(
        "INSERT INTO users (uid, email, password_hash, email_verified, created_at) VALUES ($1, $2, $3, 0, "
        "$4) "
        "ON CONFLICT (email) DO NOTHING",
        {uid, email, hash, now});
    if (r.changes == 0) return std::nullopt;
    return uid;
}

std::optional<User> Store::UserByEmail(SqlConn& c, const std::string& email) {
    auto r = c.Exec("SELECT uid, email, password_hash, email_verified FROM users WHERE email = $1", {email});
    if (r.empty()) return std::nullopt;
    return ToUser(r.rows[0]);
}

std::optional<User> Store::UserByUid(SqlConn& c, const std::string& uid) {
    auto r = c.Exec("SELECT uid, email, password_hash, email_verified FROM users WHERE uid = $1", {uid});
    if (r.empty()) return std::nullopt;
    return ToUser(r.rows[0]);
}

void Store::SetVerified(SqlConn& c, const std::string& uid) {
    c.Exec("UPDATE users SET email_verified = 1 WHERE uid = $1", {uid});
}

// Replaces the hash alone: sessions opened under the old password go on until RevokeAllSessions is
// called.
void Store::SetPasswordHash(SqlConn& c, const std::string& uid, const std::string& hash) {
    c.Exec("UPDATE users SET password_hash = $2 WHERE uid = $1", {uid, hash});
}

// Belongs in one transaction: Sweep deletes sessions without tokens, so a session row visible
// before its tokens could be swept away in between.
Tokens Store::NewSession(SqlConn& c, const std::string& uid, std::int64_t now, std::int64_t accessTtl,
                         std::int64_t refreshTtl) {
    std::string sessionId = NewId(24);
    c.Exec("INSERT INTO sessions (id, uid, created_at, revoked) VALUES ($1, $2, $3, 0)",
           {sessionId, uid, now});
    Tokens t;
    IssueTokens(c, sessionId, t, now, accessTtl, refreshTtl);
    return t;
}

std::optional<Authenticated> Store::Authenticate(SqlConn& c, const std::string& accessToken,
                                                 std::int64_t now) {
    if (!LooksLikeToken(accessToken)) return std::nullopt;
    auto r = c.Exec(
        "SELECT u.uid, u.email, u.email_verified, s.id FROM access_tokens a "
        "JOIN sessions s ON s.id = a.session_id JOIN users u ON u.uid = s.uid "
        "WHERE a.hash = $1 AND a.expires_at > $2 AND s.revoked = 0",
        {TokenHash(accessToken), now});
    if (r.empty()) return std::nullopt;
    const auto& row = r.rows[0];
    // The cells are out of order because the struct puts sessionId before verified, while the
    // query selects s.id last.
    return Authenticated{*row[0], *row[1], *row[3], ToInt(row[2]) != 0};
}

// Swaps a refresh token for a new pair on the same session and returns the account's uid with it.
// Access tokens issued earlier stay valid until they expire.
std::optional<std::pair<std::string, Tokens>> Store::Refresh(SqlConn& c, const std::string& refreshToken,
                                                             std::int64_t now, std::int64_t accessTtl,
                                                             std::int64_t refreshTtl) {
    if (!LooksLikeToken(refreshToken)) return std::nullopt;
    std::string hash = TokenHash(refreshToken);
    // Testing and marking in one UPDATE lets just one of two racing requests spend the token. The
    // other gets no row back and is handled as a reuse.
    auto spent = c.Exec(
        "UPDATE refresh_tokens SET used = 1 WHERE hash = $1 AND used = 0 AND expires_at > $2 RETURNING "
        "session_id",
        {hash, now});
    if (spent.empty()) {
        // Someone holds a token that was already rotated: whoever it is, end that sign-in everywhere.
        auto reused = c.Exec("SELECT session_id FROM refresh_tokens WHERE hash = $1 AND used = 1", {hash});
        if (!reused.empty()) RevokeSession(c, *reused.rows[0][0]);
        // A normal return matters here: InTx commits it, while an exception would roll back the
        // revocation just made.
        return std::nullopt;
    }
    std::string sessionId = *spent.rows[0][0];
    // RevokeSession leaves refresh tokens in their table, so this check is what keeps them from
    // renewing a revoked sign-in.
    auto s = c.Exec("SELECT uid FROM sessions WHERE id = $1 AND revoked = 0", {sessionId});
    if (s.empty()) return std::nullopt;
    Tokens t;
    IssueTokens(c, sessionId, t, now, accessTtl, refreshTtl);
    return std::make_pair(*s.rows[0][0], std::move(t));
}

void Store::RevokeSession(SqlConn& c, const std::string& sessionId) {
    c.Exec("UPDATE sessions SET revoked = 1 WHERE id = $1", {sessionId});
    c.Exec("DELETE FROM access_tokens WHERE session_id = $1", {sessionId});
}

void Store::RevokeAllSessions(SqlConn& c, const std::string& uid) {
    // Access tokens are stored without a uid, so they are found through the account's sessions.
    c.Exec("DELETE FROM access_tokens WHERE session_id IN (SELECT id FROM sessions WHERE uid = $1)", {uid});
    c.Exec("UPDATE sessions SET revoked = 1 WHERE uid = $1", {uid});
}

// The caller has to put the returned text into the link now, since the row keeps only its hash.
// Earlier tokens for the same account and purpose stay valid.
std::string Store::NewLinkToken(SqlConn& c, const std::string& uid, const std::string& purpose,
                                std::int64_t expiresAt) {
    std::string token = NewToken();
    c.Exec("INSERT INTO one_time_tokens (hash, uid, purpose, expires_at) VALUES ($1, $2, $3, $4)",
           {TokenHash(token), uid, purpose, expiresAt});
    return token;
}

// Checks a link without using it up, so SpendLinkToken can still accept the same token afterwards.
// A token issued for one purpose is not found under another.
std::optional<std::string> Store::PeekLinkToken(SqlConn& c, const std::string& token,
                                                const std::string& purpose, std::int64_t now) {
    if (!LooksLikeToken(token)) return std::nullopt;
    auto r = c.Exec("SELECT uid FROM one_time_tokens WHERE hash = $1 AND purpose = $2 AND expires_at > $3",
                    {TokenHash(token), purpose, now});
    if (r.empty()) return std::nullopt;
    return *r.rows[0][0];
}

std::optional<std::string> Store::SpendLinkToken(SqlConn& c, const std::string& token,
                                                 const std::string& purpose, std::int64_t now) {
    if (!LooksLikeToken(token)) return std::nullopt;
    // Deleting is what makes it single-use, also against a second process racing for it.
    auto r = c.Exec("DELETE FROM one_time_tokens WHERE hash = $1 AND purpose = $2 RETURNING uid, expires_at",
                    {TokenHash(token), purpose});
    // An expired token has been deleted by now as well. An expiry equal to `now` counts as
    // expired, matching the `expires_at > $3` of PeekLinkToken.
    if (r.empty() || ToInt(r.rows[0][1]) <= now) return std::nullopt;
    return *r.rows[0][0];
}

// The mail is due at once, as next_attempt_at is `now` and no claim is set. Queued in the same
// transaction as the change it reports, it exists only if that change commits.
void Store::EnqueueMail(SqlConn& c, const std::string& to, const std::string& subject,
                        const std::string& body, std::int64_t now) {
    c.Exec(
        "INSERT INTO mail_outbox (id, recipient, subject, body, created_at, next_attempt_at, claimed_until, "
        "attempts) "
        "VALUES ($1, $2, $3, $4, $5, $5, 0, 0)",
        {NewId(24), to, subject, body, now});
}

// A claim lapses by itself: if the sender dies before MailSent or MailFailed, the mail is due
// again once `claimUntil` has passed.
std::vector<Mail> Store::ClaimDueMail(SqlConn& c, std::int64_t now, std::int64_t claimUntil, int limit) {
    std::string sql =
        "SELECT id, recipient, subject, body, attempts FROM mail_outbox "
        "WHERE sent_at IS NULL AND next_attempt_at <= $1 AND claimed_until <= $1 ORDER BY next_attempt_at "
        "LIMIT $2";
    // Two PostgreSQL processes could otherwise select the same rows before either marks them. The
    // row locks last until the transaction ends, so the updates below must run in the same one.
    if (c.Engine() == "postgresql") sql += " FOR UPDATE SKIP LOCKED";
    auto r = c.Exec(sql, {now, limit});
    std::vector<Mail> mails;
    for (auto& row : r.rows) {
        c.Exec("UPDATE mail_outbox SET claimed_until = $2, attempts = attempts + 1 WHERE id = $1",
               {*row[0], claimUntil});
        // The row was read before the update, so 1 is added to match the stored count: the first
        // claim reports attempt 1.
        mails.push_back(Mail{*row[0], *row[1], *row[2], *row[3], static_cast<int>(ToInt(row[4])) + 1});
    }
    return mails;
}

// Setting sent_at takes the mail out of ClaimDueMail for good and starts the week after which
// Sweep deletes the row.
void Store::MailSent(SqlConn& c, const std::string& id, std::int64_t now) {
    // The body holds a live link: once delivered it is not kept.
    c.Exec("UPDATE mail_outbox SET sent_at = $2, body = '', last_error = NULL WHERE id = $1", {id, now});
}

// Clearing the claim leaves next_attempt_at alone to decide when the mail is due. The attempt was
// already counted when it was claimed.
void Store::MailFailed(SqlConn& c, const std::string& id, const std::string& error,
                       std::int64_t nextAttempt) {
    c.Exec("UPDATE mail_outbox SET next_attempt_at = $2, claimed_until = 0, last_error = $3 WHERE id = $1",
           {id, nextAttempt, error});
}

RateHit Store::Hit(SqlConn& c, const std::string& key, std::int64_t limit, std::int64_t window,
                   std::int64_t now) {
    // One statement counts and reads back, so parallel hits are not lost. Both CASEs see the old
    // row, whatever their order. With window 60 and a start of 1000, a hit at 1059 adds to the
    // count, and one at 1060 starts a new window with count 1.
    auto r = c.Exec(
        "INSERT INTO rate_limits (key, window_start, count) VALUES ($1, $2, 1) "
        "ON CONFLICT (key) DO UPDATE SET "
        "count = CASE WHEN rate_limits.window_start <= $3 THEN 1 ELSE rate_limits.count + 1 END, "
        "window_start = CASE WHEN rate_limits.window_start <= $3 THEN CAST($2 AS BIGINT) "
        "ELSE rate_limits.window_start END "
        "RETURNING count, window_start",
        {key, now, now - window});
    auto count = ToInt(r.rows.at(0)[0]);
    auto start = ToInt(r.rows.at(0)[1]);
    if (count <= limit) return {};
    // Refused hits still count but don't move the start, so the wait keeps shrinking. With limit
    // 5, window 60 and start 1000, a sixth hit at 1030 is told to wait 1000 + 60 - 1030 = 30.
    return RateHit{false, std::max<std::int64_t>(1, start + window - now)};
}

std::optional<Store::Node> Store::GetNode(SqlConn& c, const std::string& path) {
    auto r = c.Exec("SELECT value, hidden FROM nodes WHERE path = $1", {path});
    if (r.empty()) return std::nullopt;
    return Node{std::move(*r.rows[0][0]), ToInt(r.rows[0][1]) != 0};
}

// Replaces the whole node. The caller works out `hidden` from the new value, as the text is not
// examined here.
void Store::PutNode(SqlConn& c, const std::string& path, const std::string& value, bool hidden,
                    std::int64_t now) {
    c.Exec(
        "INSERT INTO nodes (path, value, updated_at, hidden) VALUES ($1, $2, $3, $4) "
        "ON CONFLICT (path) DO UPDATE SET value = excluded.value, updated_at = excluded.updated_at, "
        "hidden = excluded.hidden",
        {path, value, now, hidden ? 1 : 0});
}

bool Store::CreateLegacy(SqlConn& c, const std::string& username, const std::string& hash,
                         const std::string& hint, std::int64_t now) {
    auto r = c.Exec(
        "INSERT INTO legacy_accounts (username, password_hash, hint, data, created_at) VALUES ($1, $2, $3, "
        "NULL, $4) "
        "ON CONFLICT (username) DO NOTHING",
        {username, hash, hint, now});
    return r.changes == 1;
}

std::optional<LegacyAccount> Store::GetLegacy(SqlConn& c, const std::string& username) {
    auto r = c.Exec("SELECT password_hash, hint, data FROM legacy_accounts WHERE username = $1", {username});
    if (r.empty()) return std::nullopt;
    auto& row = r.rows[0];
    // `data` is passed on as an optional, so an account that has saved nothing (NULL) stays
    // distinct from one that saved an empty text.
    return LegacyAccount{*row[0], *row[1], std::move(row[2])};
}

void Store::SaveLegacyData(SqlConn& c, const std::string& username, const std::string& data) {
    c.Exec("UPDATE legacy_accounts SET data = $2 WHERE username = $1", {username, data});
}

// Tokens go first, because the session delete looks for sessions that have none left.
void Store::Sweep(SqlConn& c, std::int64_t now, std::int64_t limitWindow) {
    c.Exec("DELETE FROM access_tokens WHERE expires_at <= $1", {now});
    // Spent refresh tokens are kept until they expire, so Refresh can recognise a reuse until
    // then.
    c.Exec("DELETE FROM refresh_tokens WHERE expires_at <= $1", {now});
    c.Exec("DELETE FROM one_time_tokens WHERE expires_at <= $1", {now});
    // `limitWindow` must be at least the longest window given to Hit; a shorter one would drop
    // counters still in use and reset their limits early.
    c.Exec("DELETE FROM rate_limits WHERE window_start <= $1", {now - limitWindow});
    // A sign-in whose every token is gone is over.
    c.Exec(
        "DELETE FROM sessions WHERE NOT EXISTS (SELECT 1 FROM refresh_tokens r WHERE r.session_id = "
        "sessions.id) "
        "AND NOT EXISTS (SELECT 1 FROM access_tokens a WHERE a.session_id = sessions.id)");
    // Only delivered mails age out; an unsent one stays however old it is.
    c.Exec("DELETE FROM mail_outbox WHERE sent_at IS NOT NULL AND sent_at <= $1", {now - 7 * 86400});
}

}  // namespace vtc
