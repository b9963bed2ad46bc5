#include "kiv/store/btreeviewregistry.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

namespace kiv {

namespace {

struct Registry {
    std::mutex lock;
    uint64_t last = 0;
    std::unordered_map<uint64_t, BTreeView*> views;
    // Raised by every removal: a thread's last answer holds while it is unchanged.
    std::atomic<uint64_t> removals{0};
};

struct LastFound {
    uint64_t number = 0;
    uint64_t removals = 0;
    BTreeView* view = nullptr;
};
// The runtime library is loaded with the program: its thread storage is reached without a call.
__attribute__((tls_model("initial-exec"))) thread_local LastFound t_last;

Registry& registry() {
    static Registry* const instance = new Registry;  // used until the process ends
    return *instance;
}

}  // namespace

uint64_t BTreeViewRegistry::add(BTreeView* view) {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    const uint64_t number = ++r.last;
    r.views.emplace(number, view);
    return number;
}

void BTreeViewRegistry::remove(uint64_t number) {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.views.erase(number);
    r.removals.fetch_add(1, std::memory_order_acq_rel);
}

BTreeView* BTreeViewRegistry::find(uint64_t number) {
    if (number == 0) return nullptr;
    Registry& r = registry();
    const uint64_t removals = r.removals.load(std::memory_order_acquire);
    if (t_last.number == number && t_last.removals == removals) return t_last.view;
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = r.views.find(number);
    BTreeView* view = it != r.views.end() ? it->second : nullptr;
    t_last = {number, removals, view};
    return view;
}

}  // namespace kiv
