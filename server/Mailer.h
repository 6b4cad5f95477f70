#pragma once
// Delivers the outbox: through SMTP (libcurl) when configured, and as .eml files in the outbox
// folder when one is set (the local default, so that a person can open their own links).
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "Clock.h"
#include "Config.h"
#include "Store.h"

namespace vtc {

class Mailer {
  public:
    Mailer(const Config& config, Store& store, const Clock& clock);
    ~Mailer();
    void Start();
    void Stop();
    void Kick();  // a mail was queued: deliver now rather than at the next poll

    // One pass: delivers what is due. Public for the loop and for tests of the outbox.
    void DeliverDue();

  private:
    void Loop();
    void Deliver(const Mail& mail);  // throws on failure
    std::string Message(const Mail& mail) const;

    const Config& config_;
    Store& store_;
    const Clock& clock_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool kicked_ = false;
    bool stop_ = false;
    std::int64_t lastSweep_ = 0;
};

}  // namespace vtc
