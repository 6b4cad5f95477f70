#include "core/ScriptMenu.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bunny/HappyMeter.h"
#include "core/ControlBinding.h"
#include "core/Script.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/InputField.h"
#include "platform/log/Log.h"
#include "store/ShopManagerScript.h"

namespace vantorel {

Script& ScriptMenu::self() {
    return static_cast<Script&>(*this);
}

void ScriptMenu::ToggleHamburgerMenu() {
    Script& s = self();
    vt::Guarded("Toggle Hamburger Menu", [&] {
        bool open = hamburger;
        vt::Node& burger = s.Find("Menu UI/Hamburger");
        burger.Require("Content").SetActive(!open);
        float alpha = open ? 1.f : 191.f / 255.f;
        if (auto* img = burger.GetComponent<vt::Image>())
            img->color = {230.f / 255.f, 251.f / 255.f, 1.f, alpha};
        if (auto* icon = burger.Require("HamburgerIcon").GetComponent<vt::Image>())
            icon->color = {0, 0, 0, alpha};
    });
    hamburger = !hamburger;
}

void ScriptMenu::GeneralDialogExitButton() {
    vt::Guarded("General Dialog Exit Button", [&] { self().Find("BunnyNamePromptUI").SetActive(false); });
}

void ScriptMenu::ShowScreenOrComingSoon(const char* screen) {
    Script& s = self();
    vt::Guarded(screen, [&] {
        if (vt::Node* n = s.UI().Find(screen)) {
            n->SetActive(true);
        } else {
            s.Find("Menu UI/ComingSoonPopUp").SetActive(true);
        }
    });
}

void ScriptMenu::ShopButton() {
    if (ShopManagerScript* shop = ShopManagerScript::Instance()) shop->OpenShop();
}
void ScriptMenu::StatsButton() {
    ShowScreenOrComingSoon("Newstats UI");
}
void ScriptMenu::MusicButton() {
    ShowScreenOrComingSoon("Music UI");
}
void ScriptMenu::TodoButton() {
    ShowScreenOrComingSoon("Todo UI");
}
void ScriptMenu::FlashCardsButton() {
    ShowScreenOrComingSoon("Flashcard UI");
}
void ScriptMenu::DailycheckinButton() {
    ShowScreenOrComingSoon("DailyCheckinUI");
}
void ScriptMenu::AnnouncementButton() {
    ShowScreenOrComingSoon("Announcement");
}
void ScriptMenu::CloudButton() {
    ShowScreenOrComingSoon("Cloud");
}

void ScriptMenu::CloseComingSoonPopUp() {
    vt::Guarded("Close Coming Soon Pop Up", [&] { self().Find("Menu UI/ComingSoonPopUp").SetActive(false); });
}

void ScriptMenu::ShowDamagedStateNotice() {
    Script& s = self();
    vt::Guarded("Damaged State Notice", [&] {
        vt::Node& notice = s.Find("DamagedStateNotice");
        vt::SetNodeText(notice.Require("Panel/Message"), Script::damagedStateNotice);
        notice.SetActive(true);
    });
}

void ScriptMenu::CloseDamagedStateNotice() {
    vt::Guarded("Close Damaged State Notice", [&] { self().Find("DamagedStateNotice").SetActive(false); });
    Script::damagedStateNotice.clear();
}

void ScriptMenu::BindControls() {
    Script& s = self();
    vt::Node& ui = s.UI();
    const std::string content = "Menu UI/Hamburger/Content/";
    std::vector<std::pair<std::string, std::function<void()>>> clicks = {
        {"Menu UI/Hamburger", [&s] { s.ToggleHamburgerMenu(); }},
        {content + "studyButton", [&s] { s.StudyButton(); }},
        {content + "shopButton", [&s] { s.ShopButton(); }},
        {content + "statsButton", [&s] { s.StatsButton(); }},
        {content + "freeRewardButtonOnMainPage", [&s] { s.ShowScreenOrComingSoon("AdpageUI"); }},
        {content + "settingsButton",
         [] {
             if (auto* shop = ShopManagerScript::Instance()) shop->SettingsButton();
         }},
        {content + "accountButton", [&s] { s.CloudButton(); }},
        {content + "ANNOUNCEMENTBUTTON", [&s] { s.AnnouncementButton(); }},
        {content + "dailycheckinButton", [&s] { s.DailycheckinButton(); }},
        {content + "todoButton", [&s] { s.TodoButton(); }},
        {content + "FlashcardButton", [&s] { s.FlashCardsButton(); }},
        {content + "musicButton", [&s] { s.MusicButton(); }},
        {content + "shareButton", [&s] { s.ShowScreenOrComingSoon("Share"); }},
        {"Menu UI/ComingSoonPopUp/Panel/CloseComingSoonPopUp", [&s] { s.CloseComingSoonPopUp(); }},
        {"BunnyNamePromptUI/Panel/GeneralDialogExitButton", [&s] { s.GeneralDialogExitButton(); }},
        {"HappyMeterPromptUI/Panel/CloseHappyMeterAskUI",
         [&ui] { ui.Require("Menu UI/HappyMeterUI").GetComponent<HappyMeter>()->CloseHappyMeterAskUI(); }},
        {"Tutorial/Steps/Step1/CloseTutorial", [&s] { s.CloseTutorial(); }},
        {"Announcement/Panel/Close", [&s] { s.CloseAnnouncement(); }},
        {"MochletPromo/Panel/MochletPromoToggle", [&s] { s.MochletPromoToggle(); }},
        {"LanguageSelectionUI/Panel/LanguageSelectionToggle", [&s] { s.LanguageSelectionToggle(); }},
        {"DamagedStateNotice/Panel/CloseDamagedStateNotice", [&s] { s.CloseDamagedStateNotice(); }},
        {"AdpageUI/Panel/AdPageHomeButton", [&s] { s.AdPageHomeButton(); }},
    };
    for (auto& [path, action] : clicks) BindClick(ui, path, action);

    // One button per language, named with its index.
    vt::Node& languages = ui.Require("LanguageSelectionUI/Panel/Languages");
    for (std::size_t i = 0; i < languages.ChildCount(); ++i) {
        vt::Node& b = *languages.Child(i);
        const std::string& name = b.Name();
        auto open = name.find('('), close = name.find(')');
        if (name.rfind("LanguageSelectionChosen(", 0) != 0 || close == std::string::npos) continue;
        int index = std::stoi(name.substr(open + 1, close - open - 1));
        BindClick(languages, name, [&s, index] { s.LanguageSelectionChosen(index); });
    }

    BindEndEdit(ui, "BunnyNamePromptUI/Panel/BunnyNameOnEndEdit",
                [&s](const std::string& name) { s.BunnyNameOnEndEdit(name); });
    s.BindTimerControls();
    s.BindRecordingControls();
    s.BindBunnyControls();
    s.BindEditBunnyControls();
    s.BindRoomControls();
}

}  // namespace vantorel
