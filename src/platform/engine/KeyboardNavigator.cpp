/*
 * Moves a keyboard focus through the controls of the attached screen and draws a ring around the
 * focused one. Update turns keys into calls: Step lists the controls afresh from the node tree and
 * stores the next one as a path plus a handle, while Slide, onMove and Use act on whatever Focused
 * resolves from these. Enter and Space only note the control in pending_, and the next Update uses
 * it. Update ends in PlaceRing, so the ring follows controls that move, scroll away or vanish.
 */
#include "platform/engine/KeyboardNavigator.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/engine/Controls.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Input.h"
#include "platform/engine/InputField.h"
#include "platform/engine/ModalBackdrop.h"
#include "platform/engine/ScrollView.h"

namespace vt {
namespace {

// The ring's outer edge lies 6 units outside the control and its bars are 5 thick, which leaves a
// gap of 1 between bar and control.
constexpr float kRingMargin = 6;
constexpr float kRingWidth = 5;
constexpr float kScrollMargin = 12;

// A slider moves by a twentieth of its range, or by one for whole numbers over a short range.
constexpr float kSliderSteps = 20;

// Children in reading order: higher first, then further left; the layout order breaks ties.
void Collect(Node& n, std::vector<Node*>& out) {
    // Stopping here leaves out everything below a hidden or destroyed node too.
    if (!n.ActiveSelf() || n.IsDestroyed()) return;
    if (KeyboardNavigator::IsControl(n)) out.push_back(&n);
    std::vector<Node*> children;
    children.reserve(n.ChildCount());
    for (std::size_t i = 0; i < n.ChildCount(); ++i) children.push_back(n.Child(i));
    std::stable_sort(children.begin(), children.end(), [](const Node* a, const Node* b) {
        Vec3 pa = a->LocalPosition(), pb = b->LocalPosition();
        if (pa.y != pb.y) return pa.y > pb.y;
        return pa.x < pb.x;
    });
    // Only siblings are sorted against each other, by local position; the whole subtree of one
    // child is listed before the next child.
    for (Node* c : children) Collect(*c, out);
}

// The node's rectangle in the local units of `space`.
Rect RectIn(const Node& node, const Node& space) {
    Rect r = node.LocalRect();
    Affine toCanvas = node.WorldTransform();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    // All four corners are mapped, since a rotation between the two nodes can make any of them the
    // outermost; the result is the upright box around them.
    for (Vec2 corner :
         {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y + r.h}}) {
        Vec2 p = space.ToLocal(toCanvas.Apply(corner));
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// False when a clipping object above the control hides its centre (scrolled out of the list).
bool Unclipped(const Node& control, const Node& screen) {
    Rect r = control.LocalRect();
    // Only the centre counts, so a control that is partly scrolled out keeps its ring while its
    // middle shows.
    Vec2 centre = control.WorldTransform().Apply({r.x + r.w / 2, r.y + r.h / 2});
    for (const Node* n = control.Parent(); n && n != &screen; n = n->Parent())
        if (n->ClipsChildren() && !n->HitTest(centre)) return false;
    return true;
}

}  // namespace

bool KeyboardNavigator::IsControl(const Node& n) {
    // The first kind found decides alone: a node with a disabled Button is no control even if it
    // has a Toggle too. Use checks the kinds in the same order. Whether the node is shown is not
    // asked here.
    if (auto* b = n.GetComponent<Button>()) return b->Enabled() && b->interactable;
    if (auto* t = n.GetComponent<Toggle>()) return t->Enabled() && t->interactable;
    if (auto* f = n.GetComponent<InputField>()) return f->Enabled() && f->interactable;
    if (auto* s = n.GetComponent<Slider>()) return s->Enabled() && s->interactable;
    return false;
}

bool KeyboardNavigator::HasControl(const Node& n) {
    if (!n.ActiveSelf() || n.IsDestroyed()) return false;
    if (IsControl(n)) return true;
    for (std::size_t i = 0; i < n.ChildCount(); ++i)
        if (HasControl(*n.Child(i))) return true;
    return false;
}

void KeyboardNavigator::Attach(Node& screen, Node* ring) {
    screen_ = &screen;
    ring_ = ring;
    // An empty path alone means no focus: Focused returns null on it before looking at focusNode_.
    focusPath_.clear();
    pending_ = nullptr;
    ringShown_ = false;
    if (ring) ring->SetActive(false);
}

bool KeyboardNavigator::Covers(const Node& child, const Node& screen) {
    if (!child.ActiveSelf() || child.IsDestroyed()) return false;
    if (child.GetComponent<ModalBackdrop>()) return true;
    auto* image = child.GetComponent<Image>();
    if (!image || !image->Enabled() || !image->raycastTarget) return false;
    Vec2 size = child.Size(), own = screen.Size();
    // On a screen of 800 by 600, an image of that size covers it at scale 1 but not at 0.9.
    return size.x >= own.x && size.y >= own.y && child.LocalScale().x >= 1 && child.LocalScale().y >= 1;
}

namespace {

// Every shown node of `n` in the order they are drawn: a node before its children, earlier siblings first.
void PaintOrder(Node& n, std::vector<Node*>& out) {
    if (!n.ActiveSelf() || n.IsDestroyed()) return;
    out.push_back(&n);
    for (std::size_t i = 0; i < n.ChildCount(); ++i) PaintOrder(*n.Child(i), out);
}

}  // namespace

KeyboardNavigator::Cover KeyboardNavigator::TopCover() const {
    Node* screen = screen_.Get();
    if (!screen) return {};
    std::vector<Node*> painted;
    PaintOrder(*screen, painted);
    // Walks from the last drawn node down to index 1; index 0 is the screen itself, which cannot
    // be its own cover. In the braces painted[i] is read before the list is moved, as initialisers
    // run left to right.
    for (std::size_t i = painted.size(); i-- > 1;)
        if (Covers(*painted[i], *screen)) return {painted[i], std::move(painted), i};
    return {nullptr, std::move(painted), 0};
}

Node* KeyboardNavigator::Scope() const {
    Cover top = TopCover();
    if (!top.node) return screen_.Get();
    // Nodes after the cover in drawing order are either its own descendants or drawn above it; the
    // ancestor check keeps the first group out.
    bool above = false;
    for (std::size_t i = top.index + 1; i < top.painted.size(); ++i)
        if (!IsAncestorOf(*top.node, *top.painted[i])) above = above || IsControl(*top.painted[i]);
    // A pop-up holding controls, or a page with nothing above it to press, is what is in use; a backdrop
    // drawn under controls leaves in use the panel that holds both.
    bool holds = false;
    for (std::size_t i = 0; i < top.node->ChildCount(); ++i) holds = holds || HasControl(*top.node->Child(i));
    if (holds || !above) return top.node;
    // For example, a bare backdrop followed by a sibling that holds a button gives their common
    // parent.
    return top.node->Parent() ? top.node->Parent() : screen_.Get();
}

std::vector<Node*> KeyboardNavigator::Controls() const {
    std::vector<Node*> out;
    Node* screen = screen_.Get();
    if (!screen) return out;
    Collect(*screen, out);
    // What is drawn under the topmost panel that takes every touch cannot be reached by a pointer either.
    Cover top = TopCover();
    if (top.node) {
        // With a cover at index 5, nodes 0 to 4 drop out, its ancestors among them, since a parent
        // is drawn before its children. The cover itself and all that is drawn later stay.
        const std::unordered_set<Node*> covered(top.painted.begin(),
                                                top.painted.begin() + static_cast<std::ptrdiff_t>(top.index));
        std::erase_if(out, [&](Node* n) { return covered.count(n) > 0; });
    }
    return out;
}

bool KeyboardNavigator::IsAncestorOf(const Node& a, const Node& n) {
    // Starts at the parent, so a node does not count as its own ancestor.
    for (const Node* p = n.Parent(); p; p = p->Parent())
        if (p == &a) return true;
    return false;
}

std::string KeyboardNavigator::PathOf(const Node& node) const {
    std::string path;
    // Climbs from the node and puts each name in front. The screen's own name is left out, as Find
    // starts below it.
    for (const Node* n = &node; n && n != screen_.Get(); n = n->Parent())
        path = path.empty() ? n->Name() : n->Name() + "/" + path;
    return path;
}

Node* KeyboardNavigator::Focused() const {
    Node* screen = screen_.Get();
    if (!screen || focusPath_.empty()) return nullptr;
    // The node itself while it is still where the path says (a name may hold a "/", as "jazz/blues"
    // does); else what now stands at the path (the row was rebuilt).
    Node* n = focusNode_.Get();
    // Siblings with equal names share a path; the handle keeps the focus on the one chosen, where
    // Find would return the first.
    if (!n || n->IsDestroyed() || PathOf(*n) != focusPath_) n = screen->Find(focusPath_);
    // A hidden or disabled control gives null, but the path is kept, so the focus returns once the
    // control can be used again.
    return n && n->ActiveInHierarchy() && IsControl(*n) ? n : nullptr;
}

void KeyboardNavigator::SetFocus(Node& control) {
    focusPath_ = PathOf(control);
    focusNode_ = &control;
}

void KeyboardNavigator::Focus(const std::string& path) {
    focusPath_ = path;
    // Without the old handle the path alone decides which node is meant.
    focusNode_ = nullptr;
    ringShown_ = true;
    // Scrolls before the ring is placed, because the ring takes its position from where the
    // control ends up.
    if (Node* n = Focused()) ScrollIntoView(*n);
    PlaceRing();
}

void KeyboardNavigator::Clear() {
    focusPath_.clear();
    // A control chosen just before the screen closed must not be used afterwards.
    pending_ = nullptr;
    ringShown_ = false;
    PlaceRing();
}

void KeyboardNavigator::Update(const Input& in) {
    // A new touch hides the ring but keeps the focus, so the next Tab goes on from the same
    // control.
    for (const Touch& t : in.Touches())
        if (t.phase == TouchPhase::Began) ringShown_ = false;  // a pointer is in use again

    if (Node* pending = pending_.Get()) {
        // Cleared before Use, so one key press acts once whatever the control's handlers do. The
        // navigator reads no keys in this frame.
        pending_ = nullptr;
        if (pending->ActiveInHierarchy() && !pending->IsDestroyed()) Use(*pending);
    } else if (InputField* editing = InputField::Focused()) {
        // Typing: the field takes Enter and Space; Tab ends the entry and moves on.
        if (in.KeyPressedThisFrame(Key::Tab)) {
            // The field may have been entered by a click, so the focus is set to it first and Step
            // counts from there.
            if (editing->HasNode() && !editing->GetNode().IsDestroyed()) SetFocus(editing->GetNode());
            editing->EndEdit();
            // Exactly Shift goes back; Tab with other modifiers goes forward.
            Step(in.KeyPressedThisFrame(Key::Tab, kModShift) ? -1 : 1);
        }
    } else {
        if (in.KeyPressedThisFrame(Key::Tab, kModNone) || in.KeyPressedThisFrame(Key::Down, kModNone))
            Step(1);
        if (in.KeyPressedThisFrame(Key::Tab, kModShift) || in.KeyPressedThisFrame(Key::Up, kModNone))
            Step(-1);
        for (auto [key, step] : {std::pair{Key::Left, -1}, std::pair{Key::Right, 1}})
            if (in.KeyPressedThisFrame(key, kModNone))
                if (Node* n = Focused()) Slide(*n, step);
        for (auto [key, step] : {std::pair{Key::Up, -1}, std::pair{Key::Down, 1}})
            if (in.KeyPressedThisFrame(key, kModAlt) && onMove)
                if (Node* n = Focused()) onMove(*n, step);
        if (in.KeyPressedThisFrame(Key::Return, kModNone) || in.KeyPressedThisFrame(Key::Space))
            if (Node* n = Focused()) {
                ringShown_ = true;
                pending_ = n;
            }
    }
    PlaceRing();
}

void KeyboardNavigator::Step(int by) {
    std::vector<Node*> controls = Controls();
    if (controls.empty()) {
        focusPath_.clear();
        return;
    }
    const int n = static_cast<int>(controls.size());
    // Focused may be null or a control that a panel now covers. Neither is in the list, so forward
    // starts at the first control and back at the last.
    auto at = std::find(controls.begin(), controls.end(), Focused());
    int index = at == controls.end() ? (by > 0 ? 0 : n - 1)
                                     : ((static_cast<int>(at - controls.begin()) + by) % n + n) % n;
    // The index wraps at both ends: with 5 controls, +1 from 4 gives 0, and -1 from 0 gives (-1 +
    // 5) % 5 = 4.
    SetFocus(*controls[static_cast<std::size_t>(index)]);
    ringShown_ = true;
    ScrollIntoView(*controls[static_cast<std::size_t>(index)]);
}

// A slider has no branch here, so Enter and Space leave it unchanged.
void KeyboardNavigator::Use(Node& control) {
    if (auto* b = control.GetComponent<Button>()) {
        b->Press();
    } else if (auto* t = control.GetComponent<Toggle>()) {
        t->Press();
    } else if (auto* f = control.GetComponent<InputField>()) {
        f->Focus();
    }
}

void KeyboardNavigator::Slide(Node& control, int step) {
    auto* slider = control.GetComponent<Slider>();
    if (!slider) return;
    ringShown_ = true;
    float range = slider->maxValue - slider->minValue;
    float by = range / kSliderSteps;
    // A range of 0 to 100 moves by 5; 0 to 5 would give 0.25, which rounds to 0 and is raised to 1
    // so that the key still has an effect.
    if (slider->wholeNumbers) by = std::max(1.f, std::round(by));
    slider->SetValue(slider->Value() + static_cast<float>(step) * by);
}

void KeyboardNavigator::ScrollIntoView(Node& control) {
    // Climbs to the nearest ScrollView and stops there; views further out are not scrolled.
    for (Node* n = control.Parent(); n && n != screen_.Get(); n = n->Parent()) {
        auto* scroll = n->GetComponent<ScrollView>();
        if (!scroll) continue;
        Node& view = scroll->viewport ? *scroll->viewport.Get() : *n;
        Rect shown = view.LocalRect();
        Rect r = RectIn(control, view);
        // The offset counts down from the top: a larger one shows what lies further down.
        if (r.y + r.h > shown.y + shown.h - kScrollMargin) {
            // In a view from 0 to 300, a control whose top is at 320 scrolls by -(320 - 300 + 12)
            // = -32, which brings its top to 288. The top is checked first, so it wins for a
            // control too tall to fit.
            scroll->ScrollBy(-(r.y + r.h - (shown.y + shown.h) + kScrollMargin));
        } else if (r.y < shown.y + kScrollMargin) {
            scroll->ScrollBy(shown.y - r.y + kScrollMargin);
        }
        return;
    }
}

void KeyboardNavigator::Surround(Node& ring, const Node& target) {
    Node* space = ring.Parent();
    if (!space) return;
    // Measured in the units of the ring's parent, because the ring's position is set in those.
    Rect r = RectIn(target, *space);
    float w = r.w + 2 * kRingMargin, h = r.h + 2 * kRingMargin;
    // Ring and sides are placed by their centres, which fits nodes whose pivot is in the middle. A
    // control of 100 by 40 gives a ring of 112 by 52, with Top at y = (52 - 5) / 2 = 23.5.
    ring.SetLocalPosition(r.x + r.w / 2, r.y + r.h / 2);
    ring.SetSize(w, h);
    struct Side {
        const char* name;
        Vec2 pos, size;
    } sides[] = {
        {"Top", {0, (h - kRingWidth) / 2}, {w, kRingWidth}},
        {"Bottom", {0, -(h - kRingWidth) / 2}, {w, kRingWidth}},
        {"Left", {-(w - kRingWidth) / 2, 0}, {kRingWidth, h}},
        {"Right", {(w - kRingWidth) / 2, 0}, {kRingWidth, h}},
    };
    for (const Side& s : sides)
        if (Node* side = ring.FindChild(s.name)) {
            side->SetLocalPosition(s.pos.x, s.pos.y);
            side->SetSize(s.size);
        }
    ring.SetActive(true);
    ring.SetAsLastSibling();
}

void KeyboardNavigator::PlaceRing() {
    Node* ring = ring_.Get();
    if (!ring) return;
    Node* control = ringShown_ ? Focused() : nullptr;
    Node* space = ring->Parent();
    // The screen is dereferenced only once a control was found, and Focused finds none without a
    // live screen.
    if (!control || !space || !Unclipped(*control, *screen_.Get())) {
        ring->SetActive(false);
        return;
    }
    Surround(*ring, *control);
}

}  // namespace vt
