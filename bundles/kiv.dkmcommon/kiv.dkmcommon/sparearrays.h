#pragma once
// The large arrays of released value buffers, kept for the next buffer that makes room for as
// many values: a view loaded again (a page shown again, a storage read anew) writes into pages
// already faulted in instead of fresh ones the kernel maps and zeroes one by one, and gives
// back none to it meanwhile. Only arrays of at least kSpareArrayBytes are kept, at most
// kSpareBytes of them in all (the oldest of a type dropped first); any thread may give and take.
// Not the store's huge block cache (kiv/store/hugeblocks.h): that keeps blocks of 1 MiB or more
// by their exact mapped size, so a day's field buffers, grown as they fill, were taken from it
// far less often (a day into the chart view 1.38-1.42x its bare select where these give 1.2x).

#include <cstddef>
#include <deque>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace kiv::dkmcommon {

constexpr std::size_t kSpareArrayBytes = 256 * 1024;
constexpr std::size_t kSpareBytes = 32 * 1024 * 1024;

// The bytes kept across every type of array, under one lock.
struct SpareArrayBudget {
    static inline std::mutex lock;
    static inline std::size_t bytes = 0;
};

template <class Vector>
class SpareArrays {
public:
    static std::size_t bytesOf(const Vector& values) {
        return values.capacity() * sizeof(typename Vector::value_type);
    }

    // Keeps the array's room, its values dropped, when it is large enough (`values` is then
    // left without room). Called by buffers' destructors: it throws nothing, and when there is
    // no memory to note the array in, the buffer frees it itself.
    static void give(Vector& values) noexcept {
        const std::size_t bytes = bytesOf(values);
        if (bytes < kSpareArrayBytes || bytes > kSpareBytes) return;
        values.clear();
        std::vector<Vector> dropped;  // freed outside the lock
        try {
            std::lock_guard<std::mutex> hold(SpareArrayBudget::lock);
            // Only arrays of this type are dropped for it: where the others' leave it no room,
            // nothing is dropped for nothing.
            if (SpareArrayBudget::bytes - ownBytes_ + bytes > kSpareBytes) return;
            std::deque<Vector>& kept = arrays();
            while (SpareArrayBudget::bytes + bytes > kSpareBytes) {
                dropped.push_back(std::move(kept.front()));
                kept.pop_front();
                const std::size_t freed = bytesOf(dropped.back());
                SpareArrayBudget::bytes -= freed;
                ownBytes_ -= freed;
            }
            kept.push_back(std::move(values));
            SpareArrayBudget::bytes += bytes;
            ownBytes_ += bytes;
        } catch (const std::bad_alloc&) {
            return;
        }
        values = Vector();
    }

    // An empty `into` takes the smallest kept array with room for `count` values and at most
    // twice that; false when none fits (`into` is left as it is).
    static bool take(std::size_t count, Vector& into) {
        if (!into.empty() || count * sizeof(typename Vector::value_type) < kSpareArrayBytes) {
            return false;
        }
        std::lock_guard<std::mutex> hold(SpareArrayBudget::lock);
        std::deque<Vector>& kept = arrays();
        auto best = kept.end();
        for (auto it = kept.begin(); it != kept.end(); ++it) {
            const std::size_t room = it->capacity();
            if (room >= count && room / 2 <= count &&
                (best == kept.end() || room < best->capacity())) {
                best = it;
            }
        }
        if (best == kept.end()) return false;
        SpareArrayBudget::bytes -= bytesOf(*best);
        ownBytes_ -= bytesOf(*best);
        into.swap(*best);
        kept.erase(best);
        return true;
    }

    // Arrays kept of this type.
    static std::size_t count() {
        std::lock_guard<std::mutex> hold(SpareArrayBudget::lock);
        return arrays().size();
    }
    // Drops every array kept of this type.
    static void clear() {
        std::deque<Vector> dropped;
        std::lock_guard<std::mutex> hold(SpareArrayBudget::lock);
        SpareArrayBudget::bytes -= ownBytes_;
        ownBytes_ = 0;
        dropped.swap(arrays());
    }

private:
    static inline std::size_t ownBytes_ = 0;  // of this type's kept arrays, under the lock

    // Made once and never destroyed: buffers released while the program ends still give.
    static std::deque<Vector>& arrays() {
        static auto* kept = new std::deque<Vector>();
        return *kept;
    }
};

}  // namespace kiv::dkmcommon
