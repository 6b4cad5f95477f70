#pragma once
// Reaching a screen's controls without a pointer. Tab and Down move the focus forwards in reading order
// (top to bottom, then left to right), Shift+Tab and Up move it back, Enter and Space use the focused
// control as a click would, Left and Right move a focused slider a step, and Alt+Up / Alt+Down are
// handed to the screen (the to-do list moves the focused row with them). Tab while typing ends the
// entry and moves on. The focus is kept as the control's path under the screen, so it stays on "row 3's
// check box" while the rows are rebuilt.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Node.h"

namespace vt {

class Input;

class KeyboardNavigator {
  public:
    // `screen`: the object whose visible controls take part; `ring`: drawn around the focused control
    // (its children `Top`, `Bottom`, `Left` and `Right` are the four sides).
    void Attach(Node& screen, Node* ring);
    // The screen attached last (null when it is gone).
    Node* Screen() const { return screen_.Get(); }
    // Reads this frame's keys and places the ring. Called once a frame while the screen is shown, before
    // the screen's input fields read the same keys.
    void Update(const Input& input);
    // Forgets the focus and hides the ring (the screen was closed).
    void Clear();

    Node* Focused() const;
    // Focuses the control at `path` under the screen (after a rebuild moved it), and shows the ring.
    void Focus(const std::string& path);
    // The path of `node` under the screen, as Focus takes it.
    std::string PathOf(const Node& node) const;
    // The controls that take part now, in reading order: those of the topmost open panel, if one is open.
    std::vector<Node*> Controls() const;

    // Alt+Up (-1) or Alt+Down (+1) with a control focused.
    std::function<void(Node& control, int step)> onMove;

    // Whether the navigator uses the node as a control: an enabled, interactable button, toggle, input
    // field or slider.
    static bool IsControl(const Node& n);
    // Whether the node, shown, holds such a control (itself or below).
    static bool HasControl(const Node& n);
    // Whether `child`, open, takes every touch on `screen`: a modal backdrop, or a picture covering the
    // whole screen that catches the pointer (what lies under it cannot be reached by a pointer either).
    static bool Covers(const Node& child, const Node& screen);
    // Draws `ring` (its sides `Top`, `Bottom`, `Left`, `Right`) around `target`, on top of its siblings.
    static void Surround(Node& ring, const Node& target);

    // The part of the screen in use: the topmost open panel that takes the pointer, or the screen.
    Node* Scope() const;

  private:
    // The last panel in drawing order that takes every touch, with every shown node of the screen in
    // drawing order and its place among them.
    struct Cover {
        Node* node = nullptr;
        std::vector<Node*> painted;
        std::size_t index = 0;
    };
    Cover TopCover() const;
    static bool IsAncestorOf(const Node& a, const Node& n);
    void Step(int by);
    void SetFocus(Node& control);
    void Use(Node& control);
    void Slide(Node& control, int step);
    void ScrollIntoView(Node& control);
    void PlaceRing();

    NodeRef screen_, ring_;
    std::string focusPath_;
    NodeRef focusNode_;
    // A control chosen with Enter or Space is used on the next frame: a field it focuses would otherwise
    // read the same key (Enter ending the entry at once, Space typing a space).
    NodeRef pending_;
    bool ringShown_ = false;
};

}  // namespace vt
