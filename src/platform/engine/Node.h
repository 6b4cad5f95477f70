#pragma once
// A retained tree of named objects: the scene graph every screen is made of.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"

namespace vt {

class Component;
class World;
class Node;

// A handle that goes null when its node is destroyed, for components that refer to other nodes.
class NodeRef {
  public:
    NodeRef() = default;
    NodeRef(Node* node);  // NOLINT: converting from a node is the point
    Node* Get() const { return alive_.expired() ? nullptr : node_; }
    Node* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

  private:
    std::weak_ptr<void> alive_;
    Node* node_ = nullptr;
};

// Old node → its copy, used to point copied components at the copied nodes.
using NodeMap = std::unordered_map<const Node*, Node*>;

class Node {
  public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    // ---- hierarchy
    Node* Parent() const { return parent_; }
    Node* Root();
    std::size_t ChildCount() const { return children_.size(); }
    Node* Child(std::size_t i) const { return children_[i].get(); }
    Node& AddChild(std::unique_ptr<Node> child, int index = -1);
    Node& CreateChild(std::string name);
    // Moves this node under another parent (keeping its local transform); null destroys it.
    // Structural changes take effect at once for every caller; a frame pass already walking the tree
    // keeps to the nodes and order it started with (World.h).
    void SetParent(Node* newParent, int index = -1);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    // A direct child by name; first match in sibling order.
    Node* FindChild(std::string_view name) const;
    // "A/B/C" from this node's children; empty path yields this node.
    Node* Find(std::string_view path) const;
    // Throws std::runtime_error naming the path when absent: for operations that must have their objects.
    Node& Require(std::string_view path) const;
    // Every descendant (depth first, this node included) whose name matches.
    void FindAllNamed(std::string_view name, std::vector<Node*>& out);
    std::string Path() const;

    // ---- visibility
    bool ActiveSelf() const { return active_; }
    void SetActive(bool active);
    bool ActiveInHierarchy() const;

    // ---- transform (local; the position is the pivot's offset from the parent's pivot)
    Vec3 LocalPosition() const { return position_; }
    void SetLocalPosition(Vec3 p) { position_ = p; }
    void SetLocalPosition(float x, float y) { position_ = {x, y, 0}; }
    Vec3 LocalScale() const { return scale_; }
    void SetLocalScale(Vec3 s) { scale_ = s; }
    void SetLocalScale(float s) { scale_ = {s, s, s}; }
    float Rotation() const { return rotation_; }  // degrees about the screen axis, counter-clockwise
    void SetRotation(float degrees) { rotation_ = degrees; }
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 s) { size_ = s; }
    void SetSize(float w, float h) { size_ = {w, h}; }
    Vec2 Pivot() const { return pivot_; }
    void SetPivot(Vec2 p) { pivot_ = p; }
    // Clips drawing and hit-testing of the descendants to this node's rectangle.
    bool ClipsChildren() const { return clips_; }
    void SetClipsChildren(bool clips) { clips_ = clips; }

    Affine LocalTransform() const;
    Affine WorldTransform() const;   // local → canvas units
    Vec2 ScreenPosition() const;     // the pivot in canvas units, origin bottom-left
    void SetScreenPosition(Vec2 p);  // moves the pivot to a canvas point
    Rect LocalRect() const;          // the node's rectangle around its pivot, in its own units
    bool HitTest(Vec2 canvasPoint) const;
    Vec2 ToLocal(Vec2 canvasPoint) const;

    // ---- components
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    void Attach(std::unique_ptr<Component> component);

    // ---- life
    // A deep copy of this subtree with every component copied, not yet attached anywhere.
    std::unique_ptr<Node> Clone() const;
    // Marks the subtree for removal at the end of the frame (immediately when it belongs to no world).
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }
    World* GetWorld() const;
    void SetWorld(World* world) { world_ = world; }  // only a scene root holds one

    std::shared_ptr<void> AliveToken() const { return alive_; }

  private:
    friend class World;
    friend class Component;
    // Brings every component of the subtree in line with where it now is: OnEnable for one that has
    // become active and enabled in a world, OnDisable for one that no longer is. Hooks stay paired
    // however the tree changes while they run.
    void SyncSubtree();
    void SyncComponent(Component& c, bool noteStart);
    // This node and its descendants, parents first, leaving out inactive (and, if asked, destroyed)
    // subtrees: the list a walk that runs hooks goes by.
    template <class List>
    void AppendSubtree(List& out, bool skipDestroyed) {
        if (!active_ || (skipDestroyed && destroyed_)) return;
        out.emplace_back(this);
        for (auto& c : children_) c->AppendSubtree(out, skipDestroyed);
    }
    // Out of its parent's list, on its way to another parent or out of the tree.
    std::unique_ptr<Node> Detach(const Node* newParent = nullptr);
    void MarkDestroyed();
    std::unique_ptr<Node> CloneInto(NodeMap& map) const;

    std::string name_;
    std::string tag_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool destroyed_ = false;
    bool clips_ = false;
    Vec3 position_{};
    Vec3 scale_{1, 1, 1};
    float rotation_ = 0;
    Vec2 size_{100, 100};
    Vec2 pivot_{0.5f, 0.5f};
    World* world_ = nullptr;
    std::shared_ptr<void> alive_ = std::make_shared<char>(0);
};

}  // namespace vt
