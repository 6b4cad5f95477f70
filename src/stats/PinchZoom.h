#pragma once
// Two fingers scale a statistics view between 1 and 3 times, one finger pans it while it is enlarged; the
// view never shows past its own edges. Only fingers that went down on the view itself count, so a dialog
// over it, or the screen's header, keeps its touches.
#include <set>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"

namespace vantorel {

class PinchZoom final : public vt::Component {
  public:
    std::string_view TypeName() const override { return "PinchZoom"; }
    void Awake() override;
    void Update(float dt) override;
    void OnDisable() override {
        fingers_.clear();
        lastCount_ = 0;
    }

    vt::NodeRef statsUI;  // the view scaled and moved: the node that carries this behaviour
    float zoomSpeed = 0.01f;
    int panStrength = 25;
    vt::Vec3 touchStart{};
    vt::Vec3 direction{};

    static constexpr float kMinScale = 1, kMaxScale = 3;
    // Canvas units per world unit of the main camera, whose view is 10 world units high.
    static constexpr float kCanvasUnitsPerWorldUnit = 133.4f;
    static vt::Vec3 ToWorld(vt::Vec2 canvasPoint);
    // Keeps the view covering the screen at scale s: x within ±(s − 1) × 360, y within ±(s − 1) × 665.
    static void ClampPosition(vt::Node& view);

  private:
    void Pinch(vt::Node& view, const vt::Touch& a, const vt::Touch& b);
    void Pan(vt::Node& view, const vt::Touch& t, bool starts);
    std::set<int> fingers_;  // the fingers that went down on the view
    std::size_t lastCount_ = 0;
};

}  // namespace vantorel
