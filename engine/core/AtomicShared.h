#pragma once
#include <atomic>
#include <memory>
#include <utility>

namespace eng {

/// A shared pointer that is read and swapped atomically: std::atomic<std::shared_ptr> where the C++
/// library has it, else the library's atomic shared-pointer functions (the web's C++ library is older).
template <class T>
class AtomicShared {
public:
    explicit AtomicShared(std::shared_ptr<T> value) : m_value(std::move(value)) {}
    AtomicShared(const AtomicShared&) = delete;
    AtomicShared& operator=(const AtomicShared&) = delete;

#if defined(__cpp_lib_atomic_shared_ptr)
    std::shared_ptr<T> load() const { return m_value.load(); }
    bool compare_exchange_weak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
        return m_value.compare_exchange_weak(expected, std::move(desired));
    }

private:
    std::atomic<std::shared_ptr<T>> m_value;
#else
    std::shared_ptr<T> load() const { return std::atomic_load(&m_value); }
    bool compare_exchange_weak(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
        return std::atomic_compare_exchange_weak(&m_value, &expected, std::move(desired));
    }

private:
    std::shared_ptr<T> m_value;
#endif
};

}  // namespace eng
