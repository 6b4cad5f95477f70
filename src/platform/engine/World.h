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
    // Replaces the whole scene at once (the old one's components get OnDisable/OnDestroy).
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
    Coroutines& GetCoroutines() { return coroutines_; }
    PointerRouter& Pointers() { return pointers_; }

    // Called by nodes.
    void QueueDestroy(Node& node);
    void NoteComponent(Component&) { unstarted_ = true; }

  private:
    void RouteInput();
    void StartPending(Node& n);
    void FixedStep(Node& n, float dt);
    void UpdateTree(Node& n, float dt);
    void FlushDestroys();
    void DestroyNow(Node& n);

    std::unique_ptr<Node> root_;
    std::function<std::unique_ptr<Node>()> pendingScene_;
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
