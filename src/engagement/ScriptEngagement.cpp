/*
 * Switches the first-run panels and applies the chosen language to the screens. A choice is
 * checked, stored, saved and then loaded; loading collects the texts and every label before it
 * changes the first caption.
 */
#include "engagement/ScriptEngagement.h"

#include <filesystem>
#include <vector>

#include "platform/Platform.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/Node.h"
#include "platform/log/Log.h"
#include "platform/services/RewardedAds.h"
#include "store/ShopManagerScript.h"

namespace vantorel {

namespace {
// Reads the node's own flag, so it flips correctly even under a hidden parent.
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
    // Stored before loading: the choice is kept even if the captions cannot be changed now.
    state().languageIndex = index;
    Save("Saving language index: " + std::to_string(index));
    LoadLanguage(index);
    // This is a toggle, so it closes the panel only because the choice is made while it is open.
    LanguageSelectionToggle();
}

void ScriptEngagement::LoadLanguage(int index) {
    if (index < 0 || index >= kLanguageCount) {
        // A hand-edited or cloud-loaded index: English, and the stored index stays as it is.
        vt::log::Error("load language error: there is no language " + std::to_string(index) +
                       ", English is shown");
        // Only the local copy changes, not state().languageIndex.
        index = 0;
    }
    const std::filesystem::path folder = vt::Platform::Current().assetFolder / "lang";
    std::string error;
    auto rows = lang::ReadRows(folder, &error);
    auto texts = rows ? lang::ReadColumn(folder, index, *rows, &error) : std::nullopt;
    // Parallel to the rows: labels[i] receives texts[i].
    std::vector<vt::Text*> labels;
    if (texts) {
        // With no UI root the first row already fails the lookup.
        vt::Node* ui = session_.FindUI();
        for (const lang::Row& row : *rows) {
            vt::Node* node = ui ? ui->Find(row.label) : nullptr;
            vt::Text* text = node ? node->GetComponent<vt::Text>() : nullptr;
            if (!text) {
                error = "the label \"" + row.label + "\" is not on the screens";
                // Stopping early leaves fewer labels than texts, which the size check below takes
                // as failure: if the 13th of 40 labels is missing, 12 != 40 and no caption is
                // touched.
                break;
            }
            labels.push_back(text);
        }
    }
    if (!texts || labels.size() != texts->size()) {
        vt::log::Error("load language error: " + error);
        return;
    }
    vt::log::Info(lang::kLanguages[static_cast<std::size_t>(index)].name);
    // From here nothing can fail halfway; captions that already match are left alone.
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (labels[i]->text != (*texts)[i]) labels[i]->text = (*texts)[i];
    vt::log::Info("Translated successfully");
}

void ScriptEngagement::MochletPromoToggle() {
    vt::Guarded("Mochlet Promo Toggle", [&] { Flip(Find("MochletPromo")); });
}

void ScriptEngagement::CloseAnnouncement() {
    vt::Guarded("Close Announcement", [&] { Find("Announcement").SetActive(false); });
}

}  // namespace vantorel
