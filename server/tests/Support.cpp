/*
 * Runs the real server binary as a child process for the tests and talks to it over HTTP with
 * libcurl. Server's constructor settles on a store and a clock file, forks the binary with its
 * settings as arguments and waits for the port file, whose address the clients then use. Test and
 * server also meet through files: the clock holds the time, the outbox the mails and the log the
 * output. SignUp and VerifyThroughMail build on this by waiting for a mail and following its link.
 * PostgreSQL stores are databases in one cluster, started when the first is asked for.
 */
#include "Support.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

namespace vtc::test {
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Wraps the arguments in single quotes so that spaces survive the shell. Returns the raw status of
// std::system, of which the callers use just whether it is 0.
int Run(const std::vector<std::string>& args, bool quiet = true) {
    std::string cmd;
    for (auto& a : args) cmd += "'" + a + "' ";
    if (quiet) cmd += ">/dev/null 2>&1";
    return std::system(cmd.c_str());
}

// One PostgreSQL cluster for the whole test binary, on a Unix socket in its own folder, so that
// it needs no port and touches nothing of the machine's own.
class Cluster {
  public:
    static Cluster& Get() {
        static Cluster cluster;
        return cluster;
    }
    // CREATE DATABASE needs a connection to an existing database, so this goes through the one
    // named postgres. The counter gives t1, t2 and so on, under the lock.
    std::string NewDatabase() {
        std::lock_guard lock(mutex_);
        std::string name = "t" + std::to_string(++databases_);
        PGconn* c = PQconnectdb(Url("postgres").c_str());
        if (PQstatus(c) != CONNECTION_OK) {
            std::string msg = PQerrorMessage(c);
            PQfinish(c);
            throw std::runtime_error("cannot reach the test cluster: " + msg);
        }
        PGresult* r = PQexec(c, ("CREATE DATABASE " + name).c_str());
        bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        PQfinish(c);
        if (!ok) throw std::runtime_error("CREATE DATABASE failed");
        return Url(name);
    }
    ~Cluster() {
        if (started_)
            Run(AsPostgres({Tool("pg_ctl"), "-D", (dir_ / "data").string(), "-m", "immediate", "stop"}));
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

  private:
    Cluster() {
        dir_ = TempDir("vt-pg");
        // PostgreSQL's programs refuse to run as root, so a root run hands the folder to the
        // postgres user and starts them as that user through AsPostgres.
        root_ = geteuid() == 0;
        if (root_) Run({"chown", "postgres:postgres", dir_.string()});
        auto data = (dir_ / "data").string();
        if (Run(AsPostgres({Tool("initdb"), "-D", data, "-A", "trust", "-U", "postgres", "-E", "UTF8",
                            "--no-sync"})) != 0)
            Fail("initdb failed (is PostgreSQL installed? scripts/install-deps.sh --test)");
        // Run puts this text in single quotes, so the pair inside closes and reopens the quoting
        // and the shell hands on listen_addresses= with nothing after it. fsync can be off because
        // the tests kill the server under test, not the cluster, and the data is thrown away.
        std::string opts =
            "-c listen_addresses='' -k " + dir_.string() + " -c fsync=off -c max_connections=200";
        if (Run(AsPostgres(
                {Tool("pg_ctl"), "-D", data, "-o", opts, "-l", (dir_ / "log").string(), "-w", "start"})) != 0)
            Fail("pg_ctl start failed: " + ReadFile(dir_ / "log"));
        started_ = true;
    }
    [[noreturn]] static void Fail(const std::string& why) {
        // A Postgres run that cannot start its cluster must not pass by skipping.
        std::fprintf(stderr, "FATAL: PostgreSQL test cluster: %s\n", why.c_str());
        // An exception would be caught by the test framework as one failed test, and the static in
        // Get would be built anew at the next call.
        std::exit(1);
    }
    std::vector<std::string> AsPostgres(std::vector<std::string> args) const {
        if (root_) args.insert(args.begin(), {"runuser", "-u", "postgres", "--"});
        return args;
    }
    static std::string Tool(const std::string& name) {
        for (const auto& dir :
             {"/usr/lib/postgresql/17/bin", "/usr/lib/postgresql/16/bin", "/usr/lib/postgresql/15/bin"})
            if (fs::exists(fs::path(dir) / name)) return (fs::path(dir) / name).string();
        return name;  // on PATH, elsewhere
    }
    std::string Url(const std::string& db) const {
        return "postgresql:///" + db + "?host=" + dir_.string() + "&user=postgres";
    }

    fs::path dir_;
    bool root_ = false, started_ = false;
    int databases_ = 0;
    std::mutex mutex_;
};

// libcurl may call this several times per body; returning less than it was given would abort the
// transfer.
std::size_t CollectBody(char* data, std::size_t size, std::size_t n, void* user) {
    static_cast<std::string*>(user)->append(data, size * n);
    return size * n;
}

// Called for one header line at a time; lines without a colon, such as the closing blank one, are
// skipped. "Retry-After: 30" is stored as retry-after with the value 30, and when a name comes
// twice, the later value stays.
std::size_t CollectHeader(char* data, std::size_t size, std::size_t n, void* user) {
    std::string line(data, size * n);
    auto colon = line.find(':');
    if (colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(), ::tolower);
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        while (!value.empty() && (value.back() == '\r' || value.back() == '\n')) value.pop_back();
        (*static_cast<std::map<std::string, std::string>*>(user))[name] = value;
    }
    return size * n;
}

}  // namespace

std::string BackendName(Backend b) {
    return b == Backend::Sqlite ? "Sqlite" : "Postgres";
}

fs::path TempDir(const std::string& prefix) {
    std::string templ = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
    // mkdtemp creates the folder with mode 0700; this makes it 0711, so other users can reach a
    // path inside but not list the folder.
    fs::permissions(templ, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    return templ;
}

std::string NewStorage(Backend backend) {
    if (backend == Backend::Postgres) return Cluster::Get().NewDatabase();
    return "sqlite:" + (TempDir("vt-sqlite") / "cloud.sqlite3").string();
}

HttpResult Client::Send(const std::string& method, const std::string& path, const std::string& body,
                        const std::vector<std::string>& headers) const {
    HttpResult out;
    CURL* curl = curl_easy_init();
    std::string url = base_ + path;
    curl_slist* list = nullptr;
    for (const auto& h : headers) list = curl_slist_append(list, h.c_str());
    list = curl_slist_append(list, "Expect:");  // send bodies at once, as the app's client does
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
    if (method != "GET") {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    }
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, CollectBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &out.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, CollectHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &out.headers);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    // The TLS test makes its own self-signed certificate, for localhost, while the server's URL
    // has the numeric address, so neither check could pass.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 0L);
    CURLcode rc = curl_easy_perform(curl);
    if (rc == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.status);
    curl_slist_free_all(list);
    curl_easy_cleanup(curl);
    return out;
}

HttpResult Client::Get(const std::string& path, const std::string& token) const {
    return Send("GET", path, "",
                token.empty() ? std::vector<std::string>{} : std::vector{"Authorization: Bearer " + token});
}

HttpResult Client::Put(const std::string& path, const std::string& body, const std::string& token) const {
    std::vector<std::string> h{"Content-Type: application/json"};
    if (!token.empty()) h.push_back("Authorization: Bearer " + token);
    return Send("PUT", path, body, h);
}

HttpResult Client::PostJson(const std::string& path, const std::string& body,
                            const std::string& token) const {
    std::vector<std::string> h{"Content-Type: application/json"};
    if (!token.empty()) h.push_back("Authorization: Bearer " + token);
    return Send("POST", path, body, h);
}

HttpResult Client::PostForm(const std::string& path,
                            const std::vector<std::pair<std::string, std::string>>& fields,
                            const std::vector<std::string>& headers) const {
    // Names and values are percent-encoded: data with {"coins":3} becomes
    // data=%7B%22coins%22%3A3%7D. The handle is there just for the escaping; Send opens its own.
    std::string body;
    CURL* curl = curl_easy_init();
    for (const auto& [k, v] : fields) {
        char* ek = curl_easy_escape(curl, k.data(), static_cast<int>(k.size()));
        char* ev = curl_easy_escape(curl, v.data(), static_cast<int>(v.size()));
        body += (body.empty() ? "" : "&") + std::string(ek) + "=" + ev;
        curl_free(ek);
        curl_free(ev);
    }
    curl_easy_cleanup(curl);
    auto h = headers;
    h.push_back("Content-Type: application/x-www-form-urlencoded");
    return Send("POST", path, body, h);
}

Server::Server(Backend backend, std::map<std::string, std::string> settings, std::string storage,
               fs::path clockFile)
    : dir_(TempDir("vt-cloud")), clockFile_(std::move(clockFile)), storage_(std::move(storage)) {
    if (storage_.empty()) {
        storage_ = NewStorage(backend);
        // A SQLite store made for this server goes with it; a database goes with the cluster.
        if (backend == Backend::Sqlite) ownedStorage_ = fs::path(storage_.substr(7)).parent_path();
    }
    // A server that is given a clock file joins at the time it shows; setting it here would undo
    // earlier advances.
    if (clockFile_.empty()) {
        clockFile_ = dir_ / "clock";
        SetClock(std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count());
    }
    std::map<std::string, std::string> all = {
        {"listen", "127.0.0.1:0"},
        {"data_dir", dir_.string()},
        {"storage", storage_},
        {"port_file", (dir_ / "port").string()},
        {"clock_file", clockFile_.string()},
        {"hash_memory_kib", "64"},
        {"hash_passes", "1"},
        {"io_threads", "2"},
        {"worker_threads", "4"},
        {"pg_pool_size", "4"},
        {"log_level", "debug"},
    };
    for (auto& [k, v] : settings) all[k] = v;
    std::vector<std::string> args = {VT_CLOUD_BINARY};
    for (auto& [k, v] : all) {
        args.push_back("--set");
        args.push_back(k + "=" + v);
    }
    auto logPath = dir_ / "server.log";
    pid_ = fork();
    if (pid_ == 0) {
        int fd = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        dup2(fd, 1);
        dup2(fd, 2);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // _exit skips exit handlers and static destructors; with plain exit, a child that failed
        // to start would stop the parent's PostgreSQL cluster.
        _exit(127);
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The port file is the sign of readiness. Polling waitpid with WNOHANG alongside it notices a
    // server that exits early and puts its log into the exception, rather than waiting out the 30
    // seconds.
    while (!fs::exists(dir_ / "port")) {
        int status;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            throw std::runtime_error("vantorel-cloud exited at start:\n" + ReadFile(logPath));
        }
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("vantorel-cloud did not start");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::string addr = ReadFile(dir_ / "port");
    addr.erase(addr.find_last_not_of("\r\n ") + 1);
    url_ = (all.count("tls_cert") ? "https://" : "http://") + addr;
}

Server::~Server() {
    if (pid_ > 0) Terminate();
    std::error_code ec;
    fs::remove_all(dir_, ec);
    if (!ownedStorage_.empty()) fs::remove_all(ownedStorage_, ec);
}

std::filesystem::path Server::Outbox() const {
    return dir_ / "outbox";
}

std::string Server::Log() const {
    return ReadFile(dir_ / "server.log");
}

// Blocks until the process has ended. Returns its exit code, 128 plus the signal number if a
// signal ended it, or -1 if none was running; setting pid_ to -1 keeps a later call from
// signalling a reused process id.
int Server::Terminate() {
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void Server::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    // Waiting here ensures the process is dead before a test opens its store with another server.
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

std::int64_t Server::Now() const {
    std::int64_t t = 0;
    std::ifstream(clockFile_) >> t;
    return t;
}

void Server::SetClock(std::int64_t unixSeconds) const {
    // Rename replaces the file in one step, so a server reading the clock sees the old or the new
    // time, not half a number. The stream is a temporary, closed at the end of its line, before
    // the rename.
    auto tmp = clockFile_;
    tmp += ".tmp";
    std::ofstream(tmp) << unixSeconds << "\n";
    fs::rename(tmp, clockFile_);
}

std::vector<std::string> Server::MailsTo(const std::string& to) const {
    std::vector<fs::path> files;
    if (fs::exists(dir_ / "outbox"))
        for (auto& e : fs::directory_iterator(dir_ / "outbox"))
            if (e.path().extension() == ".eml") files.push_back(e.path());
    // Directory order is unspecified; sorting by name gives WaitMail's nth a fixed meaning.
    std::sort(files.begin(), files.end());
    std::vector<std::string> out;
    for (auto& f : files) {
        auto text = ReadFile(f);
        if (text.find("To: <" + to + ">\r\n") != std::string::npos) out.push_back(text);
    }
    return out;
}

bool Eventually(const std::function<bool()>& probe) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!probe()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::string Server::WaitMail(const std::string& to, std::size_t nth) const {
    std::vector<std::string> mails;
    // nth counts from 1, so the second mail is mails[1]. On a timeout a failure is recorded and
    // empty text returned, from which LinkIn and TokenIn give empty strings too.
    if (Eventually([&] { return (mails = MailsTo(to)).size() >= nth; })) return mails[nth - 1];
    ADD_FAILURE() << "no mail number " << nth << " to " << to;
    return "";
}

std::string LinkIn(const std::string& mail) {
    auto start = mail.find("http");
    if (start == std::string::npos) return "";
    auto end = mail.find_first_of("\r\n ", start);
    return mail.substr(start, end - start);
}

std::string TokenIn(const std::string& link) {
    auto p = link.find("token=");
    // Takes the rest of the link, so the token has to be its last parameter.
    return p == std::string::npos ? "" : link.substr(p + 6);
}

std::string JsonField(const std::string& json, const std::string& name) {
    // A plain text search, not a parser: it finds the first such name at any depth, needs the
    // value right after the colon and does not undo escapes. From {"code":"RATE_LIMITED"} it takes
    // RATE_LIMITED; numbers and booleans come back as text up to the next comma or brace.
    auto key = "\"" + name + "\":";
    auto p = json.find(key);
    if (p == std::string::npos) return "";
    p += key.size();
    if (json[p] == '"') {
        auto e = json.find('"', p + 1);
        return json.substr(p + 1, e - p - 1);
    }
    auto e = json.find_first_of(",}", p);
    return json.substr(p, e - p);
}

// Returns void because ASSERT_* leaves the function without a value; the caller carries on after a
// failure. Opening the page must not use up the token, as the form is posted with the same one.
void VerifyThroughMail(const Server& server, const std::string& email) {
    auto link = LinkIn(server.WaitMail(email));
    auto token = TokenIn(link);
    ASSERT_FALSE(token.empty());
    auto page = server.client().Get(link.substr(server.url().size()));
    ASSERT_EQ(page.status, 200) << page.body;
    auto done = server.client().PostForm("/v1/verify", {{"token", token}});
    ASSERT_EQ(done.status, 200) << done.body;
}

Account SignUp(const Server& server, const std::string& email, bool verified, const std::string& password) {
    Account a{email, password, "", "", ""};
    auto r = server.client().PostJson("/v1/accounts/signup",
                                      "{\"email\":\"" + email + "\",\"password\":\"" + password + "\"}");
    // EXPECT, since a function that returns a value cannot use ASSERT_*.
    EXPECT_EQ(r.status, 201) << r.body;
    a.uid = JsonField(r.body, "uid");
    a.access = JsonField(r.body, "accessToken");
    a.refresh = JsonField(r.body, "refreshToken");
    if (verified) VerifyThroughMail(server, email);
    return a;
}

}  // namespace vtc::test
