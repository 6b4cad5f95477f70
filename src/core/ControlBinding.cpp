/*
 * Attaches one callback to one control per call and lets a failure reach the caller. Each binder
 * asks Control for the component of its type and adds the listener to that component's event.
 * Nothing is gathered, so the first exception ends a caller's run of bindings unless the caller
 * catches it.
 */
#include "core/ControlBinding.h"

#include <stdexcept>

#include "platform/engine/Controls.h"
#include "platform/engine/InputField.h"

namespace vantorel {
namespace {
template <class C>
C& Control(vt::Node& ui, const std::string& path, const char* kind) {
    auto* c = ui.Require(path).GetComponent<C>();
    // The node exists here but has no C, so the message gives both the path and the kind expected.
    if (!c) throw std::runtime_error(path + " is not " + kind);
    return *c;
}
}  // namespace

void BindClick(vt::Node& ui, const std::string& path, std::function<void()> action) {
    Control<vt::Button>(ui, path, "a button").onClick.AddListener(std::move(action));
}
void BindToggle(vt::Node& ui, const std::string& path, std::function<void(bool)> action) {
    Control<vt::Toggle>(ui, path, "a toggle").onValueChanged.AddListener(std::move(action));
}
void BindSlider(vt::Node& ui, const std::string& path, std::function<void(float)> action) {
    Control<vt::Slider>(ui, path, "a slider").onValueChanged.AddListener(std::move(action));
}
void BindEndEdit(vt::Node& ui, const std::string& path, std::function<void(const std::string&)> action) {
    Control<vt::InputField>(ui, path, "an input field").onEndEdit.AddListener(std::move(action));
}

}  // namespace vantorel
