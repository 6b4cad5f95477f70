#pragma once
// The carrot of the happy-meter panel: dragged onto the bunny's mouth it is eaten (one carrot spent,
// points added, a short munch); with no carrots left it opens the rewards page instead.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"

namespace vantorel {

class DraggableCarrot final : public vt::Cloneable<DraggableCarrot> {
  public:
    static constexpr const char* kEatingAreaTag = "bunnyEatingArea";
    static constexpr double kBiteStep = 0.3;  // seconds between the munch faces

    std::string_view TypeName() const override { return "DraggableCarrot"; }
    unsigned PointerEventsTaken() const override { return vt::kPointerDown | vt::kPointerUp; }
    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(const vt::PointerEvent& e) override;
    void OnPointerUp(const vt::PointerEvent& e) override;
    void Update(float dt) override;
    void OnTriggerEnter(vt::Collider2D& other) override;

    void OpenAdPage();
    void SetBunApperanceForMunching();

    bool dragging = false;
    vt::Vec3 initialPosition;

  private:
    void ReturnToPlace();
    static vt::Task Munch();

    int pointerId_ = 0;  // the finger that holds the carrot
};

}  // namespace vantorel
