#pragma once
// First-run panels and engagement hooks of the main controller: language, promotion, review, rewards.
#include <string>

#include "core/ScriptPart.h"

namespace vantorel {

class ScriptEngagement : public ScriptPart {
  public:
    using ScriptPart::ScriptPart;

    std::string adRewardType = "dailyLuck";

    void LanguageSelectionToggle();
    void LanguageSelectionChosen(int index);
    // The built-in English texts stay until the translations table is connected.
    void LoadLanguage(int /*index*/) {}
    void MochletPromoToggle();
    void InitAndroidInAppReview() {}
    void UpdatePerfectAttendanceItem() {}
    void UpdateVisualCueMenuIcon() {}
    void InitializeRewardedAds();
    void RequestRewardedAd();
    // The in-app review request after a session; its prompt comes with announcements and sharing.
    void StartAndroidRequestStoreReview() {}
    // The rewards page. Until its offers come, the page says so and shows the balances.
    void AdPageButton();
    void AdPageHomeButton();
    void CloseTutorial();
    void CloseAnnouncement();
};

}  // namespace vantorel
