#pragma once
// Controls a person uses: buttons, toggles and their groups, sliders, event triggers.
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace vt {

class Button : public Cloneable<Button> {
  public:
    std::string_view TypeName() const override { return "Button"; }
    unsigned PointerEventsTaken() const override { return kPointerDown | kPointerUp | kPointerClick; }
    void OnPointerDown(const PointerEvent&) override { pressed_ = interactable; }
    void OnPointerUp(const PointerEvent&) override { pressed_ = false; }
    void OnPointerClick(const PointerEvent&) override { Press(); }
    // What a click does; nothing when the button cannot be used.
    bool Press();
    bool IsPressedDown() const { return pressed_; }

    bool interactable = true;
    Event<> onClick;

  private:
    bool pressed_ = false;
};

class ToggleGroup : public Cloneable<ToggleGroup> {
  public:
    std::string_view TypeName() const override { return "ToggleGroup"; }
    bool allowSwitchOff = false;
    // Turns the other toggles of the group (those under its node) off.
    void NotifyOn(class Toggle& on);
    class Toggle* FirstActiveToggle() const;
};

class Toggle : public Cloneable<Toggle> {
  public:
    std::string_view TypeName() const override { return "Toggle"; }
    unsigned PointerEventsTaken() const override { return kPointerClick; }
    void OnPointerClick(const PointerEvent&) override { Press(); }
    void RemapReferences(const NodeMap& map) override;
    void OnEnable() override { Refresh(); }

    // A click: flips the toggle (a toggle of a group that must keep one on stays on).
    bool Press();
    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    bool interactable = true;
    NodeRef group;      // node carrying the ToggleGroup
    NodeRef checkmark;  // shown while on
    Event<bool> onValueChanged;

  private:
    void Refresh();
    bool isOn_ = false;
};

class Slider : public Cloneable<Slider> {
  public:
    std::string_view TypeName() const override { return "Slider"; }
    unsigned PointerEventsTaken() const override { return kPointerDown | kPointerDrag; }
    void OnPointerDown(const PointerEvent& e) override { SetFromPointer(e.position); }
    void OnDrag(const PointerEvent& e) override { SetFromPointer(e.position); }
    void RemapReferences(const NodeMap& map) override;
    void OnEnable() override { Refresh(); }

    float Value() const { return value_; }
    void SetValue(float v);  // clamped (and rounded for whole numbers); listeners hear a change
    void SetValueWithoutNotify(float v);
    float Normalized() const { return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0; }

    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    NodeRef fill;    // stretched to the value
    NodeRef handle;  // moved to the value
    Event<float> onValueChanged;

  private:
    void SetFromPointer(Vec2 canvasPoint);
    float Clamp(float v) const;
    void Refresh();
    float value_ = 0;
};

// Callbacks for raw pointer events on any object (tap areas, draggable items).
class EventTrigger : public Cloneable<EventTrigger> {
  public:
    std::string_view TypeName() const override { return "EventTrigger"; }
    unsigned PointerEventsTaken() const override;
    void OnPointerDown(const PointerEvent& e) override { onPointerDown.Invoke(e); }
    void OnPointerUp(const PointerEvent& e) override { onPointerUp.Invoke(e); }
    void OnPointerClick(const PointerEvent& e) override { onClick.Invoke(e); }
    void OnBeginDrag(const PointerEvent& e) override { onBeginDrag.Invoke(e); }
    void OnDrag(const PointerEvent& e) override { onDrag.Invoke(e); }
    void OnEndDrag(const PointerEvent& e) override { onEndDrag.Invoke(e); }

    Event<const PointerEvent&> onPointerDown, onPointerUp, onClick, onBeginDrag, onDrag, onEndDrag;
};

}  // namespace vt
