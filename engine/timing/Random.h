#pragma once
#include <cstdint>

namespace eng {

/// The one shared pseudo-random generator (PCG32). Seeded from the clock in play, from --seed in tests.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x853c49e6748fea9bULL) { reseed(seed); }
    void reseed(std::uint64_t seed);
    std::uint32_t next();
    /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);

private:
    std::uint64_t m_state = 0;
    std::uint64_t m_inc = 0;
};

}  // namespace eng
