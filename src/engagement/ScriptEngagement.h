#pragma once
// First-run panels and engagement hooks of the main controller: language, promotion.
#include <string>

#include "core/ScriptPart.h"

namespace vantorel {

class ScriptEngagement : public ScriptPart {
  public:
    using ScriptPart::ScriptPart;

    // The languages the app is translated into, by index (0 is English).
    static constexpr int kLanguageCount = 14;

    void LanguageSelectionToggle();
    void LanguageSelectionChosen(int index);
    // The built-in English texts stay until the translations table is connected.
    void LoadLanguage(int /*index*/) {}
    void MochletPromoToggle();
    void CloseAnnouncement();
};

}  // namespace vantorel
