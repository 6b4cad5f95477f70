/*
 * Attaches callbacks to controls found by path and gathers failures instead of stopping at the
 * first. The public binders go through Bind, which does the lookup, the type check and the adding
 * of the listener inside Each, and Each turns an exception into an entry of failures_. Report
 * reads what has gathered so far, so it belongs after the last binding call.
 */
#include "core/ControlBinder.h"

#include <exception>
#include <stdexcept>

#include "platform/engine/Controls.h"
#include "platform/engine/InputField.h"
#include "platform/log/Log.h"

namespace vantorel {

template <class C, class F>
void ControlBinder::Bind(const std::string& path, const char* kind, F&& connect) {
    Each([&] {
        auto* control = root_.Require(path).GetComponent<C>();
        // The node is there but has no C; the throw lands in Each just below this frame, as one
        // from Require does.
        if (!control) throw std::runtime_error(path + " is not " + kind);
        connect(*control);
    });
}

void ControlBinder::Each(const std::function<void()>& bind) {
    try {
        bind();
    } catch (const std::exception& e) {
        // Only the text is kept. Something thrown that does not derive from std::exception passes
        // through to the caller.
        failures_.emplace_back(e.what());
    }
}

void ControlBinder::Click(const std::string& path, std::function<void()> action) {
    // Capturing by reference is enough, since connect runs before Bind returns.
    Bind<vt::Button>(path, "a button", [&](vt::Button& b) { b.onClick.AddListener(std::move(action)); });
}
void ControlBinder::Toggle(const std::string& path, std::function<void(bool)> action) {
    Bind<vt::Toggle>(path, "a toggle",
                     [&](vt::Toggle& t) { t.onValueChanged.AddListener(std::move(action)); });
}
void ControlBinder::Slider(const std::string& path, std::function<void(float)> action) {
    Bind<vt::Slider>(path, "a slider",
                     [&](vt::Slider& s) { s.onValueChanged.AddListener(std::move(action)); });
}
void ControlBinder::EndEdit(const std::string& path, std::function<void(const std::string&)> action) {
    Bind<vt::InputField>(path, "an input field",
                         [&](vt::InputField& f) { f.onEndEdit.AddListener(std::move(action)); });
}

bool ControlBinder::Report(const char* operation) const {
    if (failures_.empty()) return true;
    std::string line = std::string(operation) + " catched: " + std::to_string(failures_.size()) +
                       (failures_.size() == 1 ? " control" : " controls") + " could not be bound: ";
    // The separator goes before each entry but the first: "a; b; c".
    for (std::size_t i = 0; i < failures_.size(); ++i) line += (i ? "; " : "") + failures_[i];
    vt::log::Error(line);
    return false;
}

}  // namespace vantorel
