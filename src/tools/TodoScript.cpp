/*
 * Keeps the saved to-do list and its rows on screen in step, in two directions. Adding, editing
 * and deleting change the saved items and then rebuild the rows; drags, ticks and keyboard moves
 * change the rows first, and FormatPositions reads them back into the list before rebuilding. A
 * row's name is its index in the list, so the rows have to be rebuilt after a change of order or
 * count before names are used again. editMode and lastEditIndex say which task the input field
 * replaces, and are adjusted when tasks are deleted or reordered.
 */
#include "tools/TodoScript.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/AppSession.h"
#include "core/ControlBinder.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Guarded.h"
#include "platform/engine/InputField.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "tools/TodoListItemSmartDraggable.h"
#include "tools/ToolsUi.h"

namespace vantorel {
namespace {

using tools::St;

constexpr const char* kContent = "scrollable/content";
constexpr const char* kField = "AddTaskInputField";
constexpr const char* kPrefab = "Prefabs/todoListItemPrefab";
constexpr const char* kSaveMessage = "Saving todo list data";
const vt::Color kRowColor = vt::Color::Rgb8(255, 253, 248);
const vt::Color kEditedRowColor = vt::Color::Rgb8(252, 225, 228);

}  // namespace

TodoScript* TodoScript::Instance() {
    vt::Node* ui = Session().FindUI();
    vt::Node* screen = ui ? ui->Find("Todo UI") : nullptr;
    return screen ? screen->GetComponent<TodoScript>() : nullptr;
}

void TodoScript::Awake() {
    ControlBinder bind(GetNode());
    BindControls(bind);
    bind.Report("Todo Bind Controls");
    keyboard_.Attach(GetNode(), GetNode().Find("FocusRing"));
    // Climbs from the focused control to the row that holds it, a tagged node directly under the
    // content. A control outside the rows moves nothing.
    keyboard_.onMove = [this](vt::Node& control, int step) {
        for (vt::Node* n = &control; n; n = n->Parent())
            if (n->Tag() == kRowTag && n->Parent() == scrollableContent.Get()) return MoveRow(*n, step);
    };
    UpdateTodoListUI();
}

void TodoScript::BindControls(ControlBinder& bind) {
    bind.Click("HomeButton", [this] { HomeButton(); });
    // The add button always adds: a task being edited is left as it was.
    bind.Click("AddTaskButton", [this] {
        CancelEdit();
        AddTaskButton("");
    });
    bind.EndEdit(kField, [this](const std::string& input) { EditFinished(input); });
    bind.Each([&] {
        vt::Node& screen = bind.Root();
        scrollableContent = &screen.Require(kContent);
        vt::Node& prefab = screen.Require(kPrefab);
        todoListItemPrefab = &prefab;
        // Every row is made from the template: what a row needs must be there once.
        for (const char* part : {"Text", "Checkbox/Checked", "Checkbox/Unchecked"}) prefab.Require(part);
        for (const char* button : {"Checkbox", "Text", "EditListItem", "DeleteListItem"})
            if (!prefab.Require(button).GetComponent<vt::Button>())
                throw std::runtime_error(std::string(kPrefab) + "/" + button + " is not a button");
        if (!prefab.GetComponentInChildren<TodoListItemSmartDraggable>())
            throw std::runtime_error(std::string(kPrefab) + " has no drag handle");
    });
}

void TodoScript::OnEnable() {
    // The rows still stand where the interrupted drag left them. Nothing was saved then, so
    // rebuilding puts them back in their former order.
    if (!dragInterrupted_) return;
    dragInterrupted_ = false;
    UpdateTodoListUI();
}

void TodoScript::Update(float) {
    if (vt::World* world = GetWorld()) keyboard_.Update(world->GetInput());
    MarkEditedRow();
}

void TodoScript::MarkEditedRow() {
    // -1 stands for no edited row. Comparing with markedRow_ lets the call made every frame return
    // without walking the rows.
    const std::int32_t edited = editMode ? lastEditIndex : -1;
    if (edited == markedRow_) return;
    markedRow_ = edited;
    for (vt::Node* row : Rows())
        if (vt::Node* card = row->FindChild("Card"))
            if (auto* look = card->GetComponent<vt::Image>())
                look->color = tools::RowIndex(row->Name()) == edited ? kEditedRowColor : kRowColor;
}

vt::Node& TodoScript::Content() const {
    vt::Node* content = scrollableContent.Get();
    if (!content) throw std::runtime_error("object not found: Todo UI/" + std::string(kContent));
    return *content;
}

std::vector<vt::Node*> TodoScript::Rows() const {
    std::vector<vt::Node*> rows;
    vt::Node* content = scrollableContent.Get();
    if (!content) return rows;
    for (std::size_t i = 0; i < content->ChildCount(); ++i) {
        vt::Node* child = content->Child(i);
        // Rows already destroyed may still be among the children; reading them back would bring
        // deleted tasks into the list.
        if (tools::IsLive(*child) && child->Tag() == kRowTag) rows.push_back(child);
    }
    return rows;
}

// ---- building the rows

void TodoScript::ShowRow(vt::Node& row, const TodoListItemData& item, std::size_t index) const {
    // The card is optional and only loses its colour when absent; the text and both checkbox marks
    // are required and throw.
    if (vt::Node* card = row.FindChild("Card"))
        if (auto* look = card->GetComponent<vt::Image>())
            look->color =
                editMode && static_cast<std::size_t>(lastEditIndex) == index ? kEditedRowColor : kRowColor;
    vt::Text& text = tools::TextAt(row, "Text");
    text.text = item.text;
    text.color = {0, 0, 0, item.checkbox ? kCheckedTextAlpha : 1.f};
    row.Require("Checkbox/Unchecked").SetActive(!item.checkbox);
    row.Require("Checkbox/Checked").SetActive(item.checkbox);
}

void TodoScript::UpdateTodoListUI() {
    vt::Guarded("Update Todo List UI", [&] {
        vt::Node& content = Content();
        const vt::Node* prefab = todoListItemPrefab.Get();
        if (!prefab) throw std::runtime_error("object not found: Todo UI/" + std::string(kPrefab));
        // The rows on screen are shown anew; anything else under the content goes.
        std::vector<vt::NodeRef> rows;
        for (std::size_t i = 0; i < content.ChildCount(); ++i) {
            vt::Node* child = content.Child(i);
            if (child->IsDestroyed()) continue;
            if (child->Tag() == kRowTag) {
                rows.emplace_back(child);
            } else {
                child->Destroy();
            }
        }
        const std::vector<TodoListItemData>& items = St().todoListItems;
        startingPosY = startingPosYDefault;
        tools::RebuildRows(content, *prefab, rows, items.size(), [&](vt::Node& row, std::size_t i) {
            row.SetTag(kRowTag);
            // With the default start of -45.7, row 0 is at -45.7, row 1 at -134.0 and row 2 at
            // -222.3.
            row.SetLocalPosition({0, startingPosY, 0});
            // A reused row may still have the enlarged scale of a drag, which OnPointerUp does not
            // reset.
            row.SetLocalScale(1);
            startingPosY -= intervalPosY;
            ShowRow(row, items[i], i);
        });
        // ShowRow has just coloured the rows, so the edited one is recorded as marked and
        // MarkEditedRow need not paint it again.
        markedRow_ = editMode ? lastEditIndex : -1;
        // Three tasks give a height of 264.9, an empty list 0.
        content.SetSize(kContentWidth, intervalPosY * static_cast<float>(items.size()));
        // Has to follow SetSize: with fewer rows the old scroll position may lie beyond the end of
        // the content.
        if (auto* scroll = GetNode().Require("scrollable").GetComponent<vt::ScrollView>()) scroll->Clamp();
        if (vt::Node* empty = GetNode().Find("EmptyHint")) empty->SetActive(items.empty());
    });
}

// ---- adding and editing

void TodoScript::AddTaskButton(const std::string& prefillText) {
    vt::Guarded("Add Task Button", [&] {
        vt::InputField& field = tools::FieldAt(GetNode(), kField);
        if (editMode) field.SetText(prefillText);
        field.Focus();
    });
}

void TodoScript::EditListItem(const std::string& index, const std::string& prefillText) {
    editMode = true;
    lastEditIndex = tools::RowIndex(index);
    AddTaskButton(prefillText);
}

void TodoScript::CancelEdit() {
    editMode = false;
    vt::Guarded("Cancel Edit", [&] {
        vt::InputField& field = tools::FieldAt(GetNode(), kField);
        // Ending the edit can call EditFinished. With editMode already false, it would add the
        // abandoned text as a new task, so this flag makes it return at once.
        cancellingEdit_ = true;
        field.EndEdit();
        cancellingEdit_ = false;
        field.SetTextWithoutNotify("");
    });
    // Repeated outside the guard in case EndEdit throws; left set, the flag would make
    // EditFinished ignore all later input.
    cancellingEdit_ = false;
}

void TodoScript::EditFinished(const std::string& typed) {
    if (cancellingEdit_) return;
    const std::string input = typed;  // `typed` may be the field's own text, which is emptied below
    const bool wasEditing = editMode;
    vt::Guarded("Edit Finished", [&] {
        std::vector<TodoListItemData>& items = St().todoListItems;
        if (editMode && !tools::Holds(items.size(), lastEditIndex)) {
            // The task is gone: nothing to replace, nothing to save.
            vt::log::Info("Edit Finished: no task at index " + std::to_string(lastEditIndex));
            editMode = false;
            tools::FieldAt(GetNode(), kField).SetTextWithoutNotify("");
            return;
        }
        // Empty input changes no task: an edited one keeps its old text and no blank one is added.
        // The save and rebuild below still run.
        if (editMode && !input.empty()) {
            items[static_cast<std::size_t>(lastEditIndex)].text = input;
        } else if (!editMode && !input.empty()) {
            items.push_back({.checkbox = false, .text = input});
        }
        SaveTodoList(nullptr);
        UpdateTodoListUI();
        tools::FieldAt(GetNode(), kField).SetTextWithoutNotify("");
        // New tasks go to the end of the list, so only add mode moves the scroll position; an edit
        // leaves the list where it was.
        if (!wasEditing) tools::ScrollAt(GetNode(), "scrollable").SetVerticalNormalizedPosition(0);
    });
    // Stands outside the guard so that edit mode ends even after a failure. The rebuild above ran
    // with editMode still set and coloured the row as edited, so MarkEditedRow now takes that
    // colour off.
    editMode = false;
    MarkEditedRow();
}

// ---- deleting, saving, reordering

void TodoScript::DeleteListItem(const std::string& index) {
    vt::Guarded("Delete List Item", [&] {
        std::vector<TodoListItemData>& items = St().todoListItems;
        const int i = tools::RowIndex(index);
        if (!tools::Holds(items.size(), i)) {
            vt::log::Info("Delete List Item: no task at index " + index);
            return;
        }
        // The task being edited keeps its edit: it moves up with the rows below the deleted one.
        if (editMode && i == lastEditIndex) {
            // The edit has to end before the erase: once task 2 is gone, the former task 3 has
            // index 2 and would receive the typed text.
            CancelEdit();
        } else if (editMode && i < lastEditIndex) {
            // Editing task 4 while task 1 is deleted continues as an edit of task 3.
            --lastEditIndex;
        }
        items.erase(items.begin() + i);
        SaveTodoList(nullptr);
        UpdateTodoListUI();
    });
}

void TodoScript::SaveTodoList(const std::vector<vt::Node*>* orderedList) {
    vt::Guarded("Save Todo List", [&] {
        State& state = St();
        if (orderedList) {
            // Read every row before the list changes, so that a row that cannot be read loses nothing.
            std::vector<TodoListItemData> read;
            read.reserve(orderedList->size());
            for (vt::Node* row : *orderedList)
                read.push_back({.checkbox = row->Require("Checkbox/Checked").ActiveSelf(),
                                .text = tools::TextAt(*row, "Text").text});
            // Order, ticks and texts are all replaced by what the rows show, so a task without a
            // live row would be dropped.
            state.todoListItems = std::move(read);
        }
        Session().Save(kSaveMessage);
    });
}

bool TodoScript::FormatPositions() {
    bool ok = vt::Guarded("Format Positions", [&] {
        // Highest on screen first; each row's height is worked out once, not at every comparison.
        std::vector<std::pair<float, vt::Node*>> byHeight;
        for (vt::Node* row : Rows()) byHeight.emplace_back(row->ScreenPosition().y, row);
        // With rows at heights 300, 200 and 100, dragging the first to 150 gives the order 1, 0,
        // 2. The stable sort keeps rows of equal height in child order.
        std::stable_sort(byHeight.begin(), byHeight.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<vt::Node*> rows;
        rows.reserve(byHeight.size());
        for (const auto& [y, row] : byHeight) rows.push_back(row);
        // The task being edited is found again at its new place.
        if (editMode)
            for (std::size_t k = 0; k < rows.size(); ++k)
                if (tools::RowIndex(rows[k]->Name()) == lastEditIndex) {
                    // Names still hold the old indices here. In the drag above, an edit of task 0
                    // becomes an edit of task 1.
                    lastEditIndex = static_cast<std::int32_t>(k);
                    break;
                }
        SaveTodoList(&rows);
    });
    // Runs even after a failure, so that the rows return to the saved order. Row pointers taken
    // earlier must not be used after this, since the rebuild may destroy or reassign rows.
    UpdateTodoListUI();
    return ok;
}

void TodoScript::MoveRow(vt::Node& row, int step) {
    std::vector<vt::Node*> rows = Rows();
    const int from = tools::RowIndex(row.Name());
    const int to = from + step;
    if (!tools::Holds(rows.size(), from) || !tools::Holds(rows.size(), to)) return;
    // The path of the focused control inside the row, to focus it again at the row's new place.
    std::string inside;
    if (vt::Node* focused = keyboard_.Focused()) {
        // The closing slash keeps the path of row 1 from matching controls in row 10.
        std::string path = keyboard_.PathOf(*focused), rowPath = keyboard_.PathOf(row) + "/";
        if (path.rfind(rowPath, 0) == 0) inside = path.substr(rowPath.size());
    }
    const std::string contentPath = keyboard_.PathOf(Content());
    // Just past its neighbour, as if dropped there.
    const float neighbourY = startingPosYDefault - intervalPosY * static_cast<float>(to);
    // One unit beyond the neighbour decides the sort. Moving row 2 up aims at row 1 at -134.0 and
    // lands at -133.0, just above it; moving row 0 down lands at -135.0, just below.
    row.SetLocalPosition({0, neighbourY - static_cast<float>(step), 0});
    FormatPositions();
    // Rows are reused in child order, not by task, so the moved task is found by its new index and
    // not through its old node.
    keyboard_.Focus(contentPath + "/" + std::to_string(to) + (inside.empty() ? "" : "/" + inside));
}

void TodoScript::HomeButton() {
    vt::Guarded("Home Button", [&] {
        tools::EndEditingWithin(GetNode());  // what was typed is kept, not dropped with the hidden field
        GetNode().SetActive(false);
    });
}

}  // namespace vantorel
