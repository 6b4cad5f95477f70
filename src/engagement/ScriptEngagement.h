#pragma once
// First-run panels and engagement hooks of the main controller: language, promotion.
#include <string>

#include "core/ScriptPart.h"
#include "engagement/LanguageTable.h"

namespace vantorel {

class ScriptEngagement : public ScriptPart {
  public:
    using ScriptPart::ScriptPart;

    // The languages the app is translated into, by index (0 is English).
    static constexpr int kLanguageCount = static_cast<int>(lang::kLanguages.size());

    void LanguageSelectionToggle();
    void LanguageSelectionChosen(int index);
    // Sets every fixed caption from column `index` of the text table (lang/LanguageTable.h). Every
    // label is looked up and the column read whole before any text changes, so a missing label or an
    // incomplete column leaves the screens as they were. An index of no language shows English.
    void LoadLanguage(int index);
    void MochletPromoToggle();
    void CloseAnnouncement();
};

}  // namespace vantorel
