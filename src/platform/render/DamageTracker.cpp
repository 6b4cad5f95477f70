#include "platform/render/DamageTracker.h"

#include <algorithm>
#include <limits>

#include "platform/render/RendererShared.h"

namespace vt::render {
namespace {

std::int64_t Area(const SDL_Rect& r) {
    return std::int64_t{r.w} * r.h;
}

// Two boxes are painted as one when that costs no more pixels than painting both, overlapping ones
// too: two leaves crossing corner to corner would otherwise repaint the whole square around them
// (what lies in both boxes is painted twice, and comes out the same).
bool WorthMerging(const SDL_Rect& a, const SDL_Rect& b) {
    return Area(Union(a, b)) <= Area(a) + Area(b);
}

}  // namespace

const std::vector<SDL_Rect>& DamageTracker::Compare(const DisplayList& before, const DisplayList& now,
                                                    SDL_Rect area) {
    rects_.clear();
    area_ = area;
    const int oldCount = static_cast<int>(before.size()), newCount = static_cast<int>(now.size());

    // Old items by look, each hash's chain in paint order, in an open-addressed table kept between
    // frames (no allocation in the steady state).
    std::size_t capacity = 16;
    while (capacity < before.size() * 2) capacity *= 2;
    slotHash_.assign(capacity, 0);
    slotFirst_.assign(capacity, -1);
    nextSameHash_.assign(before.size(), -1);
    auto slotOf = [&](std::uint64_t hash) {
        std::size_t k = static_cast<std::size_t>(hash) & (capacity - 1);
        while (slotFirst_[k] != -1 && slotHash_[k] != hash) k = (k + 1) & (capacity - 1);
        return k;
    };
    for (int j = oldCount - 1; j >= 0; --j) {
        std::size_t k = slotOf(before[j].hash);
        slotHash_[k] = before[j].hash;
        nextSameHash_[j] = slotFirst_[k];
        slotFirst_[k] = j;
    }
    used_.assign(before.size(), 0);
    match_.assign(now.size(), -1);
    for (int i = 0; i < newCount; ++i) {
        for (int j = slotFirst_[slotOf(now[i].hash)]; j != -1; j = nextSameHash_[j]) {
            if (!used_[j] && SameLook(before[j], now[i])) {
                used_[j] = 1;
                match_[i] = j;
                break;
            }
        }
    }

    // The longest run of matched items whose old places still increase (patience sorting).
    tails_.clear();
    previous_.assign(now.size(), -1);
    for (int i = 0; i < newCount; ++i) {
        if (match_[i] < 0) continue;
        auto pos = std::lower_bound(tails_.begin(), tails_.end(), match_[i],
                                    [&](int tail, int old) { return match_[tail] < old; });
        previous_[i] = pos == tails_.begin() ? -1 : *(pos - 1);
        if (pos == tails_.end())
            tails_.push_back(i);
        else
            *pos = i;
    }
    kept_.assign(now.size(), 0);
    for (int i = tails_.empty() ? -1 : tails_.back(); i != -1; i = previous_[i]) kept_[i] = 1;

    for (int i = 0; i < newCount; ++i)
        if (!kept_[i]) Add(now[i].bounds);
    for (int j = 0; j < oldCount; ++j)
        if (!used_[j]) Add(before[j].bounds);
    HoldWhole(now);
    return rects_;
}

void DamageTracker::HoldWhole(const DisplayList& now) {
    for (bool grown = !rects_.empty(); grown;) {
        grown = false;
        for (const DrawItem& item : now) {
            if (!item.wholeOnly) continue;
            for (std::size_t k = 0; k < rects_.size(); ++k) {
                SDL_Rect both;
                if (!Intersect(rects_[k], item.bounds, both) || SameRect(both, item.bounds)) continue;
                SDL_Rect r = Union(rects_[k], item.bounds);
                rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(k));
                Add(r);
                grown = true;
                break;
            }
        }
    }
}

void DamageTracker::Add(SDL_Rect r) {
    if (!Intersect(r, area_, r)) return;
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t k = 0; k < rects_.size(); ++k) {
            if (!WorthMerging(rects_[k], r)) continue;
            r = Union(rects_[k], r);
            rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(k));
            merged = true;
            break;
        }
    }
    rects_.push_back(r);
    if (rects_.size() <= kMaxRects) return;
    // Too many: join the pair that adds the fewest pixels. Overlap left behind is painted twice, which
    // is wasted work but still right.
    // Every box here is non-empty, so their union is their bounding box: plain arithmetic on edges
    // kept apart, which this search over all pairs runs through quickly.
    edges_.clear();
    for (const SDL_Rect& e : rects_) edges_.push_back({e.x, e.y, e.x + e.w, e.y + e.h, Area(e)});
    std::size_t bestA = 0, bestB = 1;
    std::int64_t bestCost = std::numeric_limits<std::int64_t>::max();
    for (std::size_t a = 0; a < edges_.size(); ++a) {
        const Edges ea = edges_[a];
        for (std::size_t b = a + 1; b < edges_.size(); ++b) {
            const Edges& eb = edges_[b];
            std::int64_t cost = std::int64_t{std::max(ea.x1, eb.x1) - std::min(ea.x0, eb.x0)} *
                                    (std::max(ea.y1, eb.y1) - std::min(ea.y0, eb.y0)) -
                                ea.area - eb.area;
            if (cost < bestCost) {
                bestCost = cost;
                bestA = a;
                bestB = b;
            }
        }
    }
    rects_[bestA] = Union(rects_[bestA], rects_[bestB]);
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestB));
}

}  // namespace vt::render
