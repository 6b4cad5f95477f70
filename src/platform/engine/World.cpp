#include "platform/engine/World.h"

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

void World::SetScene(std::unique_ptr<Node> root) {
    if (root_) {
        root_->SetWorld(nullptr);
        DestroyNow(*root_);
    }
    root_ = std::move(root);
    root_->SetWorld(this);
    // Everything in the new scene wakes at once, as if it had just been added.
    for (std::size_t i = 0; i < root_->ChildCount(); ++i) {
        auto child = root_->Child(i);
        if (child->ActiveSelf()) {
            child->SetActive(false);
            child->SetActive(true);
        }
    }
    unstarted_ = true;
}

void World::Step(float dt) {
    dt_ = dt;
    time_ += dt;
    ++frame_;

    RouteInput();
    if (unstarted_) {
        unstarted_ = false;
        StartPending(*root_);
    }

    fixedAccumulator_ += dt;
    int steps = 0;
    while (fixedAccumulator_ + 1e-9 >= kFixedStep && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= kFixedStep;
        ++steps;
        FixedStep(*root_, kFixedStep);
        triggers_.Step(*root_);
    }
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;  // a long stall is not replayed

    UpdateTree(*root_, dt);
    coroutines_.ResumeFrame(time_, frame_);
    coroutines_.ResumeEndOfFrame();
    FlushDestroys();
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

void World::StartPending(Node& n) {
    if (!n.ActiveSelf() || n.IsDestroyed()) return;
    auto& comps = n.components_;
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component& c = *comps[i];
        if (!c.started_ && c.enabled_) {
            c.started_ = true;
            c.Start();
        }
    }
    for (std::size_t i = 0; i < n.ChildCount(); ++i) StartPending(*n.Child(i));
}

void World::FixedStep(Node& n, float dt) {
    if (!n.ActiveSelf() || n.IsDestroyed()) return;
    auto& comps = n.components_;
    for (std::size_t i = 0; i < comps.size(); ++i)
        if (comps[i]->enabled_ && comps[i]->started_) comps[i]->FixedUpdate(dt);
    for (std::size_t i = 0; i < n.ChildCount(); ++i) FixedStep(*n.Child(i), dt);
}

void World::UpdateTree(Node& n, float dt) {
    if (!n.ActiveSelf() || n.IsDestroyed()) return;
    auto& comps = n.components_;
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component& c = *comps[i];
        if (!c.enabled_) continue;
        // A component added during this frame starts before its first update.
        if (!c.started_) {
            c.started_ = true;
            c.Start();
        }
        c.Update(dt);
    }
    for (std::size_t i = 0; i < n.ChildCount(); ++i) UpdateTree(*n.Child(i), dt);
}

namespace {
template <class F>
void ForEachActive(Node& n, F&& f) {
    if (!n.ActiveSelf() || n.IsDestroyed()) return;
    for (std::size_t i = 0; i < n.Components().size(); ++i)
        if (n.Components()[i]->Enabled()) f(*n.Components()[i]);
    for (std::size_t i = 0; i < n.ChildCount(); ++i) ForEachActive(*n.Child(i), f);
}
}  // namespace

void World::NotifyApplicationPause(bool paused) {
    ForEachActive(*root_, [&](Component& c) { c.OnApplicationPause(paused); });
}

void World::NotifyApplicationFocus(bool focused) {
    ForEachActive(*root_, [&](Component& c) { c.OnApplicationFocus(focused); });
}

void World::QueueDestroy(Node& node) {
    destroyQueue_.emplace_back(&node);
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
    for (std::size_t i = 0; i < n.ChildCount(); ++i) DestroyNow(*n.Child(i));
    coroutines_.StopAll(&n);
    for (auto& c : n.components_) c->OnDestroy();
}

}  // namespace vt
