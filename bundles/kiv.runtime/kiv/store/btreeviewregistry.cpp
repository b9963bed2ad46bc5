#include "kiv/store/btreeviewregistry.h"

#include <mutex>
#include <unordered_map>

namespace kiv {

namespace {

struct Registry {
    std::mutex lock;
    uint64_t last = 0;
    std::unordered_map<uint64_t, BTreeView*> views;
};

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
}

BTreeView* BTreeViewRegistry::find(uint64_t number) {
    if (number == 0) return nullptr;
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = r.views.find(number);
    return it != r.views.end() ? it->second : nullptr;
}

}  // namespace kiv
