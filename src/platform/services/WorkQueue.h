#pragma once
// One background thread that runs jobs in the order they were posted: for work that may block
// (helper programs, the desktop bus) and must never hold up a frame.
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace vt {

class WorkQueue {
  public:
    // At exit the queue is run to its end, but for no longer than `exitBudget`: a hung helper
    // must not keep the app from closing (the thread is then left to the process' end).
    explicit WorkQueue(std::chrono::milliseconds exitBudget = std::chrono::milliseconds(3000));
    ~WorkQueue();
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    // Jobs must own what they use (they may outlive the poster at exit).
    void Post(std::function<void()> job);
    // Blocks until every job posted before it has run (tests; nothing on the main path).
    void Flush();

  private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::thread thread_;
    std::chrono::milliseconds exitBudget_;
};

}  // namespace vt
