#pragma once
// The HTTP(S) front: asynchronous sessions on a few I/O threads, limits checked on the header
// before any body is read, deadlines, keep-alive, and a drain on SIGTERM. Endpoint work runs
// on a bounded worker pool so that hashing and storage never stall the I/O threads.
#include <memory>

#include "App.h"
#include "Config.h"

namespace vtc {

class HttpServer {
  public:
    HttpServer(const Config& config, App& app);
    ~HttpServer();
    // Opens the listening socket and answers the address it got (port 0 picks a free one).
    std::string Bind();
    // Serves until SIGTERM or SIGINT, drains, and returns.
    void Run();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The address a request is from: X-Forwarded-For's last entry when the peer is a trusted proxy.
std::string ClientAddress(const Request& req, const std::string& peer,
                          const std::vector<std::string>& trusted);

}  // namespace vtc
