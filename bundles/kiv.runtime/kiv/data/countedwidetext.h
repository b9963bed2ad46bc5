#pragma once
// A wide text in a counted block, shared by a variant and its copies instead of copied: a copy
// counts up, the last holder to let go frees it, and a holder that changes the text while
// others hold it takes a block of its own first. A text handed out for writing in place is
// pinned: it stays with its one holder, and a copy of that holder gets a block of its own.
// The count is atomic, so the copies may live on different threads.

#include <atomic>
#include <string>
#include <string_view>

namespace kiv::data {

class CountedWideText : public std::wstring {
public:
    // A block of one holder with a copy of the text.
    static std::wstring* make(std::wstring_view text);
    // One more holder of the text, or a block of its own with a copy when it is pinned.
    static std::wstring* share(std::wstring* text);
    static void release(std::wstring* text) noexcept;
    // True while the caller is the text's only holder, so the text may change in place.
    static bool sole(const std::wstring* text) noexcept {
        return of(text)->holders_.load(std::memory_order_acquire) <= 1;
    }
    // False once the text is pinned.
    static bool shareable(const std::wstring* text) noexcept {
        return of(text)->holders_.load(std::memory_order_relaxed) != kPinned;
    }
    // Keeps the text with its one holder from now on; the caller is its only holder.
    static void pin(std::wstring* text) noexcept {
        of(text)->holders_.store(kPinned, std::memory_order_relaxed);
    }

private:
    static constexpr int kPinned = 0;

    static CountedWideText* of(std::wstring* text) { return static_cast<CountedWideText*>(text); }
    static const CountedWideText* of(const std::wstring* text) {
        return static_cast<const CountedWideText*>(text);
    }
    static void recycle(CountedWideText* block) noexcept;

    std::atomic<int> holders_{1};
};

}  // namespace kiv::data
