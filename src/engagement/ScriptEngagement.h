#pragma once
// First-run panels and engagement hooks of the main controller: language, promotion, review.
#include <string>

#include "core/ScriptPart.h"

namespace vantorel {

class ScriptEngagement : public ScriptPart {
  public:
    using ScriptPart::ScriptPart;

    void LanguageSelectionToggle();
    void LanguageSelectionChosen(int index);
    // The built-in English texts stay until the translations table is connected.
    void LoadLanguage(int /*index*/) {}
    void MochletPromoToggle();
    void InitAndroidInAppReview() {}
    // The in-app review request after a session; its prompt comes with announcements and sharing.
    void StartAndroidRequestStoreReview() {}
    void CloseTutorial();
    void CloseAnnouncement();
};

}  // namespace vantorel
