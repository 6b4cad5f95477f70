#pragma once
// What the study tools' screens share: the saved state, their controls by path, the index a row's name
// stands for, and ending a typed entry before the rows that hold it are rebuilt.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/state/State.h"
#include "platform/engine/Node.h"

namespace vt {
class Text;
class InputField;
class ScrollView;
}  // namespace vt

namespace vantorel::tools {

// The saved state of the running app; throws when none is loaded.
State& St();

// The component at `path` under `root`; throws, naming the path, when it is missing or of another kind.
vt::Text& TextAt(vt::Node& root, std::string_view path);
vt::InputField& FieldAt(vt::Node& root, std::string_view path);
vt::ScrollView& ScrollAt(vt::Node& root, std::string_view path);

// A row is named with its index as plain decimal text; -1 for any other name.
int RowIndex(std::string_view name);
// True when `index` names an entry of a list of `size`.
inline bool Holds(std::size_t size, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

// Ends the typing in a field under `root`, so that its end-edit handler keeps what was typed before the
// field is rebuilt or hidden (a hidden field would drop it silently).
void EndEditingWithin(const vt::Node& root);

// The live copies of rows made from templates: the destroyed ones wait for the end of the frame.
bool IsLive(const vt::Node& node);

// Brings the rows of a list to `count`, named "0", "1", ... in their order under `container`: the rows
// of the last build are kept and shown anew, the surplus is destroyed and missing rows are copied from
// `prefab` (named before they are added, so that their behaviours read their index when they wake).
// `show(row, i)` then lays out and fills row i. Rebuilding a long list thereby costs what changed, not
// a thousand new objects. `rows` holds the rows of the last build and is given the new ones.
void RebuildRows(vt::Node& container, const vt::Node& prefab, std::vector<vt::NodeRef>& rows,
                 std::size_t count, const std::function<void(vt::Node& row, std::size_t i)>& show);

}  // namespace vantorel::tools
