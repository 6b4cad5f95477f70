// The preview of the last published room on the multiplayer page: copies of the room's layers at 0.28 of
// their size, showing the published items where they were.
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/AppSession.h"
#include "online/MultiplayerScript.h"
#include "platform/engine/Guarded.h"
#include "store/Catalogue.h"
#include "store/RoomDrag.h"
#include "store/ShopManagerScript.h"

namespace vantorel {
namespace {

// An item at x 100 in the room lands 28 units from the preview's centre.
constexpr float kS = MultiplayerScript::kPreviewScale;

// Turns a missing child into an exception, which leaves the enclosing Guarded block: the steps
// after it in that block are skipped.
vt::Node& Named(vt::Node& parent, const std::string& name) {
    vt::Node* n = parent.FindChild(name);
    if (!n) throw std::runtime_error(parent.Name() + " has no child \"" + name + "\"");
    return *n;
}

// A still copy of a room layer: nothing in it can be grabbed, and nothing shows until placed.
vt::Node& StillCopy(vt::Node& preview, vt::Node& layer, const char* name) {
    // The clone is changed before it enters the page, so its children are already hidden and
    // ungrabbable when it does. An item that the published record does not list is never placed
    // and so stays hidden.
    std::unique_ptr<vt::Node> copy = layer.Clone();
    copy->SetName(name);
    copy->SetLocalScale({kS, kS, 0});
    for (std::size_t i = 0; i < copy->ChildCount(); ++i) {
        vt::Node& child = *copy->Child(i);
        if (auto* drag = child.GetComponent<DragScript>()) drag->SetEnabled(false);
        child.SetActive(false);
    }
    return preview.AddChild(std::move(copy));
}

// `scale` is 1 for a child of a layer that is itself shrunk to 0.28, and kS for one whose parent
// is not. With kS, an item at x 100 with scaleX 2 gets x 28 and scaleX 0.56; shrinking it inside a
// shrunk layer would apply the factor twice.
void Place(vt::Node& n, const PlayerOwnedItem& item, float scale, float depth) {
    n.SetLocalPosition({item.x * scale, item.y * scale, 0});
    n.SetLocalScale({item.scaleX * scale, item.scaleY * scale, depth});
    n.SetRotation(item.rotation);
    n.SetActive(item.visible);
}

// These five names must match the copies made by FillPreviewExceptions: a name listed here without
// a copy there makes the look-up throw.
bool Weather(const std::string& name) {
    return name == "rain" || name == "snow" || name == "fireflies" || name == "bubbles" ||
           name == "fallleaves";
}

}  // namespace

vt::Task MultiplayerScript::ShowLastSnapshot() {
    vt::Node& page = GetNode();
    vt::Guarded(vt::GuardPolicy::Silent(), [&] {  // an emptied preview is rebuilt below either way
        vt::Node& preview = page.Require("Preview");
        // The nodes are gathered first, so the walk by index does not depend on what Destroy does
        // to the child list.
        std::vector<vt::Node*> gone;
        for (std::size_t i = 0; i < preview.ChildCount(); ++i)
            if (preview.Child(i)->Name() != "PreviewExceptions") gone.push_back(preview.Child(i));
        for (vt::Node* n : gone) {
            // Without its name, a node on its way out cannot be found in place of the new copy
            // that takes the same name.
            n->SetName("");
            n->Destroy();
        }
        // The exceptions are filled once, in Awake, and reused by each rebuild; here they are
        // hidden, not destroyed.
        vt::Node& exceptions = preview.Require("PreviewExceptions");
        for (std::size_t i = 0; i < exceptions.ChildCount(); ++i) exceptions.Child(i)->SetActive(false);
    });
    // Lets the destroyed copies go before new ones are added. The state may vanish during the
    // wait, hence the check after it.
    co_await vt::EndOfFrame();
    if (!Session().state) co_return;
    vt::Guarded("Show Last Snapshot", [&] {
        const State& s = *Session().state;
        page.Require("PreviewNoDataMsg").SetActive(s.isFirstMultiplayerSnapshot);
        if (s.isFirstMultiplayerSnapshot) return;
        vt::Node& ui = *Session().FindUI();
        vt::Node& preview = page.Require("Preview");

        // The copies are added from back to front: wallpapers, the layer behind the bunny, the
        // bunny, the items. Changing the order of the AddChild calls changes what covers what.
        std::unique_ptr<vt::Node> walls = Named(ui, "Wallpapers").Clone();
        walls->SetName("WallpapersPreview");
        walls->SetLocalPosition({0, 0, 0});
        walls->SetLocalScale({kS, kS, 0});
        for (std::size_t i = 0; i < walls->ChildCount(); ++i) walls->Child(i)->SetActive(false);
        Named(*walls, "bgBedroom").SetActive(true);
        vt::Node& wallpapers = preview.AddChild(std::move(walls));

        vt::Node& behind =
            StillCopy(preview, Named(ui, "DraggableItemsBehindBun"), "DraggableItemsBehindBunPreview");

        const Multiplayer& snap = s.multiplayerSnapshot;
        // The bunny hangs directly under the preview, not in a shrunk layer, so both its position
        // and its scale are multiplied by kS.
        std::unique_ptr<vt::Node> bunnyCopy = Named(ui, "Bunny").Clone();
        const PlayerOwnedItem& o = snap.bunnyOrientation;
        bunnyCopy->SetLocalScale({o.scaleX * kS, o.scaleY * kS, 0});
        bunnyCopy->SetRotation(o.rotation);
        bunnyCopy->SetLocalPosition({o.x * kS, o.y * kS, 0});
        bunnyCopy->SetName("BunnyPreview");
        bunnyCopy->SetActive(true);
        vt::Node& bunny = preview.AddChild(std::move(bunnyCopy));
        // Starts with no worn colour; a visible "buncolor" item in the loop below sets one.
        SetBunAppearance("happy", "", bunny, "");

        vt::Node& items = StillCopy(preview, Named(ui, "DraggableItems"), "DraggableItemsPreview");
        vt::Node& exceptions = preview.Require("PreviewExceptions");
        // This node outlived the clean-up, so the new copies were added after it; it has to be
        // moved back to the end to be drawn above them.
        exceptions.SetAsLastSibling();

        const Catalogue& catalogue = ShopManagerScript::StoreCatalogue();
        // The order of the tests matters: an item drawn behind the bunny goes to that layer
        // whatever its category, and what no test claims goes to the items layer.
        for (const PlayerOwnedItem& item : snap.ownedItems) {
            if (catalogue.DrawnBehindBunny(item.name)) {
                Place(Named(behind, item.name), item, 1, 0);
            } else if (item.category == "wallpaper") {
                Named(wallpapers, item.name).SetActive(item.visible);
                // The bedroom is the backdrop when no wallpaper is shown, so it takes the opposite
                // of the wallpaper's flag.
                Named(wallpapers, "bgBedroom").SetActive(!item.visible);
            } else if (item.category == "buncolor") {
                if (item.visible) SetBunAppearance("happy", "", bunny, item.name);
            } else if (item.category == "animated_undraggable") {
                Named(Weather(item.name) ? exceptions : items, item.name).SetActive(item.visible);
            } else if (item.name == "sparkler") {
                // Unlike the weather, the sparkler has a published place. Its parent is not
                // shrunk, so the position and scale are shrunk here.
                Place(Named(exceptions, item.name), item, kS, 1);
            } else {
                Place(Named(items, item.name), item, 1, 1);
            }
        }
    });
}

}  // namespace vantorel
