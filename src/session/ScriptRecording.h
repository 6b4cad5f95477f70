#pragma once
// Recording stretches of study into the statistics, and the colour tag they are recorded with.
#include <cstdint>
#include <string>

#include "core/ScriptPart.h"
#include "core/state/State.h"
#include "platform/time/DateTime.h"

namespace vantorel {

class ControlBinder;
class ScriptTimer;

class ScriptRecording : public ScriptPart {
  public:
    ScriptRecording(AppSession& session, vt::Component& owner, ScriptTimer& timer)
        : ScriptPart(session, owner), timer_(timer) {}

    void PrepRecordingStats();
    void RecordStats();
    static void SaveColorAndSubjectToStats(StatsData& statsData, const vt::DateTime& realSessionEndedDateTime,
                                           std::int32_t colorIndexSelected,
                                           const std::string& colorSubjectInputted);
    void OpenColorPicker();
    void CloseColorPicker();
    void ColorPicked(std::int32_t colorIndex);
    void ColorSubjectOnEndEdit(const std::string& value);
    void ColorPrefillSubject();
    void MoveColorIndicator(std::int32_t colorIndex);
    // Colours the colour-tag button of the study settings with the session colour.
    void UpdateTagFill();
    void BindControls(ControlBinder& bind);

  private:
    ScriptTimer& timer_;
};

}  // namespace vantorel
