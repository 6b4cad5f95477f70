#pragma once
// A list of listeners, like a control's on-click: copying a control copies its listeners.
#include <functional>
#include <vector>

namespace vt {

template <class... Args>
class Event {
  public:
    void AddListener(std::function<void(Args...)> f) { listeners_.push_back(std::move(f)); }
    void RemoveAllListeners() { listeners_.clear(); }
    bool Empty() const { return listeners_.empty(); }
    void Invoke(Args... args) const {
        // A listener may change the list (for example by rebuilding the screen): call a copy.
        auto copy = listeners_;
        for (auto& f : copy) f(args...);
    }

  private:
    std::vector<std::function<void(Args...)>> listeners_;
};

}  // namespace vt
