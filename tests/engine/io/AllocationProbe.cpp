#include "AllocationProbe.h"

#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define IOTEST_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define IOTEST_SANITIZED 1
#endif

namespace iotest {
namespace {
thread_local int t_depth = 0;
thread_local std::size_t t_largest = 0;
}  // namespace

AllocationProbe::AllocationProbe() {
    if (t_depth++ == 0) t_largest = 0;
}
AllocationProbe::~AllocationProbe() { --t_depth; }
std::size_t AllocationProbe::largest() const { return t_largest; }

#ifdef IOTEST_SANITIZED
bool AllocationProbe::available() { return false; }
#else
bool AllocationProbe::available() { return true; }
#endif

}  // namespace iotest

#ifndef IOTEST_SANITIZED
// Plain operator new and delete for the whole test binary, so the probe sees every allocation. The
// array, sized and nothrow forms of the standard library forward to these.
void* operator new(std::size_t size) {
    if (iotest::t_depth > 0 && size > iotest::t_largest) iotest::t_largest = size;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif
