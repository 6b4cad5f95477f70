/*
 * Carries HTTP requests over libcurl on a worker thread and hands the outcomes to the thread that
 * calls Poll. Send checks the address, writes a journal record and queues the request in pending_;
 * Run takes the queue, drives the curl handles and moves ended tasks to finished_, where Poll
 * picks them up, completes them and runs their continuations. A refused request goes through
 * finished_ too, so a caller handles one kind of outcome. mutex_ guards the queues, the counters
 * and the journal. The worker must be joined by Close before the multi handle is freed.
 */
#include "platform/services/HttpClient.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <list>

#include "platform/log/Log.h"
#include "platform/services/CurlLibrary.h"

namespace vt {
namespace {

// Larger replies are refused rather than held: the biggest the server sends is a 16 MiB saved state.
constexpr std::size_t kMaxReplyBytes = 32u << 20;

// ASCII only: the process locale must not change what a host name or a header name is.
char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
bool AsciiAlnum(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Beginning with "127." is not enough: "127.0.0.1.example.com" fails at the part "example",
// "127.1" has two parts instead of four, and "127.0.0." ends in an empty part, which the <= in the
// loop lets through to the check.
bool IsLoopbackHost(std::string host) {
    std::transform(host.begin(), host.end(), host.begin(), AsciiLower);
    if (host == "localhost" || host == "[::1]" || host == "::1") return true;
    // 127.0.0.0/8, written as four decimal parts.
    if (host.rfind("127.", 0) != 0) return false;
    int parts = 0;
    std::size_t start = 0;
    while (start <= host.size()) {
        std::size_t dot = host.find('.', start);
        std::string_view part(host.data() + start, (dot == std::string::npos ? host.size() : dot) - start);
        int value = -1;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || ec != std::errc() || end != part.data() + part.size() || value > 255)
            return false;
        ++parts;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts == 4;
}

struct UrlParts {
    std::string scheme, host, path;
};

// Uses libcurl's own parser, so an address is checked the same way as it is later fetched. The
// result is empty when the address does not parse, which includes one without a scheme, as the
// flags are 0.
std::optional<UrlParts> SplitUrl(const CurlApi& curl, const std::string& url) {
    CURLU* u = curl.url();
    std::optional<UrlParts> out;
    if (curl.url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        auto part = [&](CURLUPart which) {
            char* text = nullptr;
            std::string s;
            if (curl.url_get(u, which, &text, 0) == CURLUE_OK && text) s = text;
            curl.free(text);
            return s;
        };
        out = UrlParts{part(CURLUPART_SCHEME), part(CURLUPART_HOST), part(CURLUPART_PATH)};
    }
    curl.url_cleanup(u);
    return out;
}

// Without libcurl (whose parser the transfers use) the journal keeps the whole address.
std::string PathOf(const std::string& url) {
    const CurlApi* curl = LoadCurl(nullptr);
    auto parts = curl ? SplitUrl(*curl, url) : std::nullopt;
    return parts ? parts->path : url;
}

}  // namespace

// Only 2xx succeeds, so a redirect is described as an error too. Status 429 with reason "Too Many
// Requests" and retryAfter 30 gives "HTTP 429 Too Many Requests (try again in 30 seconds)".
std::string HttpResponse::ErrorDescription() const {
    if (!Answered()) return transportError.empty() ? "no answer" : transportError;
    if (Succeeded()) return "";
    std::string text = "HTTP " + std::to_string(status) + (reason.empty() ? "" : " " + reason);
    if (retryAfter) text += " (try again in " + std::to_string(*retryAfter) + " seconds)";
    return text;
}

void HttpTask::Then(std::function<void(const HttpResponse&)> next) {
    if (completed_) {
        next(response_);
    } else {
        continuations_.push_back(std::move(next));
    }
}

bool HttpTask::WaitFinished(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return finishedCv_.wait_for(lock, timeout, [&] { return finished_; });
}

// The response is stored under the same lock as the flag, so a thread that sees finished_ set can
// read a whole response.
void HttpTask::Finish(HttpResponse response) {
    {
        std::lock_guard lock(mutex_);
        response_ = std::move(response);
        finished_ = true;
    }
    finishedCv_.notify_all();
}

// Holds what curl points into while a transfer runs: the request body, the header list, the error
// buffer and the object itself as callback data. It must neither move nor die before End has
// released the handle.
struct HttpClient::Transfer {
    std::shared_ptr<HttpTask> task;
    HttpRequest request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpResponse response;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};
};

namespace {

// The body can come in many pieces, so the limit is checked against the sum before each append;
// exactly kMaxReplyBytes still fits. tooLarge lets End name the cause instead of curl's write
// error.
std::size_t OnBody(char* data, std::size_t size, std::size_t n, void* user) {
    auto* t = static_cast<HttpClient::Transfer*>(user);
    std::size_t bytes = size * n;
    if (t->response.body.size() + bytes > kMaxReplyBytes) {
        t->tooLarge = true;
        return 0;  // ends the transfer
    }
    t->response.body.append(data, bytes);
    return bytes;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t n, void* user) {
    auto* t = static_cast<HttpClient::Transfer*>(user);
    std::string_view line(data, size * n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new status line (after an interim 1xx): what came before it is not this answer's.
        t->response.reason.clear();
        t->response.retryAfter.reset();
        std::size_t code = line.find(' ');
        // The reason follows the second space: in "HTTP/1.1 404 Not Found" the spaces are at 8 and
        // 12, which leaves "Not Found". Without a second space the reason stays empty.
        std::size_t reason = code == std::string_view::npos ? code : line.find(' ', code + 1);
        if (reason != std::string_view::npos) t->response.reason = std::string(line.substr(reason + 1));
        return size * n;
    }
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return size * n;
    std::string name(line.substr(0, colon));
    std::transform(name.begin(), name.end(), name.begin(), AsciiLower);
    if (name == "retry-after") {
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        long seconds = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
        // The date form of Retry-After does not start with a digit, so the parse fails and
        // retryAfter stays unset.
        if (ec == std::errc() && seconds >= 0) t->response.retryAfter = seconds;
    }
    return size * n;
}

}  // namespace

HttpClient::HttpClient(HttpTimeouts timeouts, std::string caFile)
    : timeouts_(timeouts), caFile_(std::move(caFile)) {}

HttpClient::~HttpClient() {
    Close();
    if (multi_) curl_->multi_cleanup(static_cast<CURLM*>(multi_));
}

// stop_ is set under the lock Send holds while queueing, so a request is either taken up by the
// worker's last round or refused. The join is made without the lock, because the worker needs it
// to finish. A second call finds no joinable worker and returns.
void HttpClient::Close() {
    void* multi;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        multi = multi_;
    }
    if (multi) curl_->multi_wakeup(static_cast<CURLM*>(multi));
    if (worker_.joinable()) worker_.join();
}

// The caller's lock is still held when the thread starts, so Run blocks at its first lock until
// Send has queued the request. If libcurl does not load, no thread exists and a later Send tries
// again.
bool HttpClient::StartWorker(std::string* why) {
    if (worker_.joinable()) return true;
    curl_ = LoadCurl(why);
    if (!curl_) return false;
    multi_ = curl_->multi_init();
    worker_ = std::thread([this] { Run(); });
    return true;
}

std::shared_ptr<HttpTask> HttpClient::Send(HttpRequest request) {
    auto task = std::make_shared<HttpTask>();
    std::string why;
    bool allowed = AddressAllowed(request.url, &why);
    {
        std::lock_guard lock(mutex_);
        if (stop_) {
            allowed = false;
            why = "the app is closing";
        }
        if (allowed && !StartWorker(&why)) allowed = false;
        // This is the index of the record pushed next. Records are never removed, so Poll can use
        // it to fill in the status.
        task->record_ = journal_.size();
        journal_.push_back({request.method, PathOf(request.url), std::nullopt});
        ++inFlight_;
        if (allowed) {
            pending_.emplace_back(task, std::move(request));
        } else {
            HttpResponse refused;
            refused.transportError = why;
            task->Finish(std::move(refused));
            finished_.push_back(task);
        }
    }
    if (allowed) {
        curl_->multi_wakeup(static_cast<CURLM*>(multi_));
    } else {
        log::Warn("HTTP request refused: " + why);
    }
    return task;
}

void HttpClient::Poll() {
    std::vector<std::shared_ptr<HttpTask>> done;
    {
        std::lock_guard lock(mutex_);
        // The tasks are taken out under the lock but completed without it, so a continuation may
        // call Send or InFlight without deadlock. One refused during a continuation waits for the
        // next Poll.
        done.swap(finished_);
        for (auto& task : done) {
            journal_[task->record_].status = task->response_.status;
            --inFlight_;
        }
    }
    for (auto& task : done) {
        // Set before the continuations run, so a Then called from inside one runs at once instead
        // of adding to the list.
        task->completed_ = true;
        auto next = std::move(task->continuations_);
        for (auto& f : next) f(task->response_);
    }
}

bool HttpClient::WaitTransfers(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // A request is in pending_ until Run counts it in running_, and that change happens under one
    // lock, so this test cannot miss one in between.
    return idleCv_.wait_for(lock, timeout, [&] { return pending_.empty() && running_ == 0; });
}

std::vector<HttpClient::Record> HttpClient::Journal() const {
    std::lock_guard lock(mutex_);
    return journal_;
}

std::size_t HttpClient::InFlight() const {
    std::lock_guard lock(mutex_);
    return inFlight_;
}

void HttpClient::Start(Transfer& t) {
    CURL* e = t.easy = curl_->easy_init();
    const HttpRequest& r = t.request;
    auto parts = SplitUrl(*curl_, r.url);
    bool plain = parts && parts->scheme == "http";
    curl_->easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_->easy_setopt(e, CURLOPT_PROTOCOLS_STR, plain ? "http" : "https");
    curl_->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_->easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_->easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile_.empty()) curl_->easy_setopt(e, CURLOPT_CAINFO, caFile_.c_str());
    // This computer's own server is never reached through a proxy (which would see it in the clear).
    if (plain) curl_->easy_setopt(e, CURLOPT_NOPROXY, "*");
    curl_->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts_.connect.count()));
    curl_->easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts_.total.count()));
    curl_->easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Curl takes whole seconds here and reads 0 as no limit, so milliseconds are rounded up and
    // kept at 1 or more: 20000 gives 20, 1500 gives 2 and 0 gives 1.
    curl_->easy_setopt(e, CURLOPT_LOW_SPEED_TIME,
                       std::max(1L, static_cast<long>((timeouts_.idle.count() + 999) / 1000)));
    curl_->easy_setopt(e, CURLOPT_USERAGENT, "Vantorel");
    curl_->easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
    curl_->easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_->easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_->easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_->easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_->easy_setopt(e, CURLOPT_PRIVATE, &t);
    for (const std::string& h : r.headers) t.headers = curl_->slist_append(t.headers, h.c_str());
    t.headers = curl_->slist_append(t.headers, "Expect:");  // bodies go at once, never after a 100-continue
    curl_->easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    if (r.method == "GET") {
        curl_->easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else {
        // The explicit size lets a body with zero bytes in it go out whole. POSTFIELDS does not
        // copy, so r.body must outlive the transfer.
        curl_->easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        curl_->easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
        if (r.method != "POST") curl_->easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
    }
    curl_->multi_add_handle(static_cast<CURLM*>(multi_), e);
}

void HttpClient::End(Transfer& t, int result) {
    auto code = static_cast<CURLcode>(result);
    if (code == CURLE_OK) {
        curl_->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.response.status);
    } else {
        t.response.status = 0;
        t.response.body.clear();
        if (t.tooLarge) {
            t.response.transportError = "the server's reply was too large";
        } else {
            t.response.transportError = t.error[0] ? t.error : curl_->easy_strerror(code);
        }
    }
    // The handle has to leave the multi handle before it is freed, and the header list goes last
    // because the handle refers to it.
    curl_->multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
    curl_->easy_cleanup(t.easy);
    curl_->slist_free_all(t.headers);
    t.easy = nullptr;
    t.headers = nullptr;
    t.task->Finish(std::move(t.response));
}

void HttpClient::Run() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::list<Transfer> transfers;  // stable addresses: curl keeps pointers to them
    for (;;) {
        std::vector<std::pair<std::shared_ptr<HttpTask>, HttpRequest>> taken;
        bool stopping;
        {
            std::lock_guard lock(mutex_);
            taken.swap(pending_);
            running_ += taken.size();
            stopping = stop_;
        }
        for (auto& [task, request] : taken) {
            Transfer& t = transfers.emplace_back();
            t.task = task;
            t.request = std::move(request);
            Start(t);
        }
        // Checked after the taken requests were started, so that those too are ended by the
        // closing loop and their waiters released.
        if (stopping) break;
        int active = 0;
        curl_->multi_perform(multi, &active);
        int left = 0;
        std::size_t ended = 0;
        while (CURLMsg* msg = curl_->multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            // Copied now, because msg is no longer valid once End removes the handle.
            CURLcode result = msg->data.result;
            End(*t, result);
            auto task = t->task;
            transfers.remove_if([&](const Transfer& x) { return &x == t; });
            {
                std::lock_guard lock(mutex_);
                // Queueing the task and counting it down share one lock, so once WaitTransfers
                // returns true, Poll finds the ended tasks.
                finished_.push_back(std::move(task));
                --running_;
            }
            ++ended;
        }
        if (ended) idleCv_.notify_all();
        // A wake-up sent before this call is not lost: the poll then returns at once.
        curl_->multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Closing: what is under way ends as a failure nobody will read but a waiting thread.
    for (Transfer& t : transfers) {
        std::snprintf(t.error, sizeof t.error, "%s", "the app is closing");
        End(t, CURLE_ABORTED_BY_CALLBACK);
    }
    std::lock_guard lock(mutex_);
    running_ = 0;
    idleCv_.notify_all();
}

// Writes *why only when it refuses, and without a check, so why must not be null. No address is
// allowed without libcurl, since its parser does the judging.
bool AddressAllowed(const std::string& url, std::string* why) {
    if (url.empty()) {
        *why = "no cloud server is configured";
        return false;
    }
    std::string missing;
    const CurlApi* curl = LoadCurl(&missing);
    if (!curl) {
        *why = "no HTTP without libcurl: " + missing;
        return false;
    }
    auto parts = SplitUrl(*curl, url);
    if (!parts || parts->host.empty()) {
        *why = "not a web address: " + url;
        return false;
    }
    if (parts->scheme == "https") return true;
    if (parts->scheme == "http" && IsLoopbackHost(parts->host)) return true;
    *why = "only secure (https) addresses are used, and plain http only on this computer: " + parts->scheme +
           "://" + parts->host;
    return false;
}

// The bytes are read as unsigned so that those above 127 index the table correctly: 0xC3 gives
// "%C3". A space becomes "%20", not "+".
std::string PercentEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (AsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string FormBody(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // After one field the body holds at least "=", so the separator is right even if that
        // field was empty. ("a", "1 2") and ("b", "") give "a=1%202&b=".
        if (!body.empty()) body += '&';
        body += PercentEncode(name) + "=" + PercentEncode(value);
    }
    return body;
}

}  // namespace vt
