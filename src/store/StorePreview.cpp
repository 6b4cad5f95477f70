// Previewing an item: the store closes and the room shows a copy of the item, or the bunny wears the
// colour, for 30 seconds; nothing is bought and nothing is saved.
#include <stdexcept>
#include <string>

#include "bunny/ScriptBunny.h"
#include "core/AppSession.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/World.h"
#include "store/Catalogue.h"
#include "store/ScriptRoom.h"
#include "store/ShopManagerScript.h"

namespace vantorel {
namespace {
constexpr double kPreviewSeconds = 30;

// Holds a NodeRef and looks the node up again after the wait, because it may have been destroyed
// in the meantime; then there is nothing left to do.
vt::Task DestroyLater(vt::NodeRef node, double seconds) {
    co_await vt::Wait(seconds);
    if (vt::Node* n = node.Get()) n->Destroy();
}

vt::Task HideLater(vt::NodeRef node, double seconds) {
    co_await vt::Wait(seconds);
    if (vt::Node* n = node.Get()) n->SetActive(false);
}

}  // namespace

// Puts a temporary copy beside the original, so the original's own state and place are untouched.
// Without onTop the copy follows the original directly: for an original at index 3 it goes in at
// 4.
void ShopManagerScript::ShowForPreview(vt::Node& original, bool onTop) {
    std::unique_ptr<vt::Node> copy = original.Clone();
    copy->SetName("clone");
    // An item that is not in the room may have a hidden original, so the copy is switched on
    // explicitly.
    copy->SetActive(true);
    vt::Node& parent = *original.Parent();
    int index = onTop ? -1 : original.SiblingIndex() + 1;
    vt::Node& shown = parent.AddChild(std::move(copy), index);
    GetWorld()->GetCoroutines().Start(DestroyLater(&shown, kPreviewSeconds), &shown);
}

void ShopManagerScript::PreviewColor(const std::string& itemName) {
    ScriptBunny* bunny = Session().controllers.bunny;
    if (!bunny) return;
    // Only the first preview of a run of previews remembers the colour to come back to.
    if (colorPreviewRestored_) {
        colorPreviewRestored_ = false;
        colorBeforePreview_ = bunny->bunnyColorState;
        // The lambda captures nothing on purpose: it is gone when this block ends, while the
        // coroutine runs on. Parameters are copied into the coroutine's frame and outlive the
        // wait.
        auto restore = [](ShopManagerScript* self, double seconds) -> vt::Task {
            co_await vt::Wait(seconds);
            self->colorPreviewRestored_ = true;
            AppSession& session = Session();
            // Fetched again after the wait rather than kept from before, since the session may no
            // longer have a bunny.
            if (ScriptBunny* b = session.controllers.bunny) {
                b->bunnyColorState = self->colorBeforePreview_;
                b->SetBunAppearance(session.mostRecentEmotionalState, session.mostRecentBunAction);
            }
        };
        // One timer serves the whole run. With a first colour at 0 s and a second at 20 s, both
        // end at 30 s, and the colour from before the first comes back.
        GetWorld()->GetCoroutines().Start(restore(this, kPreviewSeconds), &GetNode());
    }
    bunny->bunnyColorState = itemName;
    // Passing the latest emotion and action redraws the bunny as it was, only in the new colour.
    bunny->SetBunAppearance(Session().mostRecentEmotionalState, Session().mostRecentBunAction);
}

void ShopManagerScript::PreviewButton() {
    // Copied before the store closes, so nothing MenuButton does to the session can change which
    // item is previewed.
    const std::string name = Session().recentStoreItemClicked;
    MenuButton();
    vt::Node* ui = Session().FindUI();
    if (!ui || !GetWorld()) return;
    vt::Guarded("Preview Button", [&] {
        vt::Coroutines& sequences = GetWorld()->GetCoroutines();
        vt::Node& text = ui->Require("Menu UI/PreviewShameText");
        text.SetActive(true);
        // A new preview gives the note its full 30 seconds again.
        if (previewTextTimer_) sequences.Stop(previewTextTimer_);
        previewTextTimer_ = sequences.Start(HideLater(&text, kPreviewSeconds), &GetNode());

        const CatalogueItem* item = StoreCatalogue().Find(name);
        if (!item) throw std::runtime_error("no store item \"" + name + "\"");
        bool behind = StoreCatalogue().DrawnBehindBunny(name);
        bool wallpaper = item->category == "wallpaper";
        if (behind) ShowForPreview(ui->Require("DraggableItemsBehindBun").Require(name), false);
        // Placed with onTop rather than right after its original, because a wallpaper further
        // along may be the one in use.
        if (wallpaper) ShowForPreview(ui->Require("Wallpapers").Require(name), true);
        if (item->category == "buncolor") {
            // A colour has no room object to clone; the bunny itself changes.
            PreviewColor(name);
        } else if (!behind && !wallpaper) {
            ShowForPreview(ui->Require("DraggableItems").Require(name), false);
        }
    });
}

}  // namespace vantorel
