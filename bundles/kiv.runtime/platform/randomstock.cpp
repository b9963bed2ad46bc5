#include "platform/randomstock.h"

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <cstring>

#include "platform/random.h"

namespace kiv::platform {

namespace {

constexpr std::size_t kStockSize = 1024;

// Counts the forks this process came out of; a stock filled under another count is dropped.
std::atomic<uint64_t> forkGeneration{0};

void afterForkInChild() {
    forkGeneration.fetch_add(1, std::memory_order_relaxed);
}

// Zero-initialised, so no thread-exit work: an empty stock needs a fill before use.
struct Stock {
    unsigned char bytes[kStockSize];
    std::size_t left;
    uint64_t generation;
};

thread_local Stock stock;

void refill(Stock& s) {
    // Registered before the first bytes are held, so no fork can copy a stock unseen.
    static const bool watching = (pthread_atfork(nullptr, nullptr, &afterForkInChild), true);
    (void)watching;
    s.left = 0;
    fillRandom(s.bytes, kStockSize);
    s.generation = forkGeneration.load(std::memory_order_relaxed);
    s.left = kStockSize;
}

}  // namespace

void drawRandom(void* buffer, std::size_t size) {
    auto* out = static_cast<unsigned char*>(buffer);
    Stock& s = stock;
    if (s.generation != forkGeneration.load(std::memory_order_relaxed)) s.left = 0;
    while (size > 0) {
        if (s.left == 0) refill(s);
        const std::size_t n = size < s.left ? size : s.left;
        unsigned char* from = s.bytes + (kStockSize - s.left);
        std::memcpy(out, from, n);
        s.left -= n;
        out += n;
        size -= n;
    }
}

}  // namespace kiv::platform
