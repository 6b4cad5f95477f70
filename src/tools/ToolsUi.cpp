/*
 * Gives the tool screens checked access to the saved state and to controls by path, and reuses
 * list rows between rebuilds. The lookups throw when something is absent or of the wrong kind, so
 * callers need a guard around them. RebuildRows names rows "0", "1" and so on, and RowIndex turns
 * such a name back into the index of the item shown.
 */
#include "tools/ToolsUi.h"

#include <charconv>
#include <stdexcept>
#include <unordered_set>

#include "core/AppSession.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/InputField.h"
#include "platform/engine/ScrollView.h"

namespace vantorel::tools {
namespace {

template <class C>
C& ComponentAt(vt::Node& root, std::string_view path, const char* kind) {
    auto* c = root.Require(path).GetComponent<C>();
    if (!c) throw std::runtime_error(std::string(path) + " is not " + kind);
    return *c;
}

}  // namespace

State& St() {
    if (!Session().state) throw std::runtime_error("the saved state is not loaded");
    return *Session().state;
}

vt::Text& TextAt(vt::Node& root, std::string_view path) {
    return ComponentAt<vt::Text>(root, path, "a text");
}
vt::InputField& FieldAt(vt::Node& root, std::string_view path) {
    return ComponentAt<vt::InputField>(root, path, "an input field");
}
vt::ScrollView& ScrollAt(vt::Node& root, std::string_view path) {
    return ComponentAt<vt::ScrollView>(root, path, "a scroll view");
}

// The whole name has to be a number: "12" gives 12, while "12a", "-3", an empty name or a number
// too large for int gives -1.
int RowIndex(std::string_view name) {
    int index = -1;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    if (error != std::errc{} || end != name.data() + name.size() || index < 0) return -1;
    return index;
}

void EndEditingWithin(const vt::Node& root) {
    vt::InputField* field = vt::InputField::Focused();
    if (!field || !field->HasNode()) return;
    for (const vt::Node* n = &field->GetNode(); n; n = n->Parent())
        if (n == &root) {
            // Returns at once, since the field's end-edit handler may rebuild the nodes being
            // walked.
            field->EndEdit();
            return;
        }
}

bool IsLive(const vt::Node& node) {
    return !node.IsDestroyed() && node.ActiveSelf();
}

void RebuildRows(vt::Node& container, const vt::Node& prefab, std::vector<vt::NodeRef>& rows,
                 std::size_t count, const std::function<void(vt::Node& row, std::size_t i)>& show) {
    // Only children listed in `rows` are reused or destroyed; others under the container are left
    // alone.
    std::unordered_set<const vt::Node*> last;
    for (const vt::NodeRef& ref : rows)
        if (const vt::Node* row = ref.Get()) last.insert(row);
    // Kept rows are taken in their order under the container, so that names follow the drawing order.
    std::vector<vt::Node*> kept;
    kept.reserve(count);
    for (std::size_t c = 0; c < container.ChildCount(); ++c) {
        vt::Node* row = container.Child(c);
        if (row->IsDestroyed() || !last.count(row)) continue;
        // Five old rows and a count of 3 keep the first three and destroy two; two old rows keep
        // both and get one clone.
        if (kept.size() < count) {
            kept.push_back(row);
        } else {
            row->Destroy();
        }
    }
    rows.clear();
    rows.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        vt::Node* row = i < kept.size() ? kept[i] : nullptr;
        if (row) {
            row->SetName(std::to_string(i));
        } else {
            std::unique_ptr<vt::Node> copy = prefab.Clone();
            copy->SetName(std::to_string(i));
            // A clone of an inactive template would otherwise stay hidden.
            copy->SetActive(true);
            row = &container.AddChild(std::move(copy));
        }
        rows.emplace_back(row);
        show(*row, i);
    }
}

}  // namespace vantorel::tools
