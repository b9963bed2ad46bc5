#pragma once
// The runtime's re-entrant mutual-exclusion lock and its scoped holder.

#include <memory>
#include <mutex>

#include "kivcommon/api.h"

namespace kiv {

// A lock that the holding thread may enter again; every enter needs one leave on that thread.
class KIV_API Lock {
public:
    Lock();
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

    void enter() const;
    void leave() const;

private:
    std::unique_ptr<std::recursive_mutex> section_;
};

// Holds a Lock for the lifetime of the scope.
class ScopedLock {
public:
    explicit ScopedLock(const Lock& lock) : lock_(lock) { lock_.enter(); }
    ~ScopedLock() { lock_.leave(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    const Lock& lock_;
};

}  // namespace kiv
