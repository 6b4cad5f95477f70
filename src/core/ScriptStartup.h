#pragma once
// The start-up sequence and the app-wide settings that belong to no feature.
namespace vantorel {

class Script;
class ShopManagerScript;

class ScriptStartup {
  public:
    static constexpr int ANNOUNCEMENT_COUNTER = 69;

    // The start-up sequence; runs once, when the main scene has been created.
    void RunStartupSequence();
    static void SetFPS();
    void PowerSaveToggle(bool powersave);
    void NextDayCheck();
    void DefaultValues();
    void AdjustBelowNotch();

  protected:
    ShopManagerScript* shopManager_ = nullptr;

  private:
    Script& self();
};

}  // namespace vantorel
