#include "engagement/ScriptEngagement.h"

#include "core/Script.h"
#include "platform/Platform.h"
#include "platform/engine/Guarded.h"
#include "platform/services/RewardedAds.h"

namespace vantorel {

Script& ScriptEngagement::self() { return static_cast<Script&>(*this); }

namespace {
void Flip(vt::Node& n) { n.SetActive(!n.ActiveSelf()); }
}  // namespace

void ScriptEngagement::LanguageSelectionToggle() {
    vt::Guarded("Language Selection Toggle", [&] { Flip(self().Find("LanguageSelectionUI")); });
}

void ScriptEngagement::LanguageSelectionChosen(int index) {
    Script::state->languageIndex = index;
    Script::Save("Saving language index: " + std::to_string(index));
    LoadLanguage(index);
    LanguageSelectionToggle();
}

void ScriptEngagement::MochletPromoToggle() {
    vt::Guarded("Mochlet Promo Toggle", [&] { Flip(self().Find("MochletPromo")); });
}

void ScriptEngagement::InitializeRewardedAds() {
    if (auto* ads = vt::Platform::Current().ads) ads->Initialize();
}

void ScriptEngagement::RequestRewardedAd() {
    if (auto* ads = vt::Platform::Current().ads) ads->Load();
}

void ScriptEngagement::CloseTutorial() {
    vt::Guarded("Close Tutorial", [&] { self().Find("Tutorial").SetActive(false); });
}

void ScriptEngagement::CloseAnnouncement() {
    vt::Guarded("Close Announcement", [&] { self().Find("Announcement").SetActive(false); });
}

}  // namespace vantorel
