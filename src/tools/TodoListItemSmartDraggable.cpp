#include "tools/TodoListItemSmartDraggable.h"

#include "bunny/HappyMeter.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/ScrollView.h"
#include "tools/TodoScript.h"
#include "tools/ToolsUi.h"

namespace vantorel {

// Each handler below may rebuild the list, which destroys this row and this handle: everything they need
// is read first, and nothing of the row is touched once the controller has been called.

TodoScript* TodoListItemSmartDraggable::Controller() const {
    return HasNode() ? GetNode().GetComponentInParent<TodoScript>() : nullptr;
}

void TodoListItemSmartDraggable::Awake() {
    vt::Guarded("Todo List Item Awake", [&] {
        vt::Node* row = Row();
        if (!row) return;
        // Takes the nearest scroll view above the row. If there is none, `scroll` stays empty and
        // dragging works without edge scrolling.
        for (vt::Node* n = row->Parent(); n; n = n->Parent())
            if (n->GetComponent<vt::ScrollView>()) {
                scroll = n;
                break;
            }
        auto wire = [row](const char* path, auto action) {
            auto* button = row->Require(path).GetComponent<vt::Button>();
            if (!button) throw std::runtime_error(std::string(path) + " is not a button");
            button->onClick.AddListener(action);
        };
        wire("Checkbox", [this] { ToggleCheckBox(); });
        wire("Text", [this] { EditListItem(); });
        wire("EditListItem", [this] { EditListItem(); });
        wire("DeleteListItem", [this] { DeleteListItem(); });
    });
}

// An interrupted drag saves nothing here. The controller only notes it, and its OnEnable rebuilds
// the rows in the saved order.
void TodoListItemSmartDraggable::OnDisable() {
    if (!dragging) return;
    dragging = false;
    if (vt::Node* row = Row()) row->SetLocalScale(1);
    if (TodoScript* todo = Controller()) todo->DragInterrupted();
}

void TodoListItemSmartDraggable::OnPointerDown(const vt::PointerEvent& e) {
    dragging = true;
    pointer_ = e.position;
    if (vt::Node* row = Row()) {
        row->SetAsLastSibling();  // drawn above the others while it moves
        row->SetLocalScale({kHeldScale, kHeldScale, 1});
    }
}

void TodoListItemSmartDraggable::FollowPointer() {
    vt::Node* row = Row();
    if (!row) return;
    // The height is set in screen coordinates, as the pointer's is; the x of 0 is replaced below.
    row->SetScreenPosition({0, pointer_.y});
    vt::Vec3 p = row->LocalPosition();
    row->SetLocalPosition({0, p.y, p.z});  // stays in the list's column
}

// Works every frame rather than on pointer events, so the list goes on scrolling while the pointer
// is held still near an edge.
void TodoListItemSmartDraggable::Update(float dt) {
    if (!dragging) return;
    FollowPointer();
    vt::Node* view = scroll.Get();
    auto* scrollView = view ? view->GetComponent<vt::ScrollView>() : nullptr;
    // The content moved under the finger: the row stays with it.
    if (scrollView && scrollView->ScrollNearEdge(pointer_, dt, kEdge, kScrollSpeed)) FollowPointer();
}

void TodoListItemSmartDraggable::OnPointerUp(const vt::PointerEvent&) {
    if (!dragging) return;
    // Cleared before the call, because the rebuild may destroy this handle.
    dragging = false;
    FormatPositions();
}

void TodoListItemSmartDraggable::FormatPositions() {
    if (TodoScript* todo = Controller()) todo->FormatPositions();
}

void TodoListItemSmartDraggable::ToggleCheckBox() {
    TodoScript* todo = Controller();
    vt::Node* row = Row();
    if (!todo || !row) return;
    bool wasChecked = false;
    // The marks are swapped first because FormatPositions takes the tick from whether "Checked" is
    // active: an unticked row gets Checked on and Unchecked off, and is read back as done.
    bool swapped = vt::Guarded("Toggle Check Box", [&] {
        vt::Node& checked = row->Require("Checkbox/Checked");
        vt::Node& unchecked = row->Require("Checkbox/Unchecked");
        wasChecked = checked.ActiveSelf();
        checked.SetActive(!wasChecked);
        unchecked.SetActive(wasChecked);
    });
    if (!swapped) return;
    bool saved = todo->FormatPositions();
    // Ticking counts for HappyMeter, unticking does not.
    if (saved && !wasChecked) HappyMeter::TodoListCheck();
}

void TodoListItemSmartDraggable::DeleteListItem() {
    TodoScript* todo = Controller();
    vt::Node* row = Row();
    if (!todo || !row) return;
    const std::string index = row->Name();
    todo->DeleteListItem(index);
}

void TodoListItemSmartDraggable::EditListItem() {
    TodoScript* todo = Controller();
    vt::Node* row = Row();
    if (!todo || !row) return;
    std::string index = row->Name(), text;
    vt::Guarded("Edit List Item", [&] { text = tools::TextAt(*row, "Text").text; });
    // Both edit fields are set before AddTaskButton, which fills in the text only in edit mode.
    todo->editMode = true;
    todo->lastEditIndex = tools::RowIndex(index);
    todo->AddTaskButton(text);
}

}  // namespace vantorel
