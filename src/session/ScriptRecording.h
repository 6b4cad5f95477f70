#pragma once
// Recording stretches of study into the statistics; connected with the statistics screens.
namespace vantorel {

class ScriptRecording {
public:
    void PrepRecordingStats() {}
    void RecordStats() {}
    // Colours the colour-tag button of the study settings with the session colour.
    void UpdateTagFill() {}
};

}  // namespace vantorel
