#include "platform/engine/World.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/log/Log.h"

namespace vt {

World::World() : root_(std::make_unique<Node>("Scene")) {
    root_->SetWorld(this);
}

World::~World() {
    // Sequences may hold references into the scene: end them before it goes.
    coroutines_.StopAll(nullptr);
    root_.reset();
}

namespace {
// Counts a scope in and out, also when a hook throws.
struct Counted {
    explicit Counted(int& counter) : count(counter) { ++count; }
    ~Counted() { --count; }
    Counted(const Counted&) = delete;
    int& count;
};
}  // namespace

template <class F>
void World::AsPass(F&& body) {
    {
        Counted busy(busy_);
        body();
    }
    if (busy_ == 0 && deferredScene_) SetScene(std::move(deferredScene_));
}

template <class F>
void World::ForEachComponent(F&& visit) {
    AsPass([&] {
        // A nested pass (a hook that notifies the app's pause) takes an empty list of its own.
        std::vector<Node*> nodes = std::move(spareList_);
        nodes.clear();
        root_->AppendSubtree(nodes, true);
        {
            Counted walking(walking_);
            for (Node* n : nodes) {
                if (!left_.empty() && std::find(left_.begin(), left_.end(), n) != left_.end()) continue;
                if (n->destroyed_) continue;
                // By index: a hook may add components to its node.
                for (std::size_t i = 0; i < n->components_.size(); ++i) {
                    Component& c = *n->components_[i];
                    if (c.live_) visit(c);
                }
            }
        }
        if (walking_ == 0) left_.clear();
        spareList_ = std::move(nodes);
    });
}

void World::SetScene(std::unique_ptr<Node> root) {
    if (!root) return;
    if (busy_ > 0) {
        deferredScene_ = std::move(root);  // the running pass still walks the old scene
        return;
    }
    AsPass([&] {
        if (root_) {
            root_->SetWorld(nullptr);
            root_->SyncSubtree();
            DestroyNow(*root_);
        }
        root_ = std::move(root);
        root_->SetWorld(this);
        // Everything in the new scene wakes at once, as if it had just been added.
        root_->SyncSubtree();
        unstarted_ = true;
    });
}

void World::Step(float dt) {
    if (busy_ > 0) {
        log::Error("World::Step called during a frame: ignored");
        return;
    }
    dt_ = dt;
    time_ += dt;
    ++frame_;

    AsPass([&] { RouteInput(); });
    if (unstarted_) {
        unstarted_ = false;
        StartPending();
    }

    fixedAccumulator_ += dt;
    int steps = 0;
    while (fixedAccumulator_ + 1e-9 >= kFixedStep && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= kFixedStep;
        ++steps;
        FixedStep(kFixedStep);
        AsPass([&] { triggers_.Step(*root_); });
    }
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;  // a long stall is not replayed

    UpdateTree(dt);
    AsPass([&] { coroutines_.ResumeFrame(time_, frame_); });
    AsPass([&] { coroutines_.ResumeEndOfFrame(); });
    AsPass([&] { FlushDestroys(); });
    if (pendingScene_) {
        auto build = std::move(pendingScene_);
        pendingScene_ = nullptr;
        SetScene(build());
    }
}

void World::RouteInput() {
    input_.BeginFrame();
    for (const Input::Raw& raw : input_.TakeQueue()) {
        input_.Apply(raw);
        switch (raw.kind) {
            case Input::Raw::Down:
                pointers_.Down(*root_, raw.id, raw.position);
                break;
            case Input::Raw::Move:
                pointers_.Move(raw.id, raw.position);
                break;
            case Input::Raw::Up:
                pointers_.Up(*root_, raw.id, raw.position);
                break;
            case Input::Raw::Scroll:
                pointers_.Scroll(*root_, raw.position, raw.amount);
                break;
            case Input::Raw::KeyDown:
            case Input::Raw::TextInput:
                break;
        }
    }
}

void World::StartPending() {
    ForEachComponent([](Component& c) {
        if (c.started_) return;
        c.started_ = true;
        c.Start();
    });
}

void World::FixedStep(float dt) {
    ForEachComponent([dt](Component& c) {
        if (c.started_) c.FixedUpdate(dt);
    });
}

void World::UpdateTree(float dt) {
    ForEachComponent([dt](Component& c) {
        // A component added during this frame starts before its first update.
        if (!c.started_) {
            c.started_ = true;
            c.Start();
            if (!c.live_) return;
        }
        c.Update(dt);
    });
}

void World::NotifyApplicationPause(bool paused) {
    ForEachComponent([&](Component& c) { c.OnApplicationPause(paused); });
}

void World::NotifyApplicationFocus(bool focused) {
    ForEachComponent([&](Component& c) { c.OnApplicationFocus(focused); });
}

void World::QueueDestroy(Node& node) {
    destroyQueue_.emplace_back(&node);
}

void World::NoteLeaving(const Node& node) {
    if (walking_ == 0) return;
    std::vector<const Node*> stack{&node};
    while (!stack.empty()) {
        const Node* n = stack.back();
        stack.pop_back();
        left_.push_back(n);
        for (auto& c : n->children_) stack.push_back(c.get());
    }
}

void World::FlushDestroys() {
    // Destroying may queue more (OnDestroy of a component destroying another object).
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : queue) {
            Node* n = ref.Get();
            if (!n) continue;
            if (n == root_.get()) continue;
            // Detaching disables the subtree; then its components hear that it is gone, then it is freed.
            auto owned = n->Parent() ? n->Detach() : nullptr;
            DestroyNow(*n);
        }
    }
}

void World::DestroyNow(Node& n) {
    // Leaves first; the list is made before any hook runs, as hooks may change the subtree.
    std::vector<NodeRef> nodes;
    std::vector<Node*> stack{&n};
    while (!stack.empty()) {
        Node* top = stack.back();
        stack.pop_back();
        nodes.emplace_back(top);
        for (auto& c : top->children_) stack.push_back(c.get());
    }
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        Node* node = it->Get();
        if (!node) continue;
        coroutines_.StopAll(node);
        for (std::size_t i = 0; i < node->components_.size(); ++i) node->components_[i]->OnDestroy();
    }
}

}  // namespace vt
