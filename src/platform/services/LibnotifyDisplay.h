#pragma once
// The desktop's notification service through libnotify. libnotify talks D-Bus synchronously, so
// all of it runs on a thread of its own with its own GLib main loop; the frame only posts work and
// reads an atomic state.
#include <memory>
#include <string>
#include <thread>

#include "platform/services/NotificationBackends.h"

namespace vt {

class LibnotifyDisplay final : public NotificationDisplay {
  public:
    explicit LibnotifyDisplay(std::string appName);
    ~LibnotifyDisplay() override;
    LibnotifyDisplay(const LibnotifyDisplay&) = delete;
    LibnotifyDisplay& operator=(const LibnotifyDisplay&) = delete;

    void Show(const DesktopNotice& notice) override;
    void CloseAll() override;
    BackendState State() const override;
    std::string Problem() const override;
    // Waits until everything asked so far has been done (tests).
    void Flush();

  private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

}  // namespace vt
