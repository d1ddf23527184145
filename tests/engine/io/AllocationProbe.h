#pragma once
#include <cstddef>

namespace iotest {

/// Records the largest single heap allocation made on this thread while alive. Measures only in
/// builds without a sanitizer (which brings its own allocator); there available() is false.
class AllocationProbe {
public:
    AllocationProbe();
    ~AllocationProbe();
    AllocationProbe(const AllocationProbe&) = delete;
    AllocationProbe& operator=(const AllocationProbe&) = delete;
    std::size_t largest() const;
    static bool available();
};

}  // namespace iotest
