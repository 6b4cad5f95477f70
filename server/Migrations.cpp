/*
 * Holds the schema as an ordered list of SQL scripts. RunMigrations uses the highest version
 * recorded in the database as the index of the first script still to run, then splits each
 * remaining script into statements and executes them. A script's place in the list is therefore
 * its version: removing or reordering an entry would make existing databases skip or repeat work.
 */
#include "Sql.h"

namespace vtc {

// Never edit a released entry: add a new one. Statements are separated by ";\n".
const std::vector<std::string>& Migrations() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. RunMigrations cuts at each semicolon directly followed by a newline, even inside a
    // literal or an SQL comment, so that pair may stand only at the end of a statement. A database
    // at version 1 runs just the ALTER TABLE at index 1.
    static const std::vector<std::string> kMigrations = {
        R"(CREATE TABLE users (
  uid TEXT PRIMARY KEY,
  email TEXT NOT NULL UNIQUE,
  password_hash TEXT NOT NULL,
  email_verified INTEGER NOT NULL DEFAULT 0,
  created_at BIGINT NOT NULL);
CREATE TABLE sessions (
  id TEXT PRIMARY KEY,
  uid TEXT NOT NULL REFERENCES users(uid),
  created_at BIGINT NOT NULL,
  revoked INTEGER NOT NULL DEFAULT 0);
CREATE INDEX sessions_uid ON sessions(uid);
CREATE TABLE access_tokens (
  hash TEXT PRIMARY KEY,
  session_id TEXT NOT NULL REFERENCES sessions(id),
  expires_at BIGINT NOT NULL);
CREATE INDEX access_tokens_session ON access_tokens(session_id);
CREATE TABLE refresh_tokens (
  hash TEXT PRIMARY KEY,
  session_id TEXT NOT NULL REFERENCES sessions(id),
  used INTEGER NOT NULL DEFAULT 0,
  expires_at BIGINT NOT NULL);
CREATE INDEX refresh_tokens_session ON refresh_tokens(session_id);
CREATE TABLE one_time_tokens (
  hash TEXT PRIMARY KEY,
  uid TEXT NOT NULL REFERENCES users(uid),
  purpose TEXT NOT NULL,
  expires_at BIGINT NOT NULL);
CREATE TABLE nodes (
  path TEXT PRIMARY KEY,
  value TEXT NOT NULL,
  updated_at BIGINT NOT NULL);
CREATE TABLE mail_outbox (
  id TEXT PRIMARY KEY,
  recipient TEXT NOT NULL,
  subject TEXT NOT NULL,
  body TEXT NOT NULL,
  created_at BIGINT NOT NULL,
  next_attempt_at BIGINT NOT NULL,
  claimed_until BIGINT NOT NULL DEFAULT 0,
  attempts INTEGER NOT NULL DEFAULT 0,
  sent_at BIGINT,
  last_error TEXT);
CREATE INDEX mail_outbox_due ON mail_outbox(next_attempt_at);
CREATE TABLE rate_limits (
  key TEXT PRIMARY KEY,
  window_start BIGINT NOT NULL,
  count INTEGER NOT NULL);
CREATE TABLE legacy_accounts (
  username TEXT PRIMARY KEY,
  password_hash TEXT NOT NULL,
  hint TEXT NOT NULL,
  data TEXT,
  created_at BIGINT NOT NULL))",
        // 2: a room's privacy beside its text, so that reading a room needs no parse.
        R"(ALTER TABLE nodes ADD COLUMN hidden INTEGER NOT NULL DEFAULT 0)",
    };
    return kMigrations;
}

}  // namespace vtc
