#pragma once
// On the drag handle of each to-do row: pressing it lifts the row above the others, the row follows the
// pointer up and down, and letting go drops it among the others and saves the new order. Held near the
// top or bottom of the list, the list scrolls so that far places can be reached. The row's buttons call
// the handle's operations.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"

namespace vantorel {

class TodoScript;

class TodoListItemSmartDraggable final : public vt::Cloneable<TodoListItemSmartDraggable> {
  public:
    static constexpr float kHeldScale = 1.03f;
    static constexpr float kEdge = 70;          // canvas units from the list's edge where scrolling starts
    static constexpr float kScrollSpeed = 700;  // canvas units a second

    std::string_view TypeName() const override { return "TodoListItemSmartDraggable"; }
    unsigned PointerEventsTaken() const override {
        return vt::kPointerDown | vt::kPointerUp | vt::kPointerDrag;
    }
    // Finds the screen's scroll view and wires the row's buttons to this handle.
    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(const vt::PointerEvent& e) override;
    void OnDrag(const vt::PointerEvent& e) override { pointer_ = e.position; }
    void OnPointerUp(const vt::PointerEvent& e) override;
    void Update(float dt) override;

    bool dragging = false;
    vt::NodeRef scroll;  // the screen's `scrollable`

    void FormatPositions();
    void ToggleCheckBox();
    void DeleteListItem();
    void EditListItem();

  private:
    vt::Node* Row() const { return HasNode() ? GetNode().Parent() : nullptr; }
    TodoScript* Controller() const;
    void FollowPointer();
    vt::Vec2 pointer_;
};

}  // namespace vantorel
