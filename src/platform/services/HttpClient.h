#pragma once
// HTTP on libcurl. Transfers run on one worker thread of the client's own; the main thread starts them
// and learns of their end in Poll, once per frame, so that a waiting step reads a finished task's flag
// and outcome on the main thread only. Only HTTPS is spoken, except to this computer's own addresses;
// certificates are verified, redirects are never followed, and every transfer has its deadlines, so a
// server that hangs ends as a failure, never as a wait without end.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace vt {

struct CurlApi;

struct HttpTimeouts {
    std::chrono::milliseconds connect{10000};
    // No byte moving for this long ends the transfer: a server that accepted and then hung.
    std::chrono::milliseconds idle{20000};
    std::chrono::milliseconds total{120000};
};

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::string> headers;  // "Name: value"
    std::string body;
};

struct HttpResponse {
    long status = 0;  // 0: no answer came
    std::string reason;
    std::string body;
    std::string transportError;      // why no answer came: refused, timed out, a certificate...
    std::optional<long> retryAfter;  // seconds, from an answer's Retry-After
    bool Answered() const { return status != 0; }
    bool Succeeded() const { return status >= 200 && status < 300; }
    // What went wrong, in words: the transport's error, or the HTTP error status; empty on success.
    std::string ErrorDescription() const;
};

class HttpTask {
  public:
    // Main thread: true from the Poll after the transfer ended.
    bool IsCompleted() const { return completed_; }
    // Main thread, once completed (other threads: after WaitFinished).
    const HttpResponse& Response() const { return response_; }
    // Runs on the main thread when the task completes (in Poll; at once when it already has).
    void Then(std::function<void(const HttpResponse&)> next);
    // For a thread other than the main one: blocks until the transfer has ended.
    bool WaitFinished(std::chrono::milliseconds timeout);

  private:
    friend class HttpClient;
    void Finish(HttpResponse response);

    std::mutex mutex_;
    std::condition_variable finishedCv_;
    bool finished_ = false;  // the worker is done with it (guarded by mutex_)
    bool completed_ = false;
    HttpResponse response_;
    std::vector<std::function<void(const HttpResponse&)>> continuations_;
    std::size_t record_ = 0;
};

class HttpClient {
  public:
    explicit HttpClient(HttpTimeouts timeouts = {}, std::string caFile = "");
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a transfer; an address the client will not speak to fails without any traffic.
    std::shared_ptr<HttpTask> Send(HttpRequest request);
    // Ends every transfer under way as a failure and sends nothing more (the app is closing).
    void Close();
    // Main thread, once per frame: completes the tasks whose transfer ended and runs their continuations.
    void Poll();
    // Blocks until every transfer started so far has ended (not yet completed by Poll); false on timeout.
    bool WaitTransfers(std::chrono::milliseconds timeout);

    // Every request so far: method, path (no query) and status (none while in flight, 0 without answer).
    struct Record {
        std::string method;
        std::string path;
        std::optional<long> status;
    };
    std::vector<Record> Journal() const;
    // Tasks not yet completed.
    std::size_t InFlight() const;

    // One transfer under way on the worker (its callbacks reach it).
    struct Transfer;

  private:
    // Loads libcurl and starts the worker on the first transfer: a run that sends nothing loads neither.
    // Under mutex_.
    bool StartWorker(std::string* why);
    void Run();
    void Start(Transfer& t);
    void End(Transfer& t, int result);

    HttpTimeouts timeouts_;
    std::string caFile_;
    mutable std::mutex mutex_;
    std::condition_variable idleCv_;
    // Sent, not yet taken up by the worker.
    std::vector<std::pair<std::shared_ptr<HttpTask>, HttpRequest>> pending_;
    std::vector<std::shared_ptr<HttpTask>> finished_;  // ended, waiting for Poll
    std::size_t running_ = 0;                          // handed to the worker, not yet ended
    std::vector<Record> journal_;
    std::size_t inFlight_ = 0;
    bool stop_ = false;
    const CurlApi* curl_ = nullptr;
    void* multi_ = nullptr;
    std::thread worker_;
};

// Whether the client speaks to this address (https anywhere; http only to loopback); why not, otherwise.
bool AddressAllowed(const std::string& url, std::string* why);
// RFC 3986 percent-encoding: every byte but letters, digits and "-._~".
std::string PercentEncode(std::string_view text);
// application/x-www-form-urlencoded, the fields in the order given.
std::string FormBody(const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace vt
