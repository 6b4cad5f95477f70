#pragma once
// Wiring controls to operations by the controls' names (docs/naming.md). A missing control throws,
// naming its path, so a layout that lost a control is caught at start-up.
#include <functional>
#include <string>

#include "platform/engine/Node.h"

namespace vantorel {

void BindClick(vt::Node& ui, const std::string& path, std::function<void()> action);
void BindToggle(vt::Node& ui, const std::string& path, std::function<void(bool)> action);
void BindSlider(vt::Node& ui, const std::string& path, std::function<void(float)> action);
void BindEndEdit(vt::Node& ui, const std::string& path, std::function<void(const std::string&)> action);

}  // namespace vantorel
