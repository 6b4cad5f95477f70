/*
 * Builds a Config from its layers through one table, Settings(), that maps each key to a setter
 * and a help text. LoadConfig sends each value through Apply, which runs the key's setter, so a
 * later layer simply overwrites an earlier one. When the layers are done it fills in the defaults
 * that depend on other settings and then checks the result. A value that can't be used throws
 * ConfigError, so the caller never gets a half-filled Config. ConfigHelp prints the same table.
 */
#include "Config.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

namespace vtc {
namespace {

// Inner blanks stay: " a b " has b = 1 and e = 3 and gives "a b". A string of blanks alone gives
// an empty one. Stripping "\r" lets files with CRLF line ends work.
std::string Trim(std::string s) {
    auto b = s.find_first_not_of(" \t\r\n");
    auto e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? std::string{} : s.substr(b, e - b + 1);
}

template <class T>
T Number(const std::string& key, const std::string& v) {
    T out{};
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // The whole text must be used up: "30s" stops at the "s" and is refused, as are an empty
    // value, a leading "+" and a number too large for T. A negative number fails on out < 0 for
    // signed types and in from_chars for unsigned ones. Zero passes, so a setting that needs at
    // least 1 is checked in LoadConfig.
    if (ec != std::errc{} || p != v.data() + v.size() || out < 0)
        throw ConfigError("setting " + key + ": not a number: " + v);
    return out;
}

// The words match in lower case only: "True" throws.
bool Flag(const std::string& key, const std::string& v) {
    if (v == "true" || v == "1" || v == "yes" || v == "on") return true;
    if (v == "false" || v == "0" || v == "no" || v == "off") return false;
    throw ConfigError("setting " + key + ": not true or false: " + v);
}

// Empty items are dropped, so "a, ,b," gives "a" and "b", and an empty value gives an empty list.
std::vector<std::string> List(const std::string& v) {
    std::vector<std::string> out;
    std::stringstream ss(v);
    std::string item;
    while (std::getline(ss, item, ',')) {
        item = Trim(item);
        if (!item.empty()) out.push_back(item);
    }
    return out;
}

using Setter = std::function<void(Config&, const std::string&, const std::string&)>;

// A setting that has no entry here can't be set by file, environment or option. The setter also
// receives the key so that Number and Flag can name it in their errors. The defaults quoted in the
// help texts are plain words: a default changed in Config.h must be changed here as well. The map
// is built on first use and sorted by key, which is the order of the help.
const std::map<std::string, std::pair<Setter, const char*>>& Settings() {
    static const std::map<std::string, std::pair<Setter, const char*>> kSettings = {
        {"listen",
         {[](Config& c, auto&, auto& v) { c.listen = v; },
          "address:port to listen on (port 0: any free port)"}},
        {"public_url", {[](Config& c, auto&, auto& v) { c.publicUrl = v; }, "base URL of links in mails"}},
        {"data_dir",
         {[](Config& c, auto&, auto& v) { c.dataDir = v; }, "data folder (default $XDG_DATA_HOME/vantorel)"}},
        {"storage",
         {[](Config& c, auto&, auto& v) { c.storage = v; },
          "sqlite:PATH or postgresql://... (default sqlite in the data folder)"}},
        {"outbox_dir",
         {[](Config& c, auto&, auto& v) { c.outboxDir = v; },
          "folder for .eml copies of mails (default <data>/outbox when no SMTP)"}},
        {"smtp_url",
         {[](Config& c, auto&, auto& v) { c.smtpUrl = v; }, "smtp://host:587 or smtps://host:465"}},
        {"smtp_user", {[](Config& c, auto&, auto& v) { c.smtpUser = v; }, "SMTP user"}},
        {"smtp_password", {[](Config& c, auto&, auto& v) { c.smtpPassword = v; }, "SMTP password"}},
        {"mail_from", {[](Config& c, auto&, auto& v) { c.mailFrom = v; }, "From: of mails"}},
        {"tls_cert",
         {[](Config& c, auto&, auto& v) { c.tlsCert = v; }, "PEM certificate chain: serve HTTPS"}},
        {"tls_key", {[](Config& c, auto&, auto& v) { c.tlsKey = v; }, "PEM private key"}},
        {"trusted_proxies",
         {[](Config& c, auto&, auto& v) { c.trustedProxies = List(v); },
          "comma-separated proxy addresses whose X-Forwarded-For is believed"}},
        {"port_file",
         {[](Config& c, auto&, auto& v) { c.portFile = v; }, "write the bound address here once listening"}},
        {"clock_file",
         {[](Config& c, auto&, auto& v) { c.clockFile = v; },
          "TESTS ONLY: read the time (Unix seconds) from this file"}},
        {"assets_dir",
         {[](Config& c, auto&, auto& v) { c.assetsDir = v; },
          "the app's assets folder, for room pictures on the web page (none: labelled places)"}},
        {"log_level", {[](Config& c, auto&, auto& v) { c.logLevel = v; }, "debug, info, warn or error"}},
        {"access_log",
         {[](Config& c, auto& k, auto& v) { c.accessLog = Flag(k, v); }, "log each request (true)"}},
        {"io_threads",
         {[](Config& c, auto& k, auto& v) { c.ioThreads = Number<int>(k, v); }, "network threads (2)"}},
        {"worker_threads",
         {[](Config& c, auto& k, auto& v) { c.workerThreads = Number<int>(k, v); },
          "threads for storage and hashing (8)"}},
        {"hash_concurrency",
         {[](Config& c, auto& k, auto& v) { c.hashConcurrency = Number<int>(k, v); },
          "password hashes at once: their own threads (4)"}},
        {"pg_pool_size",
         {[](Config& c, auto& k, auto& v) { c.pgPoolSize = Number<int>(k, v); },
          "PostgreSQL connections (8)"}},
        {"max_connections",
         {[](Config& c, auto& k, auto& v) { c.maxConnections = Number<int>(k, v); },
          "open connections at most; more are closed at once (10000)"}},
        {"max_pending",
         {[](Config& c, auto& k, auto& v) { c.maxPending = Number<int>(k, v); },
          "requests queued for workers before 503 (4096)"}},
        {"hash_memory_kib",
         {[](Config& c, auto& k, auto& v) { c.hashMemoryKiB = Number<std::uint32_t>(k, v); },
          "argon2id memory in KiB (19456)"}},
        {"hash_passes",
         {[](Config& c, auto& k, auto& v) { c.hashPasses = Number<std::uint32_t>(k, v); },
          "argon2id passes (2)"}},
        {"access_token_ttl",
         {[](Config& c, auto& k, auto& v) { c.accessTokenTtl = Number<std::int64_t>(k, v); },
          "seconds (3600)"}},
        {"refresh_token_ttl",
         {[](Config& c, auto& k, auto& v) { c.refreshTokenTtl = Number<std::int64_t>(k, v); },
          "seconds (30 days)"}},
        {"verify_token_ttl",
         {[](Config& c, auto& k, auto& v) { c.verifyTokenTtl = Number<std::int64_t>(k, v); },
          "seconds (86400)"}},
        {"reset_token_ttl",
         {[](Config& c, auto& k, auto& v) { c.resetTokenTtl = Number<std::int64_t>(k, v); },
          "seconds (3600)"}},
        {"limit_window",
         {[](Config& c, auto& k, auto& v) { c.limitWindow = Number<std::int64_t>(k, v); },
          "rate-limit window in seconds (600)"}},
        {"limit_per_account",
         {[](Config& c, auto& k, auto& v) { c.limitPerAccount = Number<std::int64_t>(k, v); },
          "attempts per account and window (20)"}},
        {"limit_per_address",
         {[](Config& c, auto& k, auto& v) { c.limitPerAddress = Number<std::int64_t>(k, v); },
          "attempts per client address and window (100)"}},
        {"max_header_bytes",
         {[](Config& c, auto& k, auto& v) { c.maxHeaderBytes = Number<std::size_t>(k, v); },
          "request header limit (16384)"}},
        {"read_timeout",
         {[](Config& c, auto& k, auto& v) { c.readTimeout = Number<std::int64_t>(k, v); },
          "seconds to read a request or write a reply (30)"}},
        {"idle_timeout",
         {[](Config& c, auto& k, auto& v) { c.idleTimeout = Number<std::int64_t>(k, v); },
          "seconds a kept-alive connection may idle (60)"}},
        {"drain_timeout",
         {[](Config& c, auto& k, auto& v) { c.drainTimeout = Number<std::int64_t>(k, v); },
          "seconds to finish requests after SIGTERM (10)"}},
        {"mail_retry_seconds",
         {[](Config& c, auto& k, auto& v) { c.mailRetrySeconds = Number<std::int64_t>(k, v); },
          "first retry delay of a failed mail, doubled each time (60)"}},
        {"mail_max_attempts",
         {[](Config& c, auto& k, auto& v) { c.mailMaxAttempts = Number<int>(k, v); },
          "attempts before a mail is given up (10)"}},
    };
    return kSettings;
}

// where names the source for an unknown key, such as the file and line. A bad value throws from
// inside the setter, and that message names the key but not the source.
void Apply(Config& c, const std::string& key, const std::string& value, const std::string& where) {
    auto it = Settings().find(key);
    if (it == Settings().end()) throw ConfigError(where + ": unknown setting " + key);
    it->second.first(c, key, value);
}

std::filesystem::path DefaultDataDir() {
    // An empty XDG_DATA_HOME counts as unset. With HOME unset too, the folder is relative to the
    // working directory.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "vantorel";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local/share/vantorel";
}

}  // namespace

Config LoadConfig(const std::filesystem::path& file, const std::map<std::string, std::string>& overrides) {
    Config c;
    if (!file.empty()) {
        std::ifstream in(file);
        // A file that was named but can't be opened is an error; only an empty path means that
        // there is none.
        if (!in) throw ConfigError("cannot read config file " + file.string());
        std::string line;
        int n = 0;
        while (std::getline(in, line)) {
            ++n;
            line = Trim(line);
            // "#" starts a comment only at the start of a trimmed line. In "log_level = info # x"
            // the value is "info # x".
            if (line.empty() || line[0] == '#') continue;
            // The first "=" splits the line, so a value may hold more of them: "a = b=c" gives key
            // "a" and value "b=c". An empty value is applied too, and of two lines with the same
            // key the later wins.
            auto eq = line.find('=');
            if (eq == std::string::npos)
                throw ConfigError(file.string() + ":" + std::to_string(n) + ": expected key = value");
            Apply(c, Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)),
                  file.string() + ":" + std::to_string(n));
        }
    }
    // This loop asks for the variables of known keys, so a misspelt variable passes unnoticed,
    // while an unknown key in the file or the overrides throws. A variable that is set but empty
    // is applied: it clears a text setting and throws for a number.
    for (auto& [key, entry] : Settings()) {
        std::string env = "VT_CLOUD_" + key;
        // "io_threads" becomes "VT_CLOUD_IO_THREADS". The cast matters because toupper is
        // undefined for negative char values.
        for (char& ch : env) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (const char* v = std::getenv(env.c_str())) Apply(c, key, v, env);
    }
    for (auto& [k, v] : overrides) Apply(c, k, v, "--set");

    // The data folder must be settled first, since the next two defaults are built from it:
    // data_dir "/srv/x" gives the storage "sqlite:/srv/x/cloud.sqlite3".
    if (c.dataDir.empty()) c.dataDir = DefaultDataDir();
    if (c.storage.empty()) c.storage = "sqlite:" + (c.dataDir / "cloud.sqlite3").string();
    // With an smtp_url and no outbox_dir the outbox stays empty, so copies are asked for only by
    // naming a folder.
    if (c.outboxDir.empty() && c.smtpUrl.empty()) c.outboxDir = c.dataDir / "outbox";
    while (!c.publicUrl.empty() && c.publicUrl.back() == '/') c.publicUrl.pop_back();
    // Checked after all layers, so only the final values count. Number lets 0 through, and a
    // PasswordHasher with no slots would wait for ever on its first hash.
    if (c.ioThreads < 1 || c.workerThreads < 1 || c.hashConcurrency < 1 || c.pgPoolSize < 1)
        throw ConfigError("thread, hash and pool counts must be at least 1");
    // Both empty or both set pass; the comparison is true when just one of them is given.
    if (c.tlsCert.empty() != c.tlsKey.empty()) throw ConfigError("tls_cert and tls_key go together");
    return c;
}

std::string ConfigHelp() {
    std::string out;
    for (auto& [key, entry] : Settings()) {
        // Must build the name the same way as LoadConfig, or the help shows variables that are not
        // read.
        std::string env = "VT_CLOUD_" + key;
        for (char& ch : env) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        // Pads the key to 20 columns: "listen" gets 14 spaces. A key of 20 or more characters gets
        // one, because 20 - key.size() is unsigned and would wrap round.
        out += "  " + key + std::string(key.size() < 20 ? 20 - key.size() : 1, ' ') + entry.second + "  [" +
               env + "]\n";
    }
    return out;
}

}  // namespace vtc
