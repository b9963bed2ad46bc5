#pragma once
// CachedModule: one entry of a navigation window's module cache.

#include "kiv.common/features.h"

namespace kiv::gui {

// One module of the window's cache. Scope 0 goes when its region or pop-up closes, 1
// ("sitemap") at the next site-map load, 2 ("global") at the window's clean-up. The entry
// releases its module when destroyed.
struct CachedModule {
    CachedModule() = default;
    CachedModule(int scope, const common::feature::Module& module);
    ~CachedModule();
    CachedModule(const CachedModule&) = delete;
    CachedModule& operator=(const CachedModule&) = delete;

    int scope = 0;
    bool positioned = false;
    common::feature::Module module;
};

}  // namespace kiv::gui
