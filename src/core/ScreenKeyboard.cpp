/*
 * Sends each frame's keys to one place. Update finds the top screen, attaches the navigator to it
 * when it has changed, then offers the keys first to Room, next to the navigator and last to
 * Shortcuts. Room and the navigator share one ring node and the arrow keys, so the one that runs
 * first decides who has them. keyed_ remembers whether keys or touch came last, and roomObject_
 * holds the framed object between frames.
 */
#include "core/ScreenKeyboard.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/Script.h"
#include "platform/engine/Controls.h"
#include "platform/engine/Input.h"
#include "platform/engine/InputField.h"
#include "platform/engine/World.h"
#include "store/RoomDrag.h"

namespace vantorel {
namespace {

constexpr const char* kRing = "FocusRing";

// Null counts as hidden, so the result of a lookup can be passed straight in.
bool Shown(vt::Node* n) {
    return n && n->ActiveInHierarchy();
}

// Uses a button as a click does, when it is there and can be used.
bool Press(vt::Node* n) {
    auto* button = n ? n->GetComponent<vt::Button>() : nullptr;
    return button && button->Press();
}

}  // namespace

vt::Node* ScreenKeyboard::TopScreen(vt::Node& ui) {
    // Goes from the last child to the first. The test comes before the decrement, so index 0 is
    // still visited and a ui without children gives null.
    for (std::size_t i = ui.ChildCount(); i-- > 0;) {
        vt::Node* child = ui.Child(i);
        // The ring may be a child of ui itself and must not be taken for a screen.
        if (child->Name() == kRing) continue;
        // A screen that takes every touch is on top even with nothing to press yet (a clip playing).
        if (vt::KeyboardNavigator::HasControl(*child) || vt::KeyboardNavigator::Covers(*child, ui))
            return child;
    }
    return nullptr;
}

void ScreenKeyboard::Awake() {
    ring_ = GetNode().FindChild(kRing);
    // Hidden until the navigator or Room puts it round something.
    if (vt::Node* ring = ring_.Get()) ring->SetActive(false);
}

void ScreenKeyboard::Update(float) {
    vt::World* world = GetWorld();
    if (!world) return;
    const vt::Input& input = world->GetInput();
    vt::Node* top = TopScreen(GetNode());
    // The to-do list and the flashcards keep a focus of their own, with row moves.
    if (top && top->FindChild(kRing)) top = nullptr;
    // Attach runs on a change of screen and not each frame, so the focus inside a screen lasts
    // from frame to frame.
    if (top != navigator_.Screen()) {
        if (top) {
            navigator_.Attach(*top, ring_.Get());
            std::vector<vt::Node*> controls = navigator_.Controls();
            // A screen opened while the keys are in use starts with its first control focused,
            // unless a text field has the focus, which is then left alone.
            if (keyed_ && !controls.empty() && !vt::InputField::Focused())
                navigator_.Focus(navigator_.PathOf(*controls.front()));
        } else {
            navigator_.Clear();
        }
    }
    if (!top) return;
    for (vt::Key key : {vt::Key::Tab, vt::Key::Up, vt::Key::Down, vt::Key::Left, vt::Key::Right,
                        vt::Key::Return, vt::Key::Space})
        if (input.KeyPressedThisFrame(key)) keyed_ = true;
    // Read after the keys, so a key and a new touch in the same frame leave keyed_ false.
    for (const vt::Touch& t : input.Touches())
        if (t.phase == vt::TouchPhase::Began) keyed_ = false;
    // Must come before the navigator: otherwise one arrow press would move both the object and the
    // focus.
    if (Room(input, *top)) return;
    navigator_.Update(input);
    // While a field has the focus, letters are text and not shortcuts.
    if (!vt::InputField::Focused()) Shortcuts(input, *top);
}

bool ScreenKeyboard::Room(const vt::Input& input, vt::Node& top) {
    vt::Node& ui = GetNode();
    bool leave =
        input.KeyPressedThisFrame(vt::Key::Tab) || top.Name() != "Menu UI" || vt::InputField::Focused();
    for (const vt::Touch& t : input.Touches()) leave |= t.phase == vt::TouchPhase::Began;
    if (leave) {
        // The ring is hidden only if an object was framed. Without this test it would be switched
        // off in every frame spent on another screen, where the navigator is using it.
        if (roomObject_.Get()) {
            roomObject_ = nullptr;
            if (vt::Node* ring = ring_.Get()) ring->SetActive(false);
        }
        return false;
    }
    if (input.LetterPressedThisFrame('r')) {
        // The objects that a finger could drag now (a frozen room's are switched off), in paint order.
        std::vector<vt::Node*> movable;
        std::vector<vt::Node*> stack;
        for (const char* container : {"DraggableItemsBehindBun", "DraggableItems"})
            if (vt::Node* c = ui.FindChild(container)) stack.push_back(c);
        // The stack is popped from its end, so reversing it makes DraggableItemsBehindBun come
        // first. Children are pushed last to first for the same reason: child 0 is popped before
        // child 1.
        std::reverse(stack.begin(), stack.end());
        while (!stack.empty()) {
            vt::Node* n = stack.back();
            stack.pop_back();
            if (!n->ActiveInHierarchy()) continue;
            if (auto* drag = n->GetComponent<DragScript>(); drag && drag->Enabled()) movable.push_back(n);
            for (std::size_t i = n->ChildCount(); i-- > 0;) stack.push_back(n->Child(i));
        }
        // With nothing to frame, R still counts as used and the navigator is skipped for this
        // frame.
        if (movable.empty()) return true;
        auto at = std::find(movable.begin(), movable.end(), roomObject_.Get());
        // Steps to the next object and wraps round: with A, B, C and C framed, R gives A. A framed
        // object that is no longer in the list also leads to the first.
        roomObject_ = at == movable.end() || at + 1 == movable.end() ? movable.front() : *(at + 1);
        // The navigator lets go of its focus, as the ring now goes round the object.
        navigator_.Clear();
    }
    vt::Node* object = roomObject_.Get();
    if (!object) return false;
    if (!object->ActiveInHierarchy() || !object->GetComponent<DragScript>() ||
        !object->GetComponent<DragScript>()->Enabled()) {
        // The object was hidden or frozen since the last frame, so the keys go back to the
        // navigator.
        roomObject_ = nullptr;
        return false;
    }
    vt::Vec2 by;
    // Steps add up within a frame: Left and Up give (-10, +10), Shift with Left gives -50, and
    // Left with Right cancel out, so nothing is saved.
    for (unsigned mods : {vt::kModNone, vt::kModShift}) {
        const float step = mods == vt::kModShift ? kRoomBigStep : kRoomStep;
        if (input.KeyPressedThisFrame(vt::Key::Left, mods)) by.x -= step;
        if (input.KeyPressedThisFrame(vt::Key::Right, mods)) by.x += step;
        if (input.KeyPressedThisFrame(vt::Key::Up, mods)) by.y += step;
        if (input.KeyPressedThisFrame(vt::Key::Down, mods)) by.y -= step;
    }
    if (by.x != 0 || by.y != 0) {
        vt::Vec3 p = object->LocalPosition();
        object->SetLocalPosition({p.x + by.x, p.y + by.y, p.z});
        // Saved after the new position is set, once for each frame with a move.
        object->GetComponent<DragScript>()->SavePlace();
    }
    if (vt::Node* ring = ring_.Get()) vt::KeyboardNavigator::Surround(*ring, *object);
    return true;
}

void ScreenKeyboard::Shortcuts(const vt::Input& input, vt::Node& top) {
    vt::Node& ui = GetNode();
    if (input.LetterPressedThisFrame('s')) {
        // Resume when paused, pause while studying, else start with the mode and length last chosen.
        for (const char* path : {"Break UI/PlayResumeButton", "Study UI/pauseStudyButton"})
            if (Shown(ui.Find(path))) {
                // S ends here even if the button refuses the press, so it cannot go on to start a
                // session.
                Press(ui.Find(path));
                return;
            }
    }
    // The menu's operations, only while the menu is the screen in use (it is locked during a session).
    if (top.Name() != "Menu UI" || Shown(ui.Find("Study UI"))) return;
    Script* script = Script::Instance();
    if (!script) return;
    if (input.LetterPressedThisFrame('s')) {
        // Two steps in one frame: StudyButton first, then the start itself.
        script->StudyButton();
        script->StartStudyButton();
    } else if (input.LetterPressedThisFrame('b')) {
        script->ShopButton();
    } else if (input.LetterPressedThisFrame('g')) {
        script->StatsButton();
    } else if (input.LetterPressedThisFrame('t')) {
        script->TodoButton();
    }
}

}  // namespace vantorel
