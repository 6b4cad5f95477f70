#pragma once
// The alarm clock room item: its child text `text` shows the local time, refreshed about once a second.
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace vt {
struct DateTime;
}

namespace vantorel {

class AlarmClockScript : public vt::Cloneable<AlarmClockScript> {
  public:
    std::string_view TypeName() const override { return "AlarmClockScript"; }
    void OnEnable() override { WriteTime(); }
    void FixedUpdate(float dt) override;
    // Writes the current time in the form the saved state asks for.
    void WriteTime();

    // "HH:mm", or "hh:mm" followed directly by the culture's AM/PM designator. An empty locale name is
    // the process locale.
    static std::string TimeText(const vt::DateTime& time, bool twentyFourHour,
                                std::string_view localeName = "");

    float interval = 1;
};

}  // namespace vantorel
