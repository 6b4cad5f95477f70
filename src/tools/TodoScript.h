#pragma once
// The to-do list screen `Todo UI`: one row per task of the saved list, top first. Tasks are added and
// edited through the one input field, ticked, deleted and dragged into a new order by the handle of
// their row; after a drag or a tick the list is read back from the rows as they stand on screen, saved,
// and the rows are rebuilt from the saved list.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/state/State.h"
#include "platform/engine/Component.h"
#include "platform/engine/KeyboardNavigator.h"
#include "platform/engine/Node.h"

namespace vantorel {

class ControlBinder;

class TodoScript final : public vt::Component {
  public:
    static constexpr const char* kRowTag = "todoListItem";
    static constexpr float intervalPosY = 88.3f;
    static constexpr float kContentWidth = 645;
    // A done task is greyed: it no longer asks to be read.
    static constexpr float kCheckedTextAlpha = 90.f / 255.f;

    std::string_view TypeName() const override { return "TodoScript"; }
    // Screen creation: binds the controls and builds the rows once.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { keyboard_.Clear(); }
    void Update(float dt) override;

    // The controller on `Todo UI` of the running app, or null.
    static TodoScript* Instance();

    vt::NodeRef todoListItemPrefab;
    vt::NodeRef scrollableContent;  // `scrollable/content`, which receives the rows
    float startingPosYDefault = -45.7f;
    float startingPosY = -45.7f;
    bool editMode = false;
    std::int32_t lastEditIndex = 0;

    void UpdateTodoListUI();
    // Focuses the input field; in edit mode it also shows `prefillText` there.
    void AddTaskButton(const std::string& prefillText);
    // The end of editing in `AddTaskInputField`: replaces the edited task, or adds a new one.
    void EditFinished(const std::string& input);
    void EditListItem(const std::string& index, const std::string& prefillText);
    void DeleteListItem(const std::string& index);
    // Takes the rows' order and ticks into the saved list when rows are given, then saves.
    static void SaveTodoList(const std::vector<vt::Node*>* orderedList);
    void HomeButton();

    // Reads the list back from the rows sorted by their height on screen, saves it and rebuilds the rows.
    bool FormatPositions();
    // The rows on screen, in the content's child order.
    std::vector<vt::Node*> Rows() const;
    // The row `step` places up (-1) or down (+1) from where it is, as a drag there would leave it.
    void MoveRow(vt::Node& row, int step);
    // A row was being dragged when the screen went away: it goes back to its place when the screen returns.
    void DragInterrupted() { dragInterrupted_ = true; }

    vt::KeyboardNavigator& Keyboard() { return keyboard_; }

  private:
    void BindControls(ControlBinder& bind);
    void ShowRow(vt::Node& row, const TodoListItemData& item, std::size_t index) const;
    // The row being edited stands out, so that it is clear which task the field replaces.
    void MarkEditedRow();
    // Leaves edit mode without touching any task, and empties the field.
    void CancelEdit();
    vt::Node& Content() const;

    vt::KeyboardNavigator keyboard_;
    bool cancellingEdit_ = false;
    bool dragInterrupted_ = false;
    std::int32_t markedRow_ = -1;
};

}  // namespace vantorel
