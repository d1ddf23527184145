#include "tools/levelmaker/Climb.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <tuple>

namespace levelpack {

namespace {

constexpr int kTolerance = 2;  // points from the target at which any size will do
constexpr int kLongRun = 4;    // after this many levels of one size, the others are near at three times that

// The unused wheels of one size as (points, tieBreak, index in the pool): easiest first, ties in the seed's order.
using Shelf = std::set<std::tuple<int, std::uint64_t, std::size_t>>;

// The wheel of the shelf nearest the target: the easier one when two are as near; none when empty.
Shelf::const_iterator nearest(const Shelf& shelf, int target) {
    auto above = shelf.lower_bound({target, 0, 0});
    if (above == shelf.begin()) return above;
    const int belowPoints = std::get<0>(*std::prev(above));
    auto below = shelf.lower_bound({belowPoints, 0, 0});  // the first of the wheels with that difficulty
    if (above == shelf.end()) return below;
    return std::get<0>(*above) - target < target - belowPoints ? above : below;
}

}  // namespace

int climbTarget(const Climb& plan, int i, int from, int to) {
    const int length = std::max(2, plan.waveLevels);
    const int waves = std::max(1, (plan.levels + length - 1) / length);
    const int wave = i / length;
    const int peak = from + (to - from) * (wave + 1) / waves;
    const int start = peak * plan.startPercent / 100;
    return start + (peak - start) * (i % length) / (length - 1);
}

int reachableTop(const std::vector<RatedWheel>& pool, const Climb& plan, int from) {
    std::map<int, int> atLeast;  // difficulty -> wheels at least that hard
    for (const RatedWheel& r : pool) ++atLeast[r.points];
    int running = 0;
    for (auto it = atLeast.rbegin(); it != atLeast.rend(); ++it) it->second = (running += it->second);
    auto supply = [&](int points) {
        const auto it = atLeast.lower_bound(points);
        return it == atLeast.end() ? 0 : it->second;
    };
    const int hardest = atLeast.empty() ? from : atLeast.rbegin()->first;
    for (int to = hardest; to > from; --to) {
        std::vector<int> targets;
        for (int i = 0; i < plan.levels; ++i) targets.push_back(climbTarget(plan, i, from, to));
        std::sort(targets.begin(), targets.end());
        bool enough = true;
        for (std::size_t k = 0; enough && k < targets.size(); ++k) {
            // targets.size() - k of them are at least targets[k]
            const int asked = static_cast<int>(targets.size() - k);
            enough = 2 * supply(targets[k]) >= 3 * asked;
        }
        if (enough) return to;
    }
    return from;
}

ClimbResult makeClimb(const std::vector<RatedWheel>& pool, const Climb& plan, int from, NearCopies* taken) {
    ClimbResult out;
    out.from = from;
    out.to = reachableTop(pool, plan, from);
    std::map<int, Shelf> shelves;  // by letter count
    for (int letters : plan.letters) shelves[letters];
    for (std::size_t i = 0; i < pool.size(); ++i) {
        const auto shelf = shelves.find(static_cast<int>(pool[i].level->letters.size()));
        if (shelf != shelves.end()) shelf->second.insert({pool[i].points, pool[i].tieBreak, i});
    }
    std::map<int, int> lastUsed;  // letter count -> the climb level that last had it
    int lastSize = 0;             // the size of the last level, and how many levels in a row had it
    int run = 0;
    for (int letters : plan.letters) lastUsed[letters] = -1;
    for (int i = 0; i < plan.levels; ++i) {
        const int target = climbTarget(plan, i, out.from, out.to);
        // Near enough beats too far; among the near, the size used longest ago; then the nearer; then fewer letters.
        auto rank = [&](int letters, int distance) {
            const bool other = run >= kLongRun && letters != lastSize;
            const bool close = distance <= kTolerance || (other && distance <= 3 * kTolerance);
            return std::tuple{close ? 0 : 1, close ? lastUsed[letters] : 0, distance};
        };
        Shelf* pickShelf = nullptr;
        Shelf::const_iterator pick;
        std::tuple<int, int, int> pickRank;
        for (auto& [letters, shelf] : shelves) {
            auto it = nearest(shelf, target);
            while (taken && it != shelf.end() && taken->copyOf(*pool[std::get<2>(*it)].level)) {
                shelf.erase(it);
                it = nearest(shelf, target);
            }
            if (it == shelf.end()) continue;
            const auto r = rank(letters, std::abs(std::get<0>(*it) - target));
            if (!pickShelf || r < pickRank) {
                pickShelf = &shelf;
                pick = it;
                pickRank = r;
            }
        }
        if (!pickShelf) {
            out.error = "only " + std::to_string(i) + " of " + std::to_string(plan.levels) +
                        " levels of the climb could be made";
            break;
        }
        const RatedWheel& chosen = pool[std::get<2>(*pick)];
        out.levels.push_back(*chosen.level);
        if (taken) taken->add(*chosen.level);
        out.points.push_back(chosen.points);
        const int size = static_cast<int>(chosen.level->letters.size());
        lastUsed[size] = i;
        run = size == lastSize ? run + 1 : 1;
        lastSize = size;
        pickShelf->erase(pick);
    }
    return out;
}

}  // namespace levelpack
