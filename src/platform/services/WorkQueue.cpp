/*
 * Runs posted jobs one at a time on a single thread, which shares a mutex, two condition variables
 * and the job list with the queue object. Post wakes the thread; Flush and the destructor wait on
 * `idle` for its progress.
 */
#include "platform/services/WorkQueue.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace vt {

// Held by both the queue and its thread, so a detached thread still has its state after the queue
// is gone.
struct WorkQueue::Shared {
    std::mutex mutex;
    std::condition_variable wake;  // a job arrived, or stop
    std::condition_variable idle;  // the queue ran dry, or the thread ended
    std::deque<std::function<void()>> jobs;
    std::size_t posted = 0, done = 0;
    bool stop = false, finished = false;
};

WorkQueue::WorkQueue(std::chrono::milliseconds exitBudget)
    : shared_(std::make_shared<Shared>()), exitBudget_(exitBudget) {
    thread_ = std::thread([s = shared_] {
        std::unique_lock lock(s->mutex);
        for (;;) {
            s->wake.wait(lock, [&] { return s->stop || !s->jobs.empty(); });
            // Stop alone does not end the loop: the jobs still waiting are run first.
            if (s->jobs.empty()) break;
            auto job = std::move(s->jobs.front());
            s->jobs.pop_front();
            // Unlocked while the job runs, so Post does not wait for it.
            lock.unlock();
            try {
                job();
            } catch (...) {
                // A failed job is that job's business; the queue goes on.
            }
            lock.lock();
            ++s->done;
            s->idle.notify_all();
        }
        s->finished = true;
        s->idle.notify_all();
    });
}

WorkQueue::~WorkQueue() {
    std::unique_lock lock(shared_->mutex);
    shared_->stop = true;
    shared_->wake.notify_all();
    bool finished = shared_->idle.wait_for(lock, exitBudget_, [&] { return shared_->finished; });
    lock.unlock();
    if (finished) {
        thread_.join();
    } else {
        thread_.detach();
    }
}

void WorkQueue::Post(std::function<void()> job) {
    std::lock_guard lock(shared_->mutex);
    // Jobs posted once the destructor has begun are dropped.
    if (shared_->stop) return;
    shared_->jobs.push_back(std::move(job));
    ++shared_->posted;
    shared_->wake.notify_one();
}

void WorkQueue::Flush() {
    std::unique_lock lock(shared_->mutex);
    // Later posts do not lengthen the wait. Calling this from a job would block, since that job is
    // not yet counted as done.
    std::size_t target = shared_->posted;
    shared_->idle.wait(lock, [&] { return shared_->done >= target || shared_->finished; });
}

}  // namespace vt
