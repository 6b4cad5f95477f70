#pragma once
// The layer screen `SortItemsUI`: the owned room items as rows, topmost first. Dragging a row by its
// handle and letting go stores the new order under "sortItemsData" and applies it to `DraggableItems`.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"

namespace vantorel {

class SortItemsLayer : public vt::Cloneable<SortItemsLayer> {
  public:
    static constexpr const char* SORTITEMDATAKEY = "sortItemsData";
    static constexpr float kFirstRowY = -25;
    static constexpr float kRowStep = 70;
    static constexpr float kContentWidth = 750;
    static constexpr float kMinContentHeight = 1076.395f;

    std::string_view TypeName() const override { return "SortItemsLayer"; }
    // Every showing of the screen lists the rows afresh.
    void OnEnable() override { RefreshSortOrderList(); }

    void RefreshSortOrderList();
    // Reads the rows' order from their heights, stores it and applies it to the room.
    static void UpdateSortOrderList();
    // Gives the listed items of `DraggableItems` their stored places, bottommost first.
    static void UpdateOwnedItemsOrder();

    // The stored order, topmost first; none when the key is absent or its text is not an order.
    static std::optional<std::vector<std::string>> StoredOrder();
    static float ContentHeight(std::size_t rows);

  private:
    static void PlaceRows(vt::Node& content);
};

// On a row's drag handle: moves its row up and down with the pointer; letting go saves the order.
// Held near the top or bottom of the list, the list scrolls so that far rows can be reached.
class SortItemDraggable : public vt::Cloneable<SortItemDraggable> {
  public:
    static constexpr float kHeldScale = 1.03f;
    static constexpr float kEdge = 70;          // canvas units from the list's edge where scrolling starts
    static constexpr float kScrollSpeed = 700;  // canvas units a second

    std::string_view TypeName() const override { return "SortItemDraggable"; }
    unsigned PointerEventsTaken() const override {
        return vt::kPointerDown | vt::kPointerUp | vt::kPointerDrag;
    }
    void OnPointerDown(const vt::PointerEvent& e) override;
    void OnDrag(const vt::PointerEvent& e) override;
    void OnPointerUp(const vt::PointerEvent& e) override;
    void Update(float dt) override;

  private:
    void FollowPointer();
    bool held_ = false;
    bool moved_ = false;
    vt::Vec2 pointer_;
};

}  // namespace vantorel
