#pragma once
// The start-up sequence and the app-wide settings that belong to no feature.
#include "core/ScriptPart.h"

namespace vantorel {

class Script;
class ShopManagerScript;

// Start-up runs every feature in a fixed order, so it works with the whole main controller.
class ScriptStartup : public ScriptPart {
  public:
    ScriptStartup(AppSession& session, vt::Component& owner, Script& script)
        : ScriptPart(session, owner), script_(script) {}

    static constexpr int ANNOUNCEMENT_COUNTER = 69;

    // The start-up sequence; runs once, when the main scene has been created.
    void RunStartupSequence();
    void SetFPS();
    void PowerSaveToggle(bool powersave);
    void NextDayCheck();
    void DefaultValues();
    void AdjustBelowNotch();

  protected:
    ShopManagerScript* shopManager_ = nullptr;

  private:
    Script& script_;
};

}  // namespace vantorel
