#pragma once
// A least-recently-used cache with a cost budget. Entries used in the current frame are never
// evicted, so a texture already handed out for drawing stays valid until the frame ends; the
// budget may be exceeded within one frame instead.
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <utility>

namespace vt::render {

template <class Key, class Value, class Hash, class Equal>
class LruCache {
  public:
    LruCache(std::size_t costBudget, std::size_t entryLimit) : budget_(costBudget), entryLimit_(entryLimit) {}

    // Lookups take any key type the hash and equality accept (a view of the key: no allocation).
    template <class K>
    Value* Find(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        Touch(it->second);
        return &it->second->value;
    }

    Value& Insert(Key key, Value value, std::size_t cost) {
        if (auto it = index_.find(key); it != index_.end()) Erase(it->second);
        order_.push_front(Entry{std::move(key), std::move(value), cost, frame_});
        index_.emplace(order_.front().key, order_.begin());
        cost_ += cost;
        Trim();
        return order_.front().value;
    }

    // Entries from here on count as used in a new frame.
    void NewFrame() {
        ++frame_;
        Trim();
    }

    template <class Pred>
    void EraseIf(Pred pred) {
        for (auto it = order_.begin(); it != order_.end();) {
            auto next = std::next(it);
            if (pred(it->key, it->value)) Erase(it);
            it = next;
        }
    }

    void Clear() {
        index_.clear();
        order_.clear();
        cost_ = 0;
    }

    std::size_t Cost() const { return cost_; }
    std::size_t Size() const { return order_.size(); }

  private:
    struct Entry {
        Key key;
        Value value;
        std::size_t cost;
        std::uint64_t lastFrame;
    };
    using Iter = typename std::list<Entry>::iterator;

    void Touch(Iter it) {
        it->lastFrame = frame_;
        order_.splice(order_.begin(), order_, it);
    }
    void Erase(Iter it) {
        cost_ -= it->cost;
        index_.erase(it->key);
        order_.erase(it);
    }
    void Trim() {
        while (!order_.empty() && (cost_ > budget_ || order_.size() > entryLimit_)) {
            auto last = std::prev(order_.end());
            if (last->lastFrame == frame_) break;
            Erase(last);
        }
    }

    std::list<Entry> order_;  // most recent first
    std::unordered_map<Key, Iter, Hash, Equal> index_;
    std::size_t budget_;
    std::size_t entryLimit_;
    std::size_t cost_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace vt::render
