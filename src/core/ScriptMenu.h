#pragma once
// The main menu: the collapsible hamburger list, the buttons that open the other screens, and small dialogs.
namespace vantorel {

class Script;

class ScriptMenu {
  public:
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
    // Wires every control of the screens to its operation, by the controls' names.
    void BindControls();

  private:
    // Shows a screen that is not built yet as the "coming soon" notice instead.
    void ShowScreenOrComingSoon(const char* screen);
    Script& self();
};

}  // namespace vantorel
