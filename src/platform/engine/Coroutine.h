#pragma once
// Waiting sequences as C++20 coroutines, resumed on the main thread in a fixed place of the frame:
//   Task Blink() { co_await Wait(0.2); ...; co_await NextFrame(); ...; co_await Until([&]{ return done; }); }
//   world.Coroutines().Start(Blink(), &owner);
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/Node.h"

namespace vt {

class Coroutines;

struct WaitCondition {
    enum Kind { None, Seconds, Frames, EndOfFrame, Until, Child } kind = None;
    double untilTime = 0;
    std::uint64_t untilFrame = 0;
    std::function<bool()> predicate;
    std::uint64_t child = 0;
};

class Task {
  public:
    struct promise_type {
        Coroutines* scheduler = nullptr;
        WaitCondition wait;
        Task get_return_object() { return Task{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Task() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }

    // co_await on a task runs it as a sequence of its own and continues when it has ended.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}

  private:
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    WaitCondition condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes once this much frame time has passed (checked each frame, after the per-frame callbacks).
detail::WaitAwaiter Wait(double seconds);
// Resumes in the pass of the next frame.
detail::WaitAwaiter NextFrame();
detail::WaitAwaiter WaitFrames(std::uint64_t frames);
// Resumes at the end of the current frame, after every per-frame callback and sequence.
detail::WaitAwaiter EndOfFrame();
// Resumes in the first pass in which the condition holds.
detail::WaitAwaiter Until(std::function<bool()> condition);

class Coroutines {
  public:
    using Id = std::uint64_t;
    Coroutines() = default;
    Coroutines(const Coroutines&) = delete;
    ~Coroutines();

    // Runs the sequence at once up to its first wait. With an owner, it ends when the owner is destroyed.
    Id Start(Task task, Node* owner = nullptr);
    void Stop(Id id);
    void StopAll(const Node* owner);
    bool IsRunning(Id id) const;
    std::size_t Count() const { return entries_.size(); }

    // Called by the world: frame time and count as of this frame.
    void ResumeFrame(double time, std::uint64_t frame);
    void ResumeEndOfFrame();

    // The owner of the sequence that is running now, so that a sequence it awaits ends with it too.
    Node* RunningOwner() const;
    double Time() const { return time_; }
    std::uint64_t Frame() const { return frame_; }

  private:
    struct Entry {
        Id id;
        Task::Handle handle;
        NodeRef owner;
        bool hasOwner;
        bool stopped = false;
    };
    bool Ready(const Entry& e, bool endOfFrame) const;
    void Resume(std::size_t index);
    void Sweep();

    std::vector<Entry> entries_;
    Id nextId_ = 1;
    double time_ = 0;
    std::uint64_t frame_ = 0;
    Id running_ = 0;
};

}  // namespace vt
