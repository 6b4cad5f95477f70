#pragma once
// A vertical (or horizontal) list that scrolls its content inside a clipping viewport.
#include <string_view>

#include "platform/engine/Component.h"

namespace vt {

class ScrollView : public Cloneable<ScrollView> {
  public:
    std::string_view TypeName() const override { return "ScrollView"; }
    unsigned PointerEventsTaken() const override { return kPointerDrag | kPointerScroll; }
    void OnBeginDrag(const PointerEvent&) override {}
    void OnDrag(const PointerEvent& e) override;
    void OnScroll(const PointerEvent&, float amount) override { ScrollBy(-amount * 60.f); }
    void RemapReferences(const NodeMap& map) override;
    void OnEnable() override { Clamp(); }

    // 1 is the top of the content (or its left end), 0 the bottom; 1 when everything fits.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    // Scrolling distance in canvas units from the top.
    float Offset() const { return offset_; }
    void ScrollBy(float units);
    // Lays the content out at the current offset (after its size changed).
    void Clamp();
    // While something is held at `pointer` (canvas units) within `edge` of the view's top or bottom,
    // scrolls towards that edge at `speed` canvas units a second; true when it scrolled.
    bool ScrollNearEdge(Vec2 pointer, float dt, float edge, float speed);

    NodeRef content;   // pivot at its top; its height is what scrolls
    NodeRef viewport;  // clips the content; the scroll view's own node when unset
    bool vertical = true;

  private:
    Node& ViewportNode() const { return viewport ? *viewport.Get() : GetNode(); }
    float Range() const;
    float offset_ = 0;
};

}  // namespace vt
