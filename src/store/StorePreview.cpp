// Previewing an item: the store closes and the room shows a copy of the item, or the bunny wears the
// colour, for 30 seconds; nothing is bought and nothing is saved.
#include <stdexcept>
#include <string>

#include "core/Script.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/World.h"
#include "store/Catalogue.h"
#include "store/ShopManagerScript.h"

namespace vantorel {
namespace {
constexpr double kPreviewSeconds = 30;

vt::Task DestroyLater(vt::NodeRef node, double seconds) {
    co_await vt::Wait(seconds);
    if (vt::Node* n = node.Get()) n->Destroy();
}

vt::Task HideLater(vt::NodeRef node, double seconds) {
    co_await vt::Wait(seconds);
    if (vt::Node* n = node.Get()) n->SetActive(false);
}

}  // namespace

void ShopManagerScript::ShowForPreview(vt::Node& original, bool onTop) {
    std::unique_ptr<vt::Node> copy = original.Clone();
    copy->SetName("clone");
    copy->SetActive(true);
    vt::Node& parent = *original.Parent();
    int index = onTop ? -1 : original.SiblingIndex() + 1;
    vt::Node& shown = parent.AddChild(std::move(copy), index);
    GetWorld()->GetCoroutines().Start(DestroyLater(&shown, kPreviewSeconds), &shown);
}

void ShopManagerScript::PreviewColor(const std::string& itemName) {
    Script* script = Script::Instance();
    if (!script) return;
    // Only the first preview of a run of previews remembers the colour to come back to.
    if (colorPreviewRestored_) {
        colorPreviewRestored_ = false;
        colorBeforePreview_ = script->bunnyColorState;
        auto restore = [](ShopManagerScript* self, double seconds) -> vt::Task {
            co_await vt::Wait(seconds);
            self->colorPreviewRestored_ = true;
            if (Script* s = Script::Instance()) {
                s->bunnyColorState = self->colorBeforePreview_;
                s->SetBunAppearance(Script::mostRecentEmotionalState, Script::mostRecentBunAction);
            }
        };
        GetWorld()->GetCoroutines().Start(restore(this, kPreviewSeconds), &GetNode());
    }
    script->bunnyColorState = itemName;
    script->SetBunAppearance(Script::mostRecentEmotionalState, Script::mostRecentBunAction);
}

void ShopManagerScript::PreviewButton() {
    const std::string name = recentStoreItemClicked;
    MenuButton();
    Script* script = Script::Instance();
    if (!script || !GetWorld()) return;
    vt::Guarded("Preview Button", [&] {
        vt::Coroutines& sequences = GetWorld()->GetCoroutines();
        vt::Node& text = script->Find("Menu UI/PreviewShameText");
        text.SetActive(true);
        // A new preview gives the note its full 30 seconds again.
        if (previewTextTimer_) sequences.Stop(previewTextTimer_);
        previewTextTimer_ = sequences.Start(HideLater(&text, kPreviewSeconds), &GetNode());

        const CatalogueItem* item = StoreCatalogue().Find(name);
        if (!item) throw std::runtime_error("no store item \"" + name + "\"");
        vt::Node& ui = script->UI();
        bool behind = StoreCatalogue().DrawnBehindBunny(name);
        bool wallpaper = item->category == "wallpaper";
        if (behind) ShowForPreview(ui.Require("DraggableItemsBehindBun").Require(name), false);
        if (wallpaper) ShowForPreview(ui.Require("Wallpapers").Require(name), true);
        if (item->category == "buncolor") {
            PreviewColor(name);
        } else if (!behind && !wallpaper) {
            ShowForPreview(ui.Require("DraggableItems").Require(name), false);
        }
    });
}

}  // namespace vantorel
