/*
 * Runs the HTTP front on Asio coroutines: Listen accepts sockets, Connection sets up plain TCP or
 * TLS, and Serve loops over the requests of one connection, handing endpoint work to a thread pool
 * and resuming on the session's strand to write the reply. Bind has to come before Run, because
 * Run accepts on the socket that Bind opened. The atomics `active` and `pending` count open
 * sessions and requests handed to the pools, and both are checked against limits from the config.
 * A signal starts a drain, which closes the acceptor, cancels idle sessions through the registry
 * and stops the I/O context when `active` reaches zero or the deadline passes.
 */
#include "HttpServer.h"

#include <boost/asio.hpp>
#include <boost/asio/as_tuple.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <chrono>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

#include "Log.h"

namespace vtc {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using asio::awaitable;
using std::chrono::seconds;
// With this token a co_await gives the error code back in a tuple instead of throwing, so the
// loops below can tell a timeout or a closed connection from a malformed request.
constexpr auto kTuple = asio::as_tuple(asio::use_awaitable);

namespace {

// What a drain needs of a session: whether it sits idle between requests, and how to end it.
struct Tracked {
    // True only while Serve waits for a next request and its buffer holds no byte of one.
    bool idle = false;
    asio::any_io_executor executor;  // the session's strand: idle and cancel are only touched there
    // Both functions hold a reference to the stream in Connection's frame. They stay usable
    // because they run on the session's strand and Connection does not suspend again once that
    // stream is gone.
    std::function<void()> cancel;
    std::function<bool()> hasInput;  // bytes of a next request already arrived
};

// Splits at the last colon, so the colons of an IPv6 address stay in the host: "[::1]:8080" gives
// "::1" and 8080. Port 0 passes and lets the system choose. A port that is no number leaves as
// std::stoi's own exception, not as ConfigError.
std::pair<std::string, unsigned short> SplitListen(const std::string& listen) {
    auto colon = listen.rfind(':');
    if (colon == std::string::npos) throw ConfigError("listen: expected address:port, got " + listen);
    std::string host = listen.substr(0, colon);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    int port = std::stoi(listen.substr(colon + 1));
    if (port < 0 || port > 65535) throw ConfigError("listen: bad port");
    return {host, static_cast<unsigned short>(port)};
}

}  // namespace

std::string ClientAddress(const Request& req, const std::string& peer,
                          const std::vector<std::string>& trusted) {
    // The match is on the exact text, so an entry must be spelled as Asio prints the peer's
    // address; a range does not match.
    if (std::find(trusted.begin(), trusted.end(), peer) == trusted.end()) return peer;
    auto it = req.find("X-Forwarded-For");
    if (it == req.end()) return peer;
    std::string_view v = it->value();
    auto comma = v.rfind(',');
    // Each proxy appends the address it saw, so only the last entry comes from the trusted peer,
    // while earlier ones may be the client's own invention. "a, b" gives "b"; a blank last entry,
    // as in "a, ", falls back to the peer.
    auto last = comma == std::string_view::npos ? v : v.substr(comma + 1);
    while (!last.empty() && last.front() == ' ') last.remove_prefix(1);
    while (!last.empty() && last.back() == ' ') last.remove_suffix(1);
    return last.empty() ? peer : std::string(last);
}

// Member order matters: the acceptor is built from `ioc`, so `ioc` must be declared before it, and
// is then also destroyed after it.
struct HttpServer::Impl {
    const Config& config;
    App& app;
    asio::io_context ioc;
    asio::thread_pool workers;
    asio::thread_pool hashers;  // requests that hash a password wait here, not in front of reads
    tcp::acceptor acceptor;
    std::optional<ssl::context> tls;
    // Raised when Connection starts and lowered as its last step, so zero means that no session is
    // left to wait for.
    std::atomic<int> active{0};
    // Counts requests queued or running in either pool, so the two share one limit,
    // config.maxPending.
    std::atomic<int> pending{0};
    // Guards `nextId` and `registry` only. The fields of a Tracked belong to its session's strand.
    std::mutex registryMutex;
    std::uint64_t nextId = 0;
    std::unordered_map<std::uint64_t, std::weak_ptr<Tracked>> registry;

    Impl(const Config& c, App& a)
        : config(c),
          app(a),
          ioc(c.ioThreads),
          workers(static_cast<std::size_t>(c.workerThreads)),
          acceptor(ioc) {}

    awaitable<void> Listen() {
        while (true) {
            auto [ec, socket] = co_await acceptor.async_accept(kTuple);
            if (ec) {
                // Drain closes the acceptor, which ends the wait with an error; this is how the
                // accept loop stops.
                if (ec == asio::error::operation_aborted || !acceptor.is_open()) co_return;
                log::Warn("accept_failed", {{"error", ec.message()}});
                // Out of descriptors, say: give the open connections time to finish.
                asio::steady_timer pause(ioc, std::chrono::milliseconds(100));
                co_await pause.async_wait(kTuple);
                continue;
            }
            // Over the limit the socket is closed without an HTTP reply, and no session is started
            // for it.
            if (active.load() >= config.maxConnections) {
                log::Warn("too_many_connections");
                socket.close(ec);
                continue;
            }
            socket.set_option(tcp::no_delay(true));
            // Several threads run `ioc`, so each session gets a strand to keep its steps from
            // overlapping. CloseIdle posts to the same strand.
            auto strand = asio::make_strand(ioc);
            asio::co_spawn(strand, Connection(std::move(socket)), asio::detached);
        }
    }

    awaitable<void> Connection(tcp::socket socket) {
        std::string peer;
        boost::system::error_code ec;
        // The client may already be gone, so the error is taken as a code and `peer` then stays
        // empty.
        auto ep = socket.remote_endpoint(ec);
        if (!ec) peer = ep.address().to_string();
        ++active;
        auto tracked = std::make_shared<Tracked>();
        // The coroutine was spawned on the strand, so this executor is that strand.
        tracked->executor = co_await asio::this_coro::executor;
        std::uint64_t id;
        {
            std::lock_guard lock(registryMutex);
            id = nextId++;
            registry[id] = tracked;
        }
        if (tls) {
            beast::ssl_stream<beast::tcp_stream> stream(beast::tcp_stream(std::move(socket)), *tls);
            Track(*tracked, stream);
            // The deadline also covers the handshake, so a client that connects and sends nothing
            // cannot hold the session open.
            beast::get_lowest_layer(stream).expires_after(seconds(config.readTimeout));
            auto [hec] = co_await stream.async_handshake(ssl::stream_base::server, kTuple);
            if (!hec) {
                co_await Serve(stream, peer, *tracked);
                // The closing exchange waits for the client's answer, so it gets a short deadline
                // of its own in place of whatever the last request left.
                beast::get_lowest_layer(stream).expires_after(seconds(5));
                co_await stream.async_shutdown(kTuple);
            }
        } else {
            beast::tcp_stream stream(std::move(socket));
            Track(*tracked, stream);
            co_await Serve(stream, peer, *tracked);
            // Ends only the sending side, after the last reply's bytes. An error here is ignored,
            // as the client may have left first.
            stream.socket().shutdown(tcp::socket::shutdown_send, ec);
        }
        {
            std::lock_guard lock(registryMutex);
            registry.erase(id);
        }
        --active;
    }

    template <class Stream>
    void Track(Tracked& t, Stream& stream) {
        auto& lowest = beast::get_lowest_layer(stream);
        // Cancelling the lowest layer reaches the TCP socket beneath TLS too. The waiting read
        // then ends with operation_aborted, which Serve takes as a quiet end.
        t.cancel = [&lowest] { lowest.cancel(); };
        t.hasInput = [&lowest] {
            boost::system::error_code ec;
            // Counts what the socket has received but nobody has read. Bytes already in Serve's
            // buffer are covered by `idle` being false.
            return lowest.socket().available(ec) > 0;
        };
    }

    // Closes the sessions that wait for a next request; busy ones finish theirs first.
    void CloseIdle() {
        // The lock is held only while the checks are posted; each check runs later on its
        // session's strand, where `idle` may be read.
        std::lock_guard lock(registryMutex);
        for (auto& [id, weak] : registry) {
            auto t = weak.lock();
            if (!t) continue;
            asio::post(t->executor, [weak] {
                // A request already on its way is served (with Connection: close), not dropped.
                if (auto live = weak.lock(); live && live->idle && !live->hasInput()) live->cancel();
            });
        }
    }

    // The reply is taken by value so that it lives in this coroutine's frame until the
    // asynchronous write ends. The request is logged before a write error is thrown, so failed
    // writes show up in the access log as well. The throw ends Serve's loop through its catch.
    template <class Stream>
    awaitable<void> Send(Stream& stream, Response res, const std::string& peer, std::string_view method,
                         std::string_view path, std::chrono::steady_clock::time_point start) {
        beast::get_lowest_layer(stream).expires_after(seconds(config.readTimeout));
        auto status = res.result_int();
        auto [ec, n] = co_await http::async_write(stream, res, kTuple);
        if (config.accessLog && log::Enabled(log::Level::Info)) {
            auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                            start);
            log::Info("request", {{"method", method},
                                  {"path", path},
                                  {"status", std::to_string(status)},
                                  {"us", std::to_string(us.count())},
                                  {"client", peer}});
        }
        (void)n;
        if (ec) throw beast::system_error(ec);
    }

    template <class Stream>
    awaitable<void> Serve(Stream& stream, const std::string& peer, Tracked& tracked) {
        // Lives across requests, because a read may bring in the first bytes of the next one; the
        // parser is new for each request.
        beast::flat_buffer buffer;
        auto& lowest = beast::get_lowest_layer(stream);
        try {
            while (true) {
                http::request_parser<http::string_body> parser;
                parser.header_limit(static_cast<std::uint32_t>(config.maxHeaderBytes));
                // The body's limit depends on its target, so it is checked once the header is in.
                parser.body_limit(boost::none);
                // One deadline covers both the wait for a request and the reading of its header,
                // so a header sent a byte at a time does not extend it.
                lowest.expires_after(seconds(config.idleTimeout));
                tracked.idle = buffer.size() == 0;
                // A next request whose bytes have arrived is under way too: served, not dropped.
                if (app.draining && tracked.idle && !tracked.hasInput()) co_return;
                auto [ec, n] = co_await http::async_read_header(stream, buffer, parser, kTuple);
                tracked.idle = false;
                auto start = std::chrono::steady_clock::now();
                if (ec == http::error::header_limit) {
                    co_await Send(stream,
                                  ErrorReply(http::status::request_header_fields_too_large, "TOO_LARGE",
                                             "The request header is too large."),
                                  peer, "-", "-", start);
                    co_return;
                }
                // The client left, the deadline passed or a drain cancelled the wait, so there is
                // nobody to answer.
                if (ec == http::error::end_of_stream || ec == asio::error::operation_aborted ||
                    ec == beast::error::timeout || ec == asio::error::eof ||
                    ec == asio::error::connection_reset)
                    co_return;
                // After a parse error the start of a next request cannot be found in the stream,
                // so the reply closes the connection.
                if (ec) {
                    auto res = ErrorReply(http::status::bad_request, "BAD_REQUEST", "Malformed request.");
                    res.keep_alive(false);
                    co_await Send(stream, std::move(res), peer, "-", "-", start);
                    co_return;
                }
                auto& header = parser.get();
                // Copies, because parser.release() below moves the message out, while method and
                // path are still needed for the log line after the reply.
                std::string method(header.method_string());
                std::string target(header.target());
                // "/a?b=1" gives "/a". Without a '?' find returns npos and substr takes the whole
                // target.
                std::string path = target.substr(0, target.find('?'));
                std::size_t limit = app.BodyLimit(header);
                auto length = parser.content_length();
                // A declared length is refused before any more of the body is read. The connection
                // must then close, since the unread body would otherwise be parsed as the next
                // request.
                if (length && *length > limit) {
                    auto res =
                        ErrorReply(http::status::payload_too_large, "TOO_LARGE", "The body is too large.");
                    res.keep_alive(false);
                    co_await Send(stream, std::move(res), peer, method, path, start);
                    co_return;
                }
                // A chunked body declares no length, so the parser enforces the limit while
                // reading and reports body_limit below.
                parser.body_limit(limit);
                // Such a client holds its body back until it gets this interim reply. Sending it
                // after the length check means an oversized body is refused without being
                // uploaded.
                if (beast::iequals(header[http::field::expect], "100-continue")) {
                    http::response<http::empty_body> cont{http::status::continue_, 11};
                    co_await http::async_write(stream, cont, asio::use_awaitable);
                }
                lowest.expires_after(seconds(config.readTimeout));
                // A request without a body is complete once its header is read, and a further read
                // is not needed.
                if (!parser.is_done()) {
                    auto [bec, bn] = co_await http::async_read(stream, buffer, parser, kTuple);
                    if (bec == http::error::body_limit) {
                        auto res = ErrorReply(http::status::payload_too_large, "TOO_LARGE",
                                              "The body is too large.");
                        res.keep_alive(false);
                        co_await Send(stream, std::move(res), peer, method, path, start);
                        co_return;
                    }
                    if (bec) co_return;
                }
                Request req = parser.release();
                bool keep = req.keep_alive();
                std::string client = ClientAddress(req, peer, config.trustedProxies);
                Response res;
                // Answered before the `pending` check and without a pool, so the health check
                // still succeeds when the workers are full.
                if (path == "/healthz") {
                    res = TextReply(http::status::ok, "ok");
                } else if (pending.load() >= config.maxPending) {
                    res = ErrorReply(http::status::service_unavailable, "UNAVAILABLE", "The server is busy.");
                    res.set(http::field::retry_after, "1");
                } else {
                    ++pending;
                    // The handler runs on a pool thread while this coroutine is suspended, which
                    // keeps `req` and `client` alive for the lambda's references. Control comes
                    // back to the session's strand before the reply is touched.
                    res = co_await asio::co_spawn(
                        app.HashesPassword(req) ? hashers : workers,
                        [&]() -> awaitable<Response> { co_return app.Handle(req, client); },
                        asio::use_awaitable);
                    --pending;
                }
                // Read after the handler has run, so a drain that began meanwhile still makes this
                // the connection's last reply.
                keep = keep && !app.draining;
                res.keep_alive(keep);
                co_await Send(stream, std::move(res), client, method, path, start);
                if (!keep) co_return;
            }
        } catch (const std::exception& e) {
            log::Debug("connection_ended", {{"error", e.what()}});
        }
    }

    void Drain() {
        log::Info("draining");
        // Set before CloseIdle: a session that finishes its request after that pass sees the flag
        // at the top of its loop and ends by itself.
        app.draining = true;
        boost::system::error_code ec;
        acceptor.close(ec);
        CloseIdle();
        auto deadline = std::chrono::steady_clock::now() + seconds(config.drainTimeout);
        auto timer = std::make_shared<asio::steady_timer>(ioc);
        WaitDrained(timer, deadline);
    }

    // Looks again every 20 ms until no session is open or the deadline has passed. CloseIdle is
    // repeated because a session can pass Serve's draining check just before the flag is set and
    // go idle afterwards. The lambda's copy of `timer` keeps it alive between rounds. Stopping
    // `ioc` makes the run() calls in Run return even with sessions still open.
    void WaitDrained(std::shared_ptr<asio::steady_timer> timer,
                     std::chrono::steady_clock::time_point deadline) {
        if (active.load() == 0 || std::chrono::steady_clock::now() >= deadline) {
            if (active.load() != 0) log::Warn("drain_timeout", {{"open", std::to_string(active.load())}});
            ioc.stop();
            return;
        }
        CloseIdle();
        timer->expires_after(std::chrono::milliseconds(20));
        timer->async_wait([this, timer, deadline](auto) { WaitDrained(timer, deadline); });
    }
};

HttpServer::HttpServer(const Config& config, App& app) : impl_(std::make_unique<Impl>(config, app)) {}
HttpServer::~HttpServer() = default;

std::string HttpServer::Bind() {
    auto& s = *impl_;
    const auto& config = s.config;
    // Without a certificate `tls` stays empty, and Connection then speaks plain HTTP.
    if (!config.tlsCert.empty()) {
        s.tls.emplace(ssl::context::tls_server);
        s.tls->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 |
                           ssl::context::no_sslv3 | ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1);
        s.tls->use_certificate_chain_file(config.tlsCert);
        s.tls->use_private_key_file(config.tlsKey, ssl::context::pem);
    }
    auto [host, port] = SplitListen(config.listen);
    tcp::endpoint endpoint(asio::ip::make_address(host), port);
    s.acceptor.open(endpoint.protocol());
    // Lets a restarted server bind again while connections of the previous process linger in
    // TIME_WAIT.
    s.acceptor.set_option(asio::socket_base::reuse_address(true));
    s.acceptor.bind(endpoint);
    s.acceptor.listen(asio::socket_base::max_listen_connections);
    // Asked of the socket, not taken from the config, because with port 0 only the socket knows
    // the real port.
    auto bound = s.acceptor.local_endpoint();
    std::string where =
        (bound.address().is_v6() ? "[" + bound.address().to_string() + "]" : bound.address().to_string()) +
        ":" + std::to_string(bound.port());
    if (!config.portFile.empty()) {
        // Written under another name and renamed, so a reader never sees half an address. As this
        // happens after listen(), whoever reads the file can connect at once.
        auto tmp = config.portFile;
        tmp += ".tmp";
        std::ofstream(tmp) << where << "\n";
        std::filesystem::rename(tmp, config.portFile);
    }
    log::Info("listening", {{"address", where}, {"tls", s.tls ? "on" : "off"}});
    return where;
}

void HttpServer::Run() {
    auto& s = *impl_;
    const auto& config = s.config;

    asio::signal_set signals(s.ioc, SIGTERM, SIGINT);
    signals.async_wait([&](const boost::system::error_code& ec, int) {
        if (!ec) s.Drain();
    });
    asio::co_spawn(s.ioc, s.Listen(), asio::detached);

    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread is itself one of the I/O threads: with ioThreads 4,
    // three are created here.
    for (int i = 1; i < config.ioThreads; ++i) threads.emplace_back([&] { s.ioc.run(); });
    s.ioc.run();
    for (auto& t : threads) t.join();
    // Handlers still running after a drain timeout use references into session frames, so the
    // pools are joined while Impl, and with it `ioc`, still exists.
    s.workers.join();
    s.hashers.join();
    log::Info("stopped");
}

}  // namespace vtc
