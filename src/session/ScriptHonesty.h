#pragma once
// Honesty and challenge modes: the question on coming back and the daily goal.
namespace vantorel {

class ScriptHonesty {
  public:
    // Asks whether the user was distracted while away; comes with honesty mode.
    void ShowHonestyModePrompt() {}
};

}  // namespace vantorel
