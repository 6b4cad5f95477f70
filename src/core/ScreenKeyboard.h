#pragma once
// The keyboard on every screen: on `UIContainer`, it finds the screen on top each frame and moves a
// focus ring through its controls (`vt::KeyboardNavigator`), and on the main screen it gives the
// shortcuts S (start, pause or resume a session), B (the store), G (statistics) and T (the to-do list).
// R there frames the room's objects one after another; the arrows then move the framed one (Shift for
// bigger steps) and its place is saved as after a drag; Tab or a tap leaves the room.
// A screen with a focus ring of its own (the to-do list, the flashcards) runs its own navigator.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/KeyboardNavigator.h"

namespace vantorel {

class ScreenKeyboard : public vt::Component {
  public:
    std::string_view TypeName() const override { return "ScreenKeyboard"; }
    void Awake() override;
    void Update(float dt) override;

    // The screen the keys go to: the last shown child of `ui` that has a control to use or takes every
    // touch (null when none).
    static vt::Node* TopScreen(vt::Node& ui);
    vt::KeyboardNavigator& Navigator() { return navigator_; }

    // The room object the arrows move (null when none is framed).
    vt::Node* RoomObject() const { return roomObject_.Get(); }
    static constexpr float kRoomStep = 10, kRoomBigStep = 50;

  private:
    void Shortcuts(const vt::Input& input, vt::Node& top);
    // R and the arrows on the room; true when they took this frame's keys.
    bool Room(const vt::Input& input, vt::Node& top);

    vt::KeyboardNavigator navigator_;
    vt::NodeRef ring_;
    // Whether the keys were last used to move the focus: a screen that opens then shows the ring at once.
    bool keyed_ = false;
    vt::NodeRef roomObject_;
};

}  // namespace vantorel
