#pragma once
// A value of its own on each thread, reached until the thread's storage goes: a later
// thread-local destructor or exit handler that asks for it gets null, not a destroyed object.

namespace kiv {

// `Tag` tells apart two kept values of one type.
template <class T, class Tag>
class ThreadKept {
public:
    static T* get() {
        if (gone_) return nullptr;
        thread_local Holder holder;
        return &holder.value;
    }

private:
    struct Holder {
        ~Holder() { gone_ = true; }
        T value;
    };
    // Trivial, so it is there for the whole thread, also after the value has gone.
    static thread_local bool gone_;
};

template <class T, class Tag>
thread_local bool ThreadKept<T, Tag>::gone_ = false;

}  // namespace kiv
