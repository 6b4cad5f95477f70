/*
 * Keeps suspended sequences in a list and resumes each one when its wait condition holds. An
 * awaiter writes that condition into the promise of the sequence being suspended, and the frame
 * passes read it back through Ready. Start runs a new sequence immediately, possibly from inside
 * another one, so running_ records which is executing. Ending a sequence takes two steps: it is
 * marked stopped or reaches its end, and Sweep later destroys its frame.
 */
#include "platform/engine/Coroutine.h"

#include <exception>
#include <string>

#include "platform/log/Log.h"

namespace vt {

void Task::promise_type::unhandled_exception() {
    try {
        // Rethrowing gives access to the exception's type. After the log line the sequence counts
        // as done, so a parent awaiting it continues as after a normal end.
        throw;
    } catch (const std::exception& e) {
        log::Error(std::string("Waiting sequence failed: ") + e.what());
    } catch (...) {
        log::Error("Waiting sequence failed");
    }
}

void Task::await_suspend(Handle parent) {
    Coroutines* s = parent.promise().scheduler;
    Node* owner = s->RunningOwner();
    Coroutines::Id child = s->Start(std::move(*this), owner);
    // Start has already run the child to its first wait. Even if the child ended there, the parent
    // stays suspended until a later pass finds it no longer running.
    parent.promise().wait = {WaitCondition::Child, 0, 0, {}, child};
}

namespace detail {
void WaitAwaiter::await_suspend(Task::Handle h) {
    Coroutines* s = h.promise().scheduler;
    WaitCondition c = std::move(condition);
    // Lengths become deadlines here, when the wait begins: Wait(0.2) at time 1.0 is due at 1.2,
    // and NextFrame() in frame 10 is due in frame 11.
    if (c.kind == WaitCondition::Seconds) c.untilTime += s->Time();
    if (c.kind == WaitCondition::Frames) c.untilFrame += s->Frame();
    h.promise().wait = std::move(c);
}
}  // namespace detail

detail::WaitAwaiter Wait(double seconds) {
    return {{WaitCondition::Seconds, seconds, 0, {}, 0}};
}
detail::WaitAwaiter NextFrame() {
    return {{WaitCondition::Frames, 0, 1, {}, 0}};
}
detail::WaitAwaiter WaitFrames(std::uint64_t frames) {
    return {{WaitCondition::Frames, 0, frames, {}, 0}};
}
detail::WaitAwaiter EndOfFrame() {
    return {{WaitCondition::EndOfFrame, 0, 0, {}, 0}};
}
detail::WaitAwaiter Until(std::function<bool()> condition) {
    return {{WaitCondition::Until, 0, 0, std::move(condition), 0}};
}

Coroutines::~Coroutines() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

Coroutines::Id Coroutines::Start(Task task, Node* owner) {
    Task::Handle h = task.Release();
    if (!h) return 0;
    // This must precede Resume, because the awaiters reach the scheduler through the promise.
    h.promise().scheduler = this;
    Id id = nextId_++;
    entries_.push_back({id, h, NodeRef(owner), owner != nullptr});
    Resume(entries_.size() - 1);
    return id;
}

void Coroutines::Stop(Id id) {
    for (auto& e : entries_)
        if (e.id == id) e.stopped = true;
    // While a sequence runs, entries are only marked: sweeping could destroy the frame being
    // executed and shift the indices a pass is using.
    if (running_ == 0) Sweep();
}

void Coroutines::StopAll(const Node* owner) {
    for (auto& e : entries_)
        if (e.hasOwner && e.owner.Get() == owner) e.stopped = true;
    if (running_ == 0) Sweep();
}

Node* Coroutines::RunningOwner() const {
    for (auto& e : entries_)
        if (e.id == running_ && e.hasOwner) return e.owner.Get();
    return nullptr;
}

bool Coroutines::IsRunning(Id id) const {
    for (auto& e : entries_)
        if (e.id == id) return !e.stopped && !e.handle.done();
    return false;
}

bool Coroutines::Ready(const Entry& e, bool endOfFrame) const {
    const WaitCondition& w = e.handle.promise().wait;
    if (endOfFrame) return w.kind == WaitCondition::EndOfFrame;
    switch (w.kind) {
        case WaitCondition::None:
            return true;
        case WaitCondition::Seconds:
            // The small slack lets a deadline count as reached when rounding leaves the time just
            // short of it.
            return time_ + 1e-7 >= w.untilTime;
        case WaitCondition::Frames:
            return frame_ >= w.untilFrame;
        case WaitCondition::EndOfFrame:
            return false;
        case WaitCondition::Until:
            return w.predicate && w.predicate();
        case WaitCondition::Child:
            return !IsRunning(w.child);
    }
    return false;
}

void Coroutines::Resume(std::size_t index) {
    Entry& e = entries_[index];
    if (e.stopped || e.handle.done()) return;
    // hasOwner tells a sequence whose owner is gone, which must end, from one started without an
    // owner, which goes on.
    if (e.hasOwner && (!e.owner || e.owner->IsDestroyed())) {
        e.stopped = true;
        return;
    }
    Id previous = running_;
    running_ = e.id;
    Task::Handle h = e.handle;
    // The old condition is cleared before resuming, since the sequence sets its next one while it
    // runs.
    h.promise().wait = {};
    h.resume();  // may start new sequences: entries_ can grow, so `e` is not used after this
    running_ = previous;
}

void Coroutines::ResumeFrame(double time, std::uint64_t frame) {
    time_ = time;
    frame_ = frame;
    // Sequences started during this pass wait for the next frame.
    std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.stopped || e.handle.done()) continue;
        if (e.hasOwner && (!e.owner || e.owner->IsDestroyed())) {
            e.stopped = true;
            continue;
        }
        if (Ready(e, false)) Resume(i);
    }
    Sweep();
}

void Coroutines::ResumeEndOfFrame() {
    // The count is fixed first, so a sequence started in this pass that waits for the end of the
    // frame is left for the next such pass.
    std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (!e.stopped && !e.handle.done() && Ready(e, true)) Resume(i);
    }
    Sweep();
}

void Coroutines::Sweep() {
    std::erase_if(entries_, [](Entry& e) {
        if (e.stopped || e.handle.done()) {
            // Destroying a suspended frame also runs the destructors of the locals still alive in
            // it.
            e.handle.destroy();
            return true;
        }
        return false;
    });
}

}  // namespace vt
