/*
 * Moves a keyboard focus through the controls of one screen, works the focused control and draws a
 * ring around it. Attach names the screen first; after that Update reads the keys of a frame,
 * changes the focus through Step or uses a control, and ends by placing the ring anew. The focus
 * is kept as a path of node names and looked up again on each use, so a control that is hidden or
 * gone simply counts as no focus. Whether the ring shows is kept separately: a touch hides it but
 * leaves the path, and the next step goes on from there.
 */
#include "tools/KeyboardNavigator.h"

#include <algorithm>

#include "platform/engine/Controls.h"
#include "platform/engine/Input.h"
#include "platform/engine/InputField.h"
#include "platform/engine/ModalBackdrop.h"
#include "platform/engine/ScrollView.h"

namespace vantorel {
namespace {

// A control of 100 by 40 gets a ring of 112 by 52: the margin is added on both sides.
constexpr float kRingMargin = 6;
constexpr float kRingWidth = 5;
constexpr float kScrollMargin = 12;

// The first component found decides, in the same order as in Use, so the component tested here is
// the one that is later pressed.
bool IsControl(const vt::Node& n) {
    if (auto* b = n.GetComponent<vt::Button>()) return b->Enabled() && b->interactable;
    if (auto* t = n.GetComponent<vt::Toggle>()) return t->Enabled() && t->interactable;
    if (auto* f = n.GetComponent<vt::InputField>()) return f->Enabled() && f->interactable;
    return false;
}

// Children in reading order: higher first, then further left; the layout order breaks ties.
void Collect(vt::Node& n, std::vector<vt::Node*>& out) {
    // An inactive node takes its whole subtree out of the order.
    if (!n.ActiveSelf() || n.IsDestroyed()) return;
    if (IsControl(n)) out.push_back(&n);
    std::vector<vt::Node*> children;
    children.reserve(n.ChildCount());
    for (std::size_t i = 0; i < n.ChildCount(); ++i) children.push_back(n.Child(i));
    // Only siblings are compared, in their parent's units: (0, 50), (10, 50) and (0, 80) come out
    // as third, first, second.
    std::stable_sort(children.begin(), children.end(), [](const vt::Node* a, const vt::Node* b) {
        vt::Vec3 pa = a->LocalPosition(), pb = b->LocalPosition();
        if (pa.y != pb.y) return pa.y > pb.y;
        return pa.x < pb.x;
    });
    // One child's subtree is finished before the next begins, so the controls of a group stay
    // together.
    for (vt::Node* c : children) Collect(*c, out);
}

// The node's rectangle in the local units of `space`.
vt::Rect RectIn(const vt::Node& node, const vt::Node& space) {
    vt::Rect r = node.LocalRect();
    vt::Affine toCanvas = node.WorldTransform();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    // With a rotation between the two nodes any corner can become the outermost, so all four are
    // converted and the box around them is taken.
    for (vt::Vec2 corner : {vt::Vec2{r.x, r.y}, vt::Vec2{r.x + r.w, r.y}, vt::Vec2{r.x, r.y + r.h},
                            vt::Vec2{r.x + r.w, r.y + r.h}}) {
        vt::Vec2 p = space.ToLocal(toCanvas.Apply(corner));
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// False when a clipping object above the control hides its centre (scrolled out of the list).
bool Unclipped(const vt::Node& control, const vt::Node& screen) {
    vt::Rect r = control.LocalRect();
    vt::Vec2 centre = control.WorldTransform().Apply({r.x + r.w / 2, r.y + r.h / 2});
    // The walk ends below the screen, whose own clipping is not asked.
    for (const vt::Node* n = control.Parent(); n && n != &screen; n = n->Parent())
        if (n->ClipsChildren() && !n->HitTest(centre)) return false;
    return true;
}

}  // namespace

void KeyboardNavigator::Attach(vt::Node& screen, vt::Node* ring) {
    screen_ = &screen;
    ring_ = ring;
    if (ring) ring->SetActive(false);
}

// Counts down from the last child, so of two open dialogs the later sibling holds the keyboard.
// While one is open, Step cannot reach the controls behind it.
vt::Node* KeyboardNavigator::Scope() const {
    vt::Node* screen = screen_.Get();
    if (!screen) return nullptr;
    for (std::size_t i = screen->ChildCount(); i-- > 0;) {
        vt::Node* child = screen->Child(i);
        if (child->ActiveSelf() && !child->IsDestroyed() && child->GetComponent<vt::ModalBackdrop>())
            return child;
    }
    return screen;
}

std::vector<vt::Node*> KeyboardNavigator::Controls() const {
    std::vector<vt::Node*> out;
    if (vt::Node* scope = Scope()) Collect(*scope, out);
    return out;
}

// The screen's own name is left out, as Focused searches from the screen: a button gives
// "Dialog/Panel/OK". The screen itself would give the empty path, which means no focus.
std::string KeyboardNavigator::PathOf(const vt::Node& node) const {
    std::string path;
    for (const vt::Node* n = &node; n && n != screen_.Get(); n = n->Parent())
        path = path.empty() ? n->Name() : n->Name() + "/" + path;
    return path;
}

vt::Node* KeyboardNavigator::Focused() const {
    vt::Node* screen = screen_.Get();
    if (!screen || focusPath_.empty()) return nullptr;
    vt::Node* n = screen->Find(focusPath_);
    return n && n->ActiveInHierarchy() && IsControl(*n) ? n : nullptr;
}

// A path that leads to no usable control is still kept; the ring stays hidden until it does.
// Scrolling comes before the ring because it moves the control.
void KeyboardNavigator::Focus(const std::string& path) {
    focusPath_ = path;
    ringShown_ = true;
    if (vt::Node* n = Focused()) ScrollIntoView(*n);
    PlaceRing();
}

// Dropping the pending control too keeps a key press already noted from being carried out by the
// next Update.
void KeyboardNavigator::Clear() {
    focusPath_.clear();
    pending_ = nullptr;
    ringShown_ = false;
    PlaceRing();
}

void KeyboardNavigator::Update(const vt::Input& in) {
    for (const vt::Touch& t : in.Touches())
        if (t.phase == vt::TouchPhase::Began) ringShown_ = false;  // a pointer is in use again

    // A control chosen with Enter or Space is used one Update later. The note is cleared before
    // Use, so nothing the press sets off finds it still waiting, and the control is tested again
    // because it may have vanished meanwhile.
    if (vt::Node* pending = pending_.Get()) {
        pending_ = nullptr;
        if (pending->ActiveInHierarchy() && !pending->IsDestroyed()) Use(*pending);
    } else if (vt::InputField* editing = vt::InputField::Focused()) {
        // Typing: the field takes Enter and Space; Tab ends the entry and moves on.
        if (in.KeyPressedThisFrame(vt::Key::Tab)) {
            // The field being edited may have been chosen by pointer, so the focus is set to it
            // first and Step counts from there.
            if (editing->HasNode() && !editing->GetNode().IsDestroyed())
                focusPath_ = PathOf(editing->GetNode());
            editing->EndEdit();
            Step(in.KeyPressedThisFrame(vt::Key::Tab, vt::kModShift) ? -1 : 1);
        }
    } else {
        // The arrows count only without modifiers, which leaves Alt with an arrow to onMove below.
        if (in.KeyPressedThisFrame(vt::Key::Tab, vt::kModNone) ||
            in.KeyPressedThisFrame(vt::Key::Down, vt::kModNone))
            Step(1);
        if (in.KeyPressedThisFrame(vt::Key::Tab, vt::kModShift) ||
            in.KeyPressedThisFrame(vt::Key::Up, vt::kModNone))
            Step(-1);
        for (auto [key, step] : {std::pair{vt::Key::Up, -1}, std::pair{vt::Key::Down, 1}})
            if (in.KeyPressedThisFrame(key, vt::kModAlt) && onMove)
                if (vt::Node* n = Focused()) onMove(*n, step);
        if (in.KeyPressedThisFrame(vt::Key::Return, vt::kModNone) || in.KeyPressedThisFrame(vt::Key::Space))
            if (vt::Node* n = Focused()) {
                ringShown_ = true;
                pending_ = n;
            }
    }
    PlaceRing();
}

void KeyboardNavigator::Step(int by) {
    std::vector<vt::Node*> controls = Controls();
    if (controls.empty()) {
        focusPath_.clear();
        return;
    }
    const int n = static_cast<int>(controls.size());
    auto at = std::find(controls.begin(), controls.end(), Focused());
    // Wraps at both ends. With 5 controls, 4 + 1 gives 0, and 0 - 1 gives (-1 % 5 + 5) % 5 = 4.
    // Without a focus in the list, a forward step takes the first control and a backward step the
    // last.
    int index = at == controls.end() ? (by > 0 ? 0 : n - 1)
                                     : ((static_cast<int>(at - controls.begin()) + by) % n + n) % n;
    focusPath_ = PathOf(*controls[static_cast<std::size_t>(index)]);
    ringShown_ = true;
    ScrollIntoView(*controls[static_cast<std::size_t>(index)]);
}

void KeyboardNavigator::Use(vt::Node& control) {
    if (auto* b = control.GetComponent<vt::Button>()) {
        b->Press();
    } else if (auto* t = control.GetComponent<vt::Toggle>()) {
        t->Press();
    } else if (auto* f = control.GetComponent<vt::InputField>()) {
        f->Focus();
    }
}

void KeyboardNavigator::ScrollIntoView(vt::Node& control) {
    // Only the nearest scroll view above the control is moved.
    for (vt::Node* n = control.Parent(); n && n != screen_.Get(); n = n->Parent()) {
        auto* scroll = n->GetComponent<vt::ScrollView>();
        if (!scroll) continue;
        vt::Node& view = scroll->viewport ? *scroll->viewport.Get() : *n;
        vt::Rect shown = view.LocalRect();
        vt::Rect r = RectIn(control, view);
        // The offset counts down from the top: a larger one shows what lies further down.
        if (r.y + r.h > shown.y + shown.h - kScrollMargin) {
            // With a view from 0 to 300 and a control from 280 to 320, this scrolls by -(320 - 300
            // + 12) = -32. A control too tall for the view is aligned by its top, as this case is
            // tested first.
            scroll->ScrollBy(-(r.y + r.h - (shown.y + shown.h) + kScrollMargin));
        } else if (r.y < shown.y + kScrollMargin) {
            scroll->ScrollBy(shown.y - r.y + kScrollMargin);
        }
        return;
    }
}

void KeyboardNavigator::PlaceRing() {
    vt::Node* ring = ring_.Get();
    if (!ring) return;
    vt::Node* control = ringShown_ ? Focused() : nullptr;
    vt::Node* space = ring->Parent();
    // A focused control implies that the screen still exists, so the screen may be dereferenced
    // here.
    if (!control || !space || !Unclipped(*control, *screen_.Get())) {
        ring->SetActive(false);
        return;
    }
    vt::Rect r = RectIn(*control, *space);
    float w = r.w + 2 * kRingMargin, h = r.h + 2 * kRingMargin;
    ring->SetLocalPosition(r.x + r.w / 2, r.y + r.h / 2);
    ring->SetSize(w, h);
    // Each side lies inside the ring's edge: at a height of 52 the top bar is centred at (52 - 5)
    // / 2 = 23.5 and ends at 26, half the height.
    struct Side {
        const char* name;
        vt::Vec2 pos, size;
    } sides[] = {
        {"Top", {0, (h - kRingWidth) / 2}, {w, kRingWidth}},
        {"Bottom", {0, -(h - kRingWidth) / 2}, {w, kRingWidth}},
        {"Left", {-(w - kRingWidth) / 2, 0}, {kRingWidth, h}},
        {"Right", {(w - kRingWidth) / 2, 0}, {kRingWidth, h}},
    };
    for (const Side& s : sides)
        if (vt::Node* side = ring->FindChild(s.name)) {
            side->SetLocalPosition(s.pos.x, s.pos.y);
            side->SetSize(s.size);
        }
    ring->SetActive(true);
    ring->SetAsLastSibling();
}

}  // namespace vantorel
