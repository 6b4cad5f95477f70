#pragma once
// The world runs frames over one scene. Frame order (tests rely on it):
//   1. input: queued pointer and key events are applied and routed to components
//   2. Start of components that have not started
//   3. fixed steps of 0.02 s, as many as the elapsed time needs (at most 8 a frame), then triggers
//   4. Update(dt) of every active component, in tree order
//   5. waiting sequences
//   6. end-of-frame sequences
//   7. deferred destroys
//   8. the frame is drawn (by the host)
// Each step is a pass over a list of the scene's nodes made when it began, in tree order: a node
// added during a pass waits for the next one, a moved node is visited once (in the place it had), a
// destroyed, hidden or disabled one is passed over. Structural changes themselves take effect at
// once, so the code that makes them sees them. What would free nodes a pass still holds (a new
// scene) waits for the end of the pass.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/Physics.h"
#include "platform/engine/PointerRouter.h"

namespace vt {

class World {
  public:
    static constexpr float kFixedStep = 0.02f;
    static constexpr int kMaxFixedStepsPerFrame = 8;

    World();
    ~World();
    World(const World&) = delete;

    // The scene root: not part of paths, holds the scene's top-level objects.
    Node& Root() { return *root_; }
    // Replaces the whole scene: the old one's live components get OnDisable, then all of its
    // components OnDestroy, leaves first. Asked during a pass, it happens when the pass ends.
    void SetScene(std::unique_ptr<Node> root);
    // A scene change requested during a frame happens after its deferred destroys.
    void RequestScene(std::function<std::unique_ptr<Node>()> build) { pendingScene_ = std::move(build); }

    void Step(float dt);
    // Tells every active component that the app paused or resumed, or gained or lost focus.
    void NotifyApplicationPause(bool paused);
    void NotifyApplicationFocus(bool focused);

    double Time() const { return time_; }
    float DeltaTime() const { return dt_; }
    std::uint64_t FrameCount() const { return frame_; }

    Input& GetInput() { return input_; }
    // Every text of the scene is drawn this much larger (the larger-text setting); a text that would no
    // longer fit its box is shrunk back, never below its own size.
    float textScale = 1;
    Coroutines& GetCoroutines() { return coroutines_; }
    PointerRouter& Pointers() { return pointers_; }

    // Called by nodes.
    void QueueDestroy(Node& node);
    void NoteLeaving(const Node& node);
    void NoteComponent(Component&) { unstarted_ = true; }

  private:
    template <class F>
    void AsPass(F&& body);
    template <class F>
    void ForEachComponent(F&& visit);
    void RouteInput();
    void StartPending();
    void FixedStep(float dt);
    void UpdateTree(float dt);
    void FlushDestroys();
    void DestroyNow(Node& n);

    std::unique_ptr<Node> root_;
    std::function<std::unique_ptr<Node>()> pendingScene_;
    int busy_ = 0;                         // passes running now
    std::unique_ptr<Node> deferredScene_;  // SetScene during a pass
    // A pass's list holds plain pointers, cheap to make every frame; the nodes that left the world
    // while a list was walked (their holder may free them) are passed over by address.
    int walking_ = 0;
    std::vector<const Node*> left_;
    std::vector<Node*> spareList_;  // kept for its capacity
    Input input_;
    Coroutines coroutines_;
    PointerRouter pointers_;
    TriggerTracker triggers_;
    std::vector<NodeRef> destroyQueue_;
    double time_ = 0;
    double fixedAccumulator_ = 0;
    float dt_ = 0;
    std::uint64_t frame_ = 0;
    bool unstarted_ = false;
};

}  // namespace vt
