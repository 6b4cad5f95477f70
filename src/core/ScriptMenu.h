#pragma once
// The main menu: the collapsible hamburger list, the buttons that open the other screens, and small dialogs.
#include <string>

#include "core/ScriptPart.h"

namespace vantorel {

class ControlBinder;
class ScriptBunny;
class ScriptEngagement;
class ScriptRewards;
class ScriptTimer;

class ScriptMenu : public ScriptPart {
  public:
    ScriptMenu(AppSession& session, vt::Component& owner, ScriptTimer& timer, ScriptBunny& bunny,
               ScriptEngagement& engagement, ScriptRewards& rewards)
        : ScriptPart(session, owner),
          timer_(timer),
          bunny_(bunny),
          engagement_(engagement),
          rewards_(rewards) {}

    bool hamburger = false;  // the hamburger list is open

    void ToggleHamburgerMenu();
    void GeneralDialogExitButton();
    void ShopButton();
    void StatsButton();
    void MusicButton();
    void TodoButton();
    void FlashCardsButton();
    void DailycheckinButton();
    void AnnouncementButton();
    void CloudButton();
    void CloseComingSoonPopUp();
    // The damaged-state notice (shown once when the stored state could not be read).
    void ShowDamagedStateNotice();
    void CloseDamagedStateNotice();
    // The notice that saving failed, or works again.
    void ShowSaveNotice(const std::string& message);
    void CloseSaveNotice();
    // The menu's controls and those of the first-run panels.
    void BindControls(ControlBinder& bind);

  private:
    // Shows a screen that is not built yet as the "coming soon" notice instead.
    void ShowScreenOrComingSoon(const char* screen);

    ScriptTimer& timer_;
    ScriptBunny& bunny_;
    ScriptEngagement& engagement_;
    ScriptRewards& rewards_;
};

}  // namespace vantorel
