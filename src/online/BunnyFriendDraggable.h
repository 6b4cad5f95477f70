#pragma once
// Dragging, pinching and turning a visiting friend's bunny (`BunnyFriendDraggable`) or one of the friend's
// room items (`BunnyFriendDraggableItem`); the new placement is kept in the local copy of the friend's room.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/PinchGesture.h"

namespace vantorel {

class BunnyFriendDrag : public vt::Component {
  public:
    static constexpr float kSaveDelay = 0.3f;
    ~BunnyFriendDrag() override;

    unsigned PointerEventsTaken() const override { return vt::kPointerDown | vt::kPointerUp; }
    void OnPointerDown(const vt::PointerEvent& e) override;
    void OnPointerUp(const vt::PointerEvent& e) override;
    void Update(float dt) override;
    void OnDisable() override;

    bool dragging = false;
    float countdown = 0;
    int dragLimit = 1;
    int pinchLimit = 2;
    vt::PinchGesture pinch;

  protected:
    virtual void SavePlacement() = 0;

  private:
    void Release();
    int pointerId_ = -1;
};

class BunnyFriendDraggable final : public BunnyFriendDrag {
  public:
    std::string_view TypeName() const override { return "BunnyFriendDraggable"; }

  private:
    void SavePlacement() override;
};

class BunnyFriendDraggableItem final : public BunnyFriendDrag {
  public:
    std::string_view TypeName() const override { return "BunnyFriendDraggableItem"; }

  private:
    void SavePlacement() override;
};

}  // namespace vantorel
