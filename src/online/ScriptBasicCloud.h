#pragma once
// The basic login's cloud save and load (on `AccountUI`'s logged-in panel): a smaller payload than the
// whole saved state, posted to the account server and merged back part by part.
#include <string>

#include "core/ScriptPart.h"

namespace vt {
class Node;
}

namespace vantorel {

class ControlBinder;

class ScriptBasicCloud : public ScriptPart {
  public:
    using ScriptPart::ScriptPart;

    void CloudSaveUIToggle(bool on);
    void CloudSaveUIHelpToggle();
    void CloudSave();
    void CloudLoadUIToggle(bool on);
    void CloudLoad();
    vt::Task CloudSaving();
    vt::Task CloudLoading();
    // Applies an ExportData text to the saved state and writes what happened into `msg`.
    void LoadSet(const std::string& jsonData, vt::Node& msg);

    void BindControls(ControlBinder& bind);
};

}  // namespace vantorel
