/*
 * Keeps a tree of named nodes in which a parent owns its children and a child points back without
 * owning. Changes of place or activity inside a world lead to SyncSubtree, which compares each
 * component's live state with the tree and calls its hooks only where the two differ. Destroy
 * marks a subtree at once but leaves its removal to the world, if there is one. Transforms are
 * worked out on demand by climbing the parents.
 */
#include "platform/engine/Node.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Component.h"
#include "platform/engine/World.h"

namespace vt {

NodeRef::NodeRef(Node* node) : node_(node) {
    if (node) alive_ = node->AliveToken();
}

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    // Children first, so that components see a whole parent chain while they go.
    children_.clear();
    components_.clear();
}

Node* Node::Root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

World* Node::GetWorld() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    // Only the root's world counts, so a subtree cut from its parent has left the world as soon as
    // parent_ is null.
    return n->world_;
}

Node& Node::AddChild(std::unique_ptr<Node> child, int index) {
    // Kept because `child` is empty once it has been moved into the list.
    Node* raw = child.get();
    raw->parent_ = this;
    // A negative index, or one past the end, appends.
    if (index < 0 || index > static_cast<int>(children_.size())) {
        children_.push_back(std::move(child));
    } else {
        children_.insert(children_.begin() + index, std::move(child));
    }
    // Outside a world no component is live: there is nothing to tell.
    if (raw->GetWorld()) raw->SyncSubtree();
    return *raw;
}

Node& Node::CreateChild(std::string name) {
    return AddChild(std::make_unique<Node>(std::move(name)));
}

std::unique_ptr<Node> Node::Detach(const Node* newParent) {
    if (!parent_) return nullptr;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    // World and activity are found through the parents, so both are read before parent_ is
    // cleared.
    World* world = GetWorld();
    bool wasActive = world && ActiveInHierarchy();
    // A move within the world is no absence: the new place alone decides the hooks.
    bool staying = world && newParent && newParent->GetWorld() == world;
    if (world && !staying) world->NoteLeaving(*this);
    parent_ = nullptr;
    // With parent_ gone the sync finds no world and sends OnDisable to the live components. `self`
    // still owns the node, so it outlives these hooks.
    if (wasActive && !staying) SyncSubtree();
    return self;
}

void Node::SetParent(Node* newParent, int index) {
    if (!newParent) {
        // Freeing it here could pull the node out from under a running hook of its own.
        Destroy();
        return;
    }
    if (newParent == parent_) {
        SetSiblingIndex(index);
        return;
    }
    // Starts at the new parent itself, so moving a node under itself throws as well. The check
    // precedes Detach, so a refused move changes nothing.
    for (Node* n = newParent; n; n = n->parent_)
        if (n == this) throw std::runtime_error("cannot move " + name_ + " under its own descendant");
    auto self = Detach(newParent);
    // A node without a parent belongs to whoever holds it; Detach returns null and it stays where
    // it is.
    if (self) newParent->AddChild(std::move(self), index);
}

int Node::SiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    int from = SiblingIndex();
    int last = static_cast<int>(s.size()) - 1;
    // The index is the final place: in A, B, C moving A to 2 first leaves B, C and then gives B,
    // C, A.
    int to = (index < 0 || index > last) ? last : index;
    if (from == to) return;
    auto self = std::move(s[from]);
    s.erase(s.begin() + from);
    s.insert(s.begin() + to, std::move(self));
}

Node* Node::FindChild(std::string_view name) const {
    // A destroyed node can stay in the list until the world removes it; skipping it lets a new
    // child of the same name be found.
    for (auto& c : children_)
        if (c->name_ == name && !c->destroyed_) return c.get();
    return nullptr;
}

Node* Node::Find(std::string_view path) const {
    const Node* n = this;
    while (!path.empty() && n) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        // Empty parts are skipped, so "a//b" finds the same as "a/b", and an empty path gives the
        // node itself.
        n = part.empty() ? n : n->FindChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(n);
}

Node& Node::Require(std::string_view path) const {
    if (Node* n = Find(path)) return *n;
    throw std::runtime_error("object not found: " + std::string(path) + " under " + Path());
}

void Node::FindAllNamed(std::string_view name, std::vector<Node*>& out) {
    if (destroyed_) return;
    if (name_ == name) out.push_back(this);
    for (auto& c : children_) c->FindAllNamed(name, out);
}

std::string Node::Path() const {
    std::vector<const Node*> chain;
    for (const Node* n = this; n; n = n->parent_) chain.push_back(n);
    std::string out;
    // A scene root is not part of paths: they start at its top-level objects.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if ((*it)->world_ && !(*it)->parent_) continue;
        if (!out.empty()) out += '/';
        out += (*it)->name_;
    }
    return out;
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_) return false;
    return true;
}

void Node::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    // Under an inactive parent nothing changes for the hooks.
    if (parent_ && !parent_->ActiveInHierarchy()) return;
    if (GetWorld()) SyncSubtree();
}

void Node::SyncSubtree() {
    // The walk's own list, of handles: hooks may add, move or free nodes while it runs. The node itself
    // is listed even when inactive, as its components may just have lost their place.
    std::vector<NodeRef> nodes{NodeRef(this)};
    for (auto& c : children_) c->AppendSubtree(nodes, false);
    for (auto& ref : nodes) {
        Node* n = ref.Get();
        if (!n) continue;
        // Goes by index and reads the size each time, because a hook that attaches a component can
        // move the vector's storage.
        for (std::size_t i = 0; i < n->components_.size(); ++i) n->SyncComponent(*n->components_[i], true);
    }
}

void Node::SyncComponent(Component& c, bool noteStart) {
    auto activeInWorld = [this] { return GetWorld() && ActiveInHierarchy(); };
    bool active = activeInWorld();
    // A component wakes once, even if it is disabled, as soon as its node is active in a world.
    // The flag is set before the call, so a sync started inside Awake does not repeat it.
    if (active && !c.awake_) {
        c.awake_ = true;
        c.Awake();
        active = activeInWorld();  // a hook may change anything
    }
    bool live = active && c.enabled_;
    if (live == c.live_) return;
    // Stored before the hook runs, so a nested sync sees the new state and does not send the same
    // hook twice.
    c.live_ = live;
    if (!live) {
        c.OnDisable();
        return;
    }
    c.OnEnable();
    if (noteStart)
        if (World* world = GetWorld()) world->NoteComponent(c);
}

void Node::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The component gets its node and its place in the list before the sync, so its hooks can
    // already use both.
    c.node_ = this;
    components_.push_back(std::move(component));
    SyncComponent(c, true);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (node_) node_->SyncComponent(*this, false);
}

Affine Node::LocalTransform() const {
    return Affine::Make({position_.x, position_.y}, rotation_, {scale_.x, scale_.y});
}

Affine Node::WorldTransform() const {
    Affine m = LocalTransform();
    // Each parent goes on the left, so a point passes through the node's own transform first and
    // the root's last.
    for (const Node* n = parent_; n; n = n->parent_) m = n->LocalTransform() * m;
    return m;
}

Vec2 Node::ScreenPosition() const {
    return WorldTransform().Apply({0, 0});
}

void Node::SetScreenPosition(Vec2 p) {
    Vec2 local = p;
    if (parent_) {
        Affine inv;
        // A parent scaled to zero cannot be inverted; the position then stays unchanged.
        if (!parent_->WorldTransform().Inverse(inv)) return;
        local = inv.Apply(p);
    }
    position_.x = local.x;
    position_.y = local.y;
}

Rect Node::LocalRect() const {
    // The pivot is the local origin: a size of 100 by 40 with pivot (0.5, 0.5) gives x -50, y -20.
    return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y};
}

Vec2 Node::ToLocal(Vec2 canvasPoint) const {
    Affine inv;
    // Without an inverse the answer is a point far outside any ordinary rectangle.
    if (!WorldTransform().Inverse(inv)) return {1e30f, 1e30f};
    return inv.Apply(canvasPoint);
}

bool Node::HitTest(Vec2 canvasPoint) const {
    Affine inv;
    if (!WorldTransform().Inverse(inv)) return false;
    return LocalRect().Contains(inv.Apply(canvasPoint));
}

std::unique_ptr<Node> Node::Clone() const {
    NodeMap map;
    // The map must be complete before references are changed, since one may point to a node that
    // is copied later.
    auto copy = CloneInto(map);
    // Second pass: references inside the copied subtree now point at the copies.
    std::vector<Node*> stack{copy.get()};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        for (auto& c : n->components_) c->RemapReferences(map);
        for (auto& ch : n->children_) stack.push_back(ch.get());
    }
    return copy;
}

std::unique_ptr<Node> Node::CloneInto(NodeMap& map) const {
    auto copy = std::make_unique<Node>(name_);
    map[this] = copy.get();
    copy->tag_ = tag_;
    copy->active_ = active_;
    copy->clips_ = clips_;
    copy->position_ = position_;
    copy->scale_ = scale_;
    copy->rotation_ = rotation_;
    copy->size_ = size_;
    copy->pivot_ = pivot_;
    for (auto& c : components_) {
        // A component whose Clone returns null is left out of the copy.
        if (auto cc = c->Clone()) {
            cc->node_ = copy.get();
            cc->started_ = false;
            // The copy has to wake for itself. It is pushed straight into the list, not through
            // Attach, so no hook runs while cloning.
            cc->awake_ = false;
            copy->components_.push_back(std::move(cc));
        }
    }
    for (auto& ch : children_) {
        if (ch->destroyed_) continue;
        auto cc = ch->CloneInto(map);
        cc->parent_ = copy.get();
        copy->children_.push_back(std::move(cc));
    }
    return copy;
}

void Node::MarkDestroyed() {
    destroyed_ = true;
    for (auto& c : children_) c->MarkDestroyed();
}

void Node::Destroy() {
    // A second call does nothing, so a node is queued only once.
    if (destroyed_) return;
    World* world = GetWorld();
    MarkDestroyed();
    if (world) {
        world->QueueDestroy(*this);
    } else if (!parent_) {
        // A detached node is owned by whoever holds it; it is only marked.
    } else {
        // The returned owner is dropped here, which frees the node, so nothing may touch its
        // members after this.
        Detach();  // no world: no frame to wait for
    }
}

}  // namespace vt
