/*
 * Keeps the order of the owned room items as one list of names, topmost first, and carries it
 * between the preference store, the rows on screen and the room. Showing the screen builds rows
 * from the stored list, or from the room when there is none. A handle moves its row freely;
 * letting go sorts the rows by height, stores their names and then applies the stored list to the
 * room. The room counts the other way, as later siblings are drawn on top.
 */
#include "store/RoomLayers.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/AppSession.h"
#include "core/state/StateJson.h"
#include "platform/Platform.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/ScrollView.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "store/Catalogue.h"
#include "store/ScriptRoom.h"
#include "store/ShopManagerScript.h"
#include "store/StoreFormat.h"

namespace vantorel {
namespace {

// Throws when the platform has no store. The layer methods that change something call it inside
// Guarded, while StoredOrder lets the exception through to its caller.
vt::PreferenceStore& Prefs() {
    vt::PreferenceStore* prefs = vt::Platform::Current().prefs;
    if (!prefs) throw std::runtime_error("no preference store");
    return *prefs;
}

vt::Node& Content(vt::Node& screen) {
    return screen.Require("Panel/scrollable/content");
}

// The owned items of the room's front layer, topmost first.
std::vector<std::string> OrderInRoom(const vt::Node& items) {
    std::vector<std::string> names;
    // Counts down because the last child is drawn on top: children rug, lamp, vase give vase,
    // lamp, rug. With no children the loop is never entered.
    for (std::size_t i = items.ChildCount(); i-- > 0;) {
        const vt::Node* child = items.Child(i);
        if (!child->IsDestroyed() && ScriptRoom::IsItemOwned(child->Name())) names.push_back(child->Name());
    }
    return names;
}

std::vector<vt::Node*> Rows(vt::Node& content) {
    std::vector<vt::Node*> rows;
    // Destroyed rows can still be among the children, for instance right after a refresh. The
    // returned list is a snapshot, so callers may reorder the children while going through it.
    for (std::size_t i = 0; i < content.ChildCount(); ++i)
        if (!content.Child(i)->IsDestroyed()) rows.push_back(content.Child(i));
    return rows;
}

}  // namespace

float SortItemsLayer::ContentHeight(std::size_t rows) {
    // Up to 15 rows the minimum applies, since 15 * 70 + 25 is 1075; 16 rows need 1145.
    return std::max(static_cast<float>(rows) * kRowStep - kFirstRowY, kMinContentHeight);
}

std::optional<std::vector<std::string>> SortItemsLayer::StoredOrder() {
    vt::PreferenceStore& prefs = Prefs();
    if (!prefs.HasKey(SORTITEMDATAKEY)) return std::nullopt;
    auto parsed = FromJson<SortItemsData>(prefs.GetString(SORTITEMDATAKEY));
    if (!parsed) {
        // Unreadable text keeps the room as it is; it is replaced only by the next order the user makes.
        vt::log::Warn("Sort item data unreadable, the current order stays: " + parsed.error);
        return std::nullopt;
    }
    return std::move(parsed.value->sortOrderList);
}

void SortItemsLayer::RefreshSortOrderList() {
    vt::Guarded("Refresh Sort Order List", [&] {
        vt::Node& screen = GetNode();
        vt::Node& scroll = screen.Require("Panel/scrollable");
        vt::Node& content = Content(screen);
        const vt::Node& rowTemplate = screen.Require("RowTemplate");
        for (vt::Node* row : Rows(content)) row->Destroy();

        vt::PreferenceStore& prefs = Prefs();
        std::vector<std::string> order;
        // StoredOrder returns none both for an absent key and for unreadable text, so the key is
        // tested separately: only an absent one is written here.
        if (prefs.HasKey(SORTITEMDATAKEY)) {
            auto stored = StoredOrder();
            order = stored ? std::move(*stored) : OrderInRoom(Session().Find("DraggableItems"));
        } else {
            order = OrderInRoom(Session().Find("DraggableItems"));
            std::string text = ToJson(SortItemsData{order});
            prefs.SetString(SORTITEMDATAKEY, text);
            prefs.Flush();
            vt::log::Info("First time saving sort item layer data (first is highest): " + text);
        }

        const Catalogue& catalogue = ShopManagerScript::StoreCatalogue();
        for (std::size_t i = 0; i < order.size(); ++i) {
            std::unique_ptr<vt::Node> copy = rowTemplate.Clone();
            // The name carries the data: UpdateSortOrderList reads the order back from the row
            // names.
            copy->SetName(order[i]);
            copy->SetActive(true);
            vt::Node& row = content.AddChild(std::move(copy));
            // Row 0 lies at -25, row 1 at -95 and row 2 at -165.
            row.SetLocalPosition(0, kFirstRowY - kRowStep * static_cast<float>(i));
            vt::SetNodeText(row.Require("name"), order[i]);
            // An item the catalogue lacks still gets its row, only without its picture set, and so
            // keeps its place in the order.
            if (vt::Node* picture = row.Find("Picture"))
                if (const CatalogueItem* item = catalogue.Find(order[i]))
                    store::ShowItemPicture(*picture, *item);
        }
        if (vt::Node* empty = screen.Find("Panel/Empty")) empty->SetActive(order.empty());
        content.SetSize(kContentWidth, ContentHeight(order.size()));
        if (auto* view = scroll.GetComponent<vt::ScrollView>()) view->SetVerticalNormalizedPosition(1);
    });
}

void SortItemsLayer::PlaceRows(vt::Node& content) {
    std::vector<vt::Node*> rows = Rows(content);
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i]->SetLocalPosition(0, kFirstRowY - kRowStep * static_cast<float>(i));
}

void SortItemsLayer::UpdateSortOrderList() {
    vt::Guarded("Update Sort Order List", [&] {
        vt::Node& content = Content(Session().Find("SortItemsUI"));
        std::vector<vt::Node*> rows = Rows(content);
        // A larger y is higher up. Of rows at -25, -95 and -165, the last one dropped at -50
        // becomes second. On equal heights the stable sort keeps sibling order, where the held row
        // is last, so it goes below.
        std::stable_sort(rows.begin(), rows.end(), [](const vt::Node* a, const vt::Node* b) {
            return a->LocalPosition().y > b->LocalPosition().y;
        });
        SortItemsData data;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            data.sortOrderList.push_back(rows[i]->Name());
            // Brings the child order back in line with the heights; PlaceRows depends on it, as it
            // numbers the rows by child order.
            rows[i]->SetSiblingIndex(static_cast<int>(i));
        }
        std::string text = ToJson(data);
        vt::PreferenceStore& prefs = Prefs();
        prefs.SetString(SORTITEMDATAKEY, text);
        prefs.Flush();
        vt::log::Info("Updating sort item layer data (first is highest): " + text);
        PlaceRows(content);
    });
    // Reads the list from the store again, so it has to come after the new order is written.
    UpdateOwnedItemsOrder();
}

void SortItemsLayer::UpdateOwnedItemsOrder() {
    vt::Guarded("Sort order", [&] {
        if (!Prefs().HasKey(SORTITEMDATAKEY)) return;
        auto order = StoredOrder();
        if (!order) return;
        vt::log::Info("Sort item data (first is toppest): " + Prefs().GetString(SORTITEMDATAKEY));
        vt::Node& items = Session().Find("DraggableItems");
        int index = 0;
        // Stored vase, lamp, rug gives rug index 0, lamp 1 and vase 2. Children not in the list
        // are pushed behind these indexes and so are drawn above them.
        for (auto it = order->rbegin(); it != order->rend(); ++it) {
            // A listed item without an object (gone from the catalogue) is passed over, not the rest.
            vt::Node* item = items.FindChild(*it);
            if (!item) {
                vt::log::Error("Sort order catched: object not found: " + *it + " under " + items.Path());
                continue;
            }
            // Counts only the items found, so a missing one leaves no gap.
            item->SetSiblingIndex(index++);
        }
    });
}

// ---- the row handle

void SortItemDraggable::OnPointerDown(const vt::PointerEvent& e) {
    held_ = true;
    // Until the first drag event Update does nothing, so merely pressing a handle near the edge
    // does not scroll the list.
    moved_ = false;
    pointer_ = e.position;
    // The held row is drawn over the others, a little lifted, while it moves.
    if (vt::Node* row = GetNode().Parent()) {
        // Changes the child order but not the row's height, from which the order is read on
        // release.
        row->SetAsLastSibling();
        row->SetLocalScale({kHeldScale, kHeldScale, 1});
    }
}

void SortItemDraggable::FollowPointer() {
    vt::Node* row = GetNode().Parent();
    if (!row) return;
    // Only the height is wanted from the screen position; the local x is put back to 0 below.
    row->SetScreenPosition({0, pointer_.y});
    vt::Vec3 p = row->LocalPosition();
    row->SetLocalPosition({0, p.y, p.z});
}

void SortItemDraggable::OnDrag(const vt::PointerEvent& e) {
    moved_ = true;
    pointer_ = e.position;
    FollowPointer();
}

void SortItemDraggable::Update(float dt) {
    if (!held_ || !moved_) return;
    // Expects the handle directly under its row, the row under the content and the content under
    // the scroll view; if a link is missing, nothing scrolls.
    vt::Node* row = GetNode().Parent();
    vt::Node* content = row ? row->Parent() : nullptr;
    vt::Node* view = content ? content->Parent() : nullptr;
    auto* scroll = view ? view->GetComponent<vt::ScrollView>() : nullptr;
    // The content moved under the finger: the row stays with it.
    if (scroll && scroll->ScrollNearEdge(pointer_, dt, kEdge, kScrollSpeed)) FollowPointer();
}

void SortItemDraggable::OnPointerUp(const vt::PointerEvent&) {
    held_ = false;
    if (vt::Node* row = GetNode().Parent()) row->SetLocalScale(1);
    // Needed even when the row was not moved, because the press made it the last sibling.
    SortItemsLayer::UpdateSortOrderList();
}

}  // namespace vantorel
