#pragma once
// An allocator like `Base<T>` whose elements made without arguments get no value (a scalar is
// left as it is): a vector's resize then gives room for the caller to fill without writing it
// first.

#include <new>
#include <type_traits>
#include <utility>

namespace kiv {

template <template <class> class Base, class T>
class UnfilledAllocator : public Base<T> {
public:
    template <class U>
    struct rebind {
        using other = UnfilledAllocator<Base, U>;
    };

    UnfilledAllocator() noexcept = default;
    template <class U>
    UnfilledAllocator(const UnfilledAllocator<Base, U>&) noexcept {}

    template <class U>
    void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

}  // namespace kiv
