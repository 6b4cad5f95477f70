#include "engagement/ScriptEngagement.h"

#include "platform/Platform.h"
#include "platform/engine/Guarded.h"
#include "platform/log/Log.h"
#include "platform/services/RewardedAds.h"
#include "store/ShopManagerScript.h"

namespace vantorel {

namespace {
void Flip(vt::Node& n) {
    n.SetActive(!n.ActiveSelf());
}
}  // namespace

void ScriptEngagement::LanguageSelectionToggle() {
    vt::Guarded("Language Selection Toggle", [&] { Flip(Find("LanguageSelectionUI")); });
}

void ScriptEngagement::LanguageSelectionChosen(int index) {
    // No language of that index: nothing is stored and nothing claims success.
    if (index < 0 || index >= kLanguageCount) {
        vt::log::Error("Language Selection Chosen catched: there is no language " + std::to_string(index));
        return;
    }
    state().languageIndex = index;
    Save("Saving language index: " + std::to_string(index));
    LoadLanguage(index);
    LanguageSelectionToggle();
}

void ScriptEngagement::MochletPromoToggle() {
    vt::Guarded("Mochlet Promo Toggle", [&] { Flip(Find("MochletPromo")); });
}

void ScriptEngagement::CloseAnnouncement() {
    vt::Guarded("Close Announcement", [&] { Find("Announcement").SetActive(false); });
}

}  // namespace vantorel
