#pragma once
// Builds node trees from layout files (JSON), so that screens are data and feature code only binds to names.
// The format is described in docs/layout-format.md.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/engine/Node.h"

namespace vt {

struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class SceneLoader {
  public:
    // Layout files live in `folder`; templates (for "use") come from `folder`/templates.json when present.
    explicit SceneLoader(std::filesystem::path folder);
    // Throws LayoutError with the file and the object at fault.
    std::unique_ptr<Node> Load(const std::string& file) const;
    std::unique_ptr<Node> LoadText(const std::string& json, const std::string& sourceName = "<text>") const;

    // Controllers named in a layout ("controllers": ["Script"]) are added by these factories.
    using ControllerFactory = std::function<void(Node&)>;
    void AddController(std::string name, ControllerFactory factory) {
        controllers_[std::move(name)] = std::move(factory);
    }

  private:
    std::filesystem::path folder_;
    std::map<std::string, ControllerFactory, std::less<>> controllers_;
};

// Parses "#RRGGBB", "#RRGGBBAA" or "RRGGBB".
bool ParseHexColor(const std::string& text, Color& out);

}  // namespace vt
