#include "kiv/data/countedwidetext.h"

#include "kiv/data/threadshelf.h"

namespace kiv::data {

namespace {

// A block kept for reuse holds at most this many characters' room.
constexpr std::size_t kMostKeptRoom = 64;

void freeCountedWideText(CountedWideText* block) noexcept {
    delete block;
}

using CountedWideTextShelf = ThreadShelf<CountedWideText, freeCountedWideText>;

}  // namespace

std::wstring* CountedWideText::make(std::wstring_view text) {
    CountedWideText* block = CountedWideTextShelf::take();
    if (block == nullptr) {
        block = new CountedWideText;
    } else {
        block->holders_.store(1, std::memory_order_relaxed);
    }
    block->assign(text);
    return block;
}

std::wstring* CountedWideText::share(std::wstring* text) {
    CountedWideText* block = of(text);
    if (block->holders_.load(std::memory_order_relaxed) == kPinned) return make(*text);
    block->holders_.fetch_add(1, std::memory_order_relaxed);
    return text;
}

void CountedWideText::release(std::wstring* text) noexcept {
    CountedWideText* block = of(text);
    if (block->holders_.load(std::memory_order_relaxed) != kPinned &&
        block->holders_.fetch_sub(1, std::memory_order_acq_rel) != 1) {
        return;
    }
    recycle(block);
}

void CountedWideText::recycle(CountedWideText* block) noexcept {
    if (block->capacity() > kMostKeptRoom || !CountedWideTextShelf::keep(block)) delete block;
}

}  // namespace kiv::data
