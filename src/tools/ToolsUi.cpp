#include "tools/ToolsUi.h"

#include <charconv>
#include <stdexcept>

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
            field->EndEdit();
            return;
        }
}

bool IsLive(const vt::Node& node) {
    return !node.IsDestroyed() && node.ActiveSelf();
}

}  // namespace vantorel::tools
