/*
 * Turns presses and pointer positions into control state, moves the attached nodes to match, and
 * tells listeners last. The notifying setters of Toggle and Slider stop at an unchanged value,
 * then hand state and looks to their WithoutNotify partner before invoking the event. Group
 * membership is not stored as a list: it is found by walking the nodes from the group's node down
 * each time it is needed.
 */
#include "platform/engine/Controls.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vt {

bool Button::Press() {
    if (!interactable || !IsActiveAndEnabled()) return false;
    onClick.Invoke();
    return true;
}

namespace {
void CollectToggles(Node& n, const Node* groupNode, std::vector<Toggle*>& out) {
    // Being under the group's node is not enough: the toggle must also name that node as its
    // group, so toggles of a nested group are passed over.
    if (auto* t = n.GetComponent<Toggle>(); t && t->group.Get() == groupNode) out.push_back(t);
    for (std::size_t i = 0; i < n.ChildCount(); ++i) CollectToggles(*n.Child(i), groupNode, out);
}
}  // namespace

void ToggleGroup::NotifyOn(Toggle& on) {
    std::vector<Toggle*> members;
    CollectToggles(GetNode(), &GetNode(), members);
    // SetIsOn(false) does not call back into the group, so this cannot recurse. The others'
    // listeners hear false before those of `on` hear true.
    for (Toggle* t : members)
        if (t != &on && t->IsOn()) t->SetIsOn(false);
}

Toggle* ToggleGroup::FirstActiveToggle() const {
    std::vector<Toggle*> members;
    CollectToggles(GetNode(), &GetNode(), members);
    for (Toggle* t : members)
        if (t->IsOn()) return t;
    return nullptr;
}

bool Toggle::Press() {
    if (!interactable || !IsActiveAndEnabled()) return false;
    auto* g = group ? group->GetComponent<ToggleGroup>() : nullptr;
    if (isOn_ && g && !g->allowSwitchOff) return true;  // a radio button stays on
    SetIsOn(!isOn_);
    return true;
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    if (on) {
        if (auto* g = group ? group->GetComponent<ToggleGroup>() : nullptr) g->NotifyOn(*this);
    }
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    Refresh();
}

void Toggle::Refresh() {
    if (Node* c = checkmark.Get()) c->SetActive(isOn_);
}

void Toggle::RemapReferences(const NodeMap& map) {
    if (auto it = map.find(group.Get()); it != map.end()) group = it->second;
    if (auto it = map.find(checkmark.Get()); it != map.end()) checkmark = it->second;
}

float Slider::Clamp(float v) const {
    if (std::isnan(v)) v = minValue;
    // std::clamp needs its low bound first, so a slider with minValue above maxValue has its
    // bounds put in order.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    float c = Clamp(v);
    if (c == value_) return;
    SetValueWithoutNotify(c);
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    Refresh();
}

void Slider::SetFromPointer(Vec2 canvasPoint) {
    if (!interactable) return;
    const Node& n = GetNode();
    Rect r = n.LocalRect();
    float t = r.w > 0 ? (n.ToLocal(canvasPoint).x - r.x) / r.w : 0;
    // With a range of 0 to 10, a width of 200 and a pointer 150 from the left edge, t is 0.75 and
    // the value 7.5, which becomes 8 when wholeNumbers is set.
    SetValue(minValue + std::clamp(t, 0.f, 1.f) * (maxValue - minValue));
}

void Slider::Refresh() {
    if (!HasNode()) return;
    Rect r = GetNode().LocalRect();
    float t = Normalized();
    if (Node* f = fill.Get()) {
        f->SetPivot({0, 0.5f});
        f->SetLocalPosition(r.x, f->LocalPosition().y);
        f->SetSize(r.w * t, f->Size().y);
    }
    if (Node* h = handle.Get()) h->SetLocalPosition(r.x + r.w * t, h->LocalPosition().y);
}

void Slider::RemapReferences(const NodeMap& map) {
    if (auto it = map.find(fill.Get()); it != map.end()) fill = it->second;
    if (auto it = map.find(handle.Get()); it != map.end()) handle = it->second;
}

// The mask follows the listeners present, so an event nobody listens to here can go to a node
// further up.
unsigned EventTrigger::PointerEventsTaken() const {
    unsigned e = kPointerNone;
    if (!onPointerDown.Empty()) e |= kPointerDown;
    if (!onPointerUp.Empty()) e |= kPointerUp;
    if (!onClick.Empty()) e |= kPointerClick;
    if (!onBeginDrag.Empty() || !onDrag.Empty() || !onEndDrag.Empty()) e |= kPointerDrag;
    return e;
}

}  // namespace vt
