#pragma once
// Wiring controls to operations by the controls' names (docs/naming.md). Each control is bound on its own:
// a missing or mistyped one is noted and the rest are still bound, and Report names every one of them at
// once, so that a layout that lost controls is caught at start-up in full.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Node.h"

namespace vantorel {

class ControlBinder {
  public:
    // Paths are taken under `root`.
    explicit ControlBinder(vt::Node& root) : root_(root) {}

    void Click(const std::string& path, std::function<void()> action);
    void Toggle(const std::string& path, std::function<void(bool)> action);
    void Slider(const std::string& path, std::function<void(float)> action);
    void EndEdit(const std::string& path, std::function<void(const std::string&)> action);
    // Runs `bind` under the same guard, for bindings that first look something up (a list of buttons).
    void Each(const std::function<void()>& bind);

    vt::Node& Root() const { return root_; }
    // Why each control that could not be bound failed, in the order they were tried.
    const std::vector<std::string>& Failures() const { return failures_; }
    // Logs "<operation> catched: " and every failure in one line; true when all controls were bound.
    bool Report(const char* operation) const;

  private:
    template <class C, class F>
    void Bind(const std::string& path, const char* kind, F&& connect);

    vt::Node& root_;
    std::vector<std::string> failures_;
};

}  // namespace vantorel
