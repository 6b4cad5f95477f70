#pragma once
// Local notifications: scheduled by the app, delivered by the desktop (or in the app when it has none).
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace vt {

struct NotificationChannel {
    // The phone platforms' scale, which the app's callers speak.
    static constexpr int kImportanceLow = 2;
    static constexpr int kImportanceDefault = 3;
    static constexpr int kImportanceHigh = 4;

    std::string id, name, description;
    int importance = kImportanceDefault;
};

struct Notification {
    std::int64_t id = 0;
    std::string channel;
    std::string title;
    std::string body;
    std::int64_t fireTicks = 0;  // local time, ticks
    enum class Status { Scheduled, Shown, Cancelled } status = Status::Scheduled;
};

class Notifications {
  public:
    virtual ~Notifications() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual std::int64_t Schedule(const std::string& channel, const std::string& title,
                                  const std::string& body, std::int64_t fireTicks) = 0;
    virtual void CancelAllScheduled() = 0;
    virtual void CancelAllDisplayed() = 0;
    // Everything scheduled, shown or cancelled in this run, oldest first.
    virtual std::vector<Notification> History() const = 0;
    // Delivers what is due at `nowTicks` (called every frame by the host).
    virtual void Deliver(std::int64_t nowTicks) = 0;
    virtual std::vector<NotificationChannel> Channels() const = 0;
};

// Keeps everything in memory and "shows" a notification by marking it: for tests and headless runs.
// Subclasses deliver for real by overriding Show.
class InAppNotifications : public Notifications {
  public:
    void RegisterChannel(const NotificationChannel& channel) override;
    std::int64_t Schedule(const std::string& channel, const std::string& title, const std::string& body,
                          std::int64_t fireTicks) override;
    void CancelAllScheduled() override;
    void CancelAllDisplayed() override;
    std::vector<Notification> History() const override { return history_; }
    void Deliver(std::int64_t nowTicks) override;
    std::vector<NotificationChannel> Channels() const override { return channels_; }

  protected:
    // Called once per notification, at the first Deliver at or after its fire time, after it is marked shown.
    virtual void Show(const Notification&) {}
    const NotificationChannel* FindChannel(const std::string& id) const;

    std::vector<Notification> history_;
    std::vector<NotificationChannel> channels_;
    std::int64_t nextId_ = 1;

  private:
    void RecomputeNextDue();
    // Deliver runs every frame: nothing is looked at before the earliest pending fire time.
    std::int64_t nextDue_ = std::numeric_limits<std::int64_t>::max();
};

}  // namespace vt
