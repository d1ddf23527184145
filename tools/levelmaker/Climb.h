#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "scenes/levelpack/LevelPack.h"
#include "tools/levelmaker/NearCopies.h"

// The long run of levels after the bands: wheels of several sizes, mixed, ordered by difficulty
// (Difficulty.h) in waves like the bands before them. Each wave climbs evenly from an easier start to its
// peak, and each peak stands higher than the last, from where the bands leave off to the hardest
// difficulty the unused wheels can keep up.
namespace levelpack {

struct Climb {
    int levels = 0;            // how many levels follow the bands
    std::vector<int> letters;  // the wheel sizes it mixes
    int waveLevels = 50;       // the levels of one wave
    int startPercent = 65;     // a wave starts at this share of its peak
};

// Levels 351-1000 in thirteen waves of five-, six- and seven-letter wheels. The word lists allow 76
// three-letter wheels with three words or more and 534 four-letter ones with four or more; none scores
// more than 26 and 83 points, far below the climb's easiest levels (about 105), so it leaves them out.
inline const Climb kClimb = {650, {5, 6, 7}, 50, 65};

// A wheel some level could use, with its difficulty in points; tieBreak orders wheels of the same difficulty.
struct RatedWheel {
    const Level* level;
    std::uint64_t tieBreak;
    int points;
};

struct ClimbResult {
    std::vector<Level> levels;
    std::vector<int> points;  // each level's difficulty
    int from = 0;             // the difficulty the climb starts at ...
    int to = 0;               // ... and the one it reaches
    std::string error;        // set when the pool ran out; the climb is then short
};

// The climb's difficulty at its i-th level (from 0): wave w of n peaks at from + (to - from) * (w + 1) / n.
int climbTarget(const Climb& plan, int i, int from, int to);

// The highest difficulty the climb can reach from `from` so that, for every difficulty on the way, the pool
// holds half as many wheels again as the climb asks for at or above it: enough to choose among sizes to
// the very end, without leaving the hardest levels to whatever is left.
int reachableTop(const std::vector<RatedWheel>& pool, const Climb& plan, int from);

// Makes the climb from wheels of the pool (all of them unused, each letter set at most once), starting at
// `from`. For each level it takes, of every size, the wheel nearest the climb's difficulty there; of those
// within two points (six for another size after four levels of one) it takes the size used longest ago, so
// the sizes take turns; otherwise the nearest.
// With taken, a wheel whose level is a near-copy of one taken (NearCopies.h) is passed over, and each
// level chosen is added to it.
ClimbResult makeClimb(const std::vector<RatedWheel>& pool, const Climb& plan, int from, NearCopies* taken = nullptr);

}  // namespace levelpack
