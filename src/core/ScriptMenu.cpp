/*
 * Switches panels of the UI tree on and off and connects on-screen controls to handlers.
 * BindControls registers the closures; from then on control enters through a click or a finished
 * name edit and goes to a small method here or straight to the timer, bunny, engagement, rewards,
 * shop or tutorial object. Work on the panels runs inside vt::Guarded under a label for the
 * action. The hamburger list's state lives in one flag, and the damaged-state text in the session
 * shared with start-up.
 */
#include "core/ScriptMenu.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bunny/HappyMeter.h"
#include "bunny/ScriptBunny.h"
#include "core/ControlBinder.h"
#include "engagement/ScriptEngagement.h"
#include "engagement/ScriptRewards.h"
#include "engagement/TutorialManagerScript.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/InputField.h"
#include "platform/log/Log.h"
#include "session/ScriptTimer.h"
#include "store/ShopManagerScript.h"

namespace vantorel {

void ScriptMenu::ToggleHamburgerMenu() {
    vt::Guarded("Toggle Hamburger Menu", [&] {
        // The flag still holds the state from before the click, so the content gets its opposite.
        bool open = hamburger;
        vt::Node& burger = Find("Menu UI/Hamburger");
        burger.Require("Content").SetActive(!open);
        // Closing restores full opacity; opening gives burger and icon the same alpha of 191/255,
        // about 0.75.
        float alpha = open ? 1.f : 191.f / 255.f;
        if (auto* img = burger.GetComponent<vt::Image>())
            img->color = {230.f / 255.f, 251.f / 255.f, 1.f, alpha};
        if (auto* icon = burger.Require("HamburgerIcon").GetComponent<vt::Image>())
            icon->color = {0, 0, 0, alpha};
    });
    // Flipped last, because the block above works from the old value.
    hamburger = !hamburger;
}

// Hides the prompt and nothing more; a typed name travels through the end-of-edit handler bound in
// BindControls.
void ScriptMenu::GeneralDialogExitButton() {
    vt::Guarded("General Dialog Exit Button", [&] { Find("BunnyNamePromptUI").SetActive(false); });
}

// UI().Find gives null for an absent screen, which is the test here; the inherited Find would
// throw instead. The name serves both as the path under the UI root and as the guard's label.
void ScriptMenu::ShowScreenOrComingSoon(const char* screen) {
    vt::Guarded(screen, [&] {
        if (vt::Node* n = UI().Find(screen)) {
            n->SetActive(true);
        } else {
            Find("Menu UI/ComingSoonPopUp").SetActive(true);
        }
    });
}

void ScriptMenu::ShopButton() {
    // Without a shop instance the click does nothing.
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
// Bound to the accountButton control.
void ScriptMenu::CloudButton() {
    ShowScreenOrComingSoon("Cloud");
}

void ScriptMenu::CloseComingSoonPopUp() {
    vt::Guarded("Close Coming Soon Pop Up", [&] { Find("Menu UI/ComingSoonPopUp").SetActive(false); });
}

// The text comes from the session, so the state must have been loaded first. It is set before the
// panel is activated, so the panel never appears with an older message.
void ScriptMenu::ShowDamagedStateNotice() {
    vt::Guarded("Damaged State Notice", [&] {
        vt::Node& notice = Find("DamagedStateNotice");
        vt::SetNodeText(notice.Require("Panel/Message"), session_.damagedStateNotice);
        notice.SetActive(true);
    });
}

void ScriptMenu::CloseDamagedStateNotice() {
    vt::Guarded("Close Damaged State Notice", [&] { Find("DamagedStateNotice").SetActive(false); });
    // Start-up shows the notice only while this text is not empty, so clearing it marks the notice
    // as read.
    session_.damagedStateNotice.clear();
}

// The caller supplies the text and nothing is kept: a second call while the notice is open
// replaces the first message.
void ScriptMenu::ShowSaveNotice(const std::string& message) {
    vt::Guarded("Save Notice", [&] {
        vt::Node& notice = Find("SaveNotice");
        vt::SetNodeText(notice.Require("Panel/Message"), message);
        notice.SetActive(true);
    });
}

void ScriptMenu::CloseSaveNotice() {
    vt::Guarded("Close Save Notice", [&] { Find("SaveNotice").SetActive(false); });
}

// The closures capture `this`, so this object has to outlive the bindings.
void ScriptMenu::BindControls(ControlBinder& bind) {
    const std::string content = "Menu UI/Hamburger/Content/";
    std::vector<std::pair<std::string, std::function<void()>>> clicks = {
        {"Menu UI/Hamburger", [this] { ToggleHamburgerMenu(); }},
        {content + "studyButton", [this] { timer_.StudyButton(); }},
        {content + "shopButton", [this] { ShopButton(); }},
        {content + "statsButton", [this] { StatsButton(); }},
        {content + "freeRewardButtonOnMainPage", [this] { rewards_.AdPageButton(); }},
        {content + "settingsButton",
         [] {
             // The instance is looked up at each click, not at binding time, so the shop may be
             // created later.
             if (auto* shop = ShopManagerScript::Instance()) shop->SettingsButton();
         }},
        {content + "accountButton", [this] { CloudButton(); }},
        {content + "ANNOUNCEMENTBUTTON", [this] { AnnouncementButton(); }},
        {content + "dailycheckinButton", [this] { DailycheckinButton(); }},
        {content + "todoButton", [this] { TodoButton(); }},
        {content + "FlashcardButton", [this] { FlashCardsButton(); }},
        {content + "musicButton", [this] { MusicButton(); }},
        {"Menu UI/ComingSoonPopUp/Panel/CloseComingSoonPopUp", [this] { CloseComingSoonPopUp(); }},
        {"BunnyNamePromptUI/Panel/GeneralDialogExitButton", [this] { GeneralDialogExitButton(); }},
        {"HappyMeterPromptUI/Panel/CloseHappyMeterAskUI",
         [this] {
             if (auto* meter = Find("Menu UI/HappyMeterUI").GetComponent<HappyMeter>())
                 meter->CloseHappyMeterAskUI();
         }},
        {"Settings UI/Panel/TutorialButton",
         [] {
             if (auto* tutorial = TutorialManagerScript::Instance()) tutorial->TutorialButton();
         }},
        {"Announcement/Panel/Close", [this] { engagement_.CloseAnnouncement(); }},
        {"MochletPromo/Panel/MochletPromoToggle", [this] { engagement_.MochletPromoToggle(); }},
        {"LanguageSelectionUI/Panel/LanguageSelectionToggle",
         [this] { engagement_.LanguageSelectionToggle(); }},
        {"DamagedStateNotice/Panel/CloseDamagedStateNotice", [this] { CloseDamagedStateNotice(); }},
        {"SaveNotice/Panel/CloseSaveNotice", [this] { CloseSaveNotice(); }},
    };
    for (auto& [path, action] : clicks) bind.Click(path, action);

    // One button per language, named with its index.
    bind.Each([&] {
        vt::Node& languages = bind.Root().Require("LanguageSelectionUI/Panel/Languages");
        for (std::size_t i = 0; i < languages.ChildCount(); ++i) {
            const std::string& name = languages.Child(i)->Name();
            auto open = name.find('('), close = name.find(')');
            // rfind from position 0 is a starts-with test. The prefix ends in "(", so past this
            // line `open` is valid and `close` lies behind it.
            if (name.rfind("LanguageSelectionChosen(", 0) != 0 || close == std::string::npos) continue;
            // In "LanguageSelectionChosen(12)" `open` is 23 and `close` is 26, so two characters
            // are taken and the index is 12. std::stoi throws when no number stands there.
            int index = std::stoi(name.substr(open + 1, close - open - 1));
            bind.Click("LanguageSelectionUI/Panel/Languages/" + name,
                       [this, index] { engagement_.LanguageSelectionChosen(index); });
        }
    });

    bind.EndEdit("BunnyNamePromptUI/Panel/BunnyNameOnEndEdit",
                 [this](const std::string& name) { bunny_.BunnyNameOnEndEdit(name); });
}

}  // namespace vantorel
