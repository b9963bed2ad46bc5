#pragma once
// A few heap objects of one kind released on a thread, kept there for the next ones made, so
// a short-lived value (a record made for one value, a wide text copied over a number) takes no
// heap block when one was just given back. What a thread keeps goes when the thread ends.

namespace kiv::data {

// `Free` hands an object back to the heap; at most `N` are kept on each thread.
template <class T, void (*Free)(T*) noexcept, int N = 16>
class ThreadShelf {
public:
    // A kept object, or null when none is.
    static T* take() noexcept {
        Slots& slots = slots_;
        return slots.count > 0 ? slots.kept[--slots.count] : nullptr;
    }

    // False, and the caller frees it, when the shelf is full or its thread is ending.
    static bool keep(T* object) noexcept {
        Slots& slots = slots_;
        if (slots.count >= N || slots.closed) return false;
        if (!slots.drains) {
            slots.drains = true;
            drainAtThreadEnd();
        }
        slots.kept[slots.count++] = object;
        return true;
    }

private:
    // Trivial, so it is there for the whole thread, also after its drain has run.
    struct Slots {
        T* kept[N];
        int count;
        bool closed;
        bool drains;
    };
    struct Drain {
        ~Drain() {
            Slots& slots = slots_;
            slots.closed = true;
            while (slots.count > 0) Free(slots.kept[--slots.count]);
        }
    };
    static void drainAtThreadEnd() noexcept {
        static thread_local Drain drain;
        (void)drain;
    }

    // The runtime library is loaded with the program, so its few bytes of thread storage are
    // reached directly instead of through a call.
    __attribute__((tls_model("initial-exec"))) static thread_local Slots slots_;
};

template <class T, void (*Free)(T*) noexcept, int N>
__attribute__((tls_model("initial-exec"))) thread_local
    typename ThreadShelf<T, Free, N>::Slots ThreadShelf<T, Free, N>::slots_{};

}  // namespace kiv::data
