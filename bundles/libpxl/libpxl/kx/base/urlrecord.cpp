/*
 * Collects the resource URLs asked for and, separately, those that failed between a begin and an
 * end call, sorted and free of duplicates. The recorder pointer doubles as the on/off switch:
 * while it is null, additions are dropped and return false.
 */
#include "kx/base/urlrecord.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <set>

#include "kx/base/encoding.h"
#include "kx/base/lock.h"

namespace kx {

namespace {

// The URLs recorded since the last begin.
struct UrlRecorder {
    Lock lock;
    std::set<std::wstring, Utf16Less> requested;
    std::set<std::wstring, Utf16Less> failed;
};

// Begin and end run while no load runs elsewhere; additions may come from any thread.
std::atomic<UrlRecorder*> recorder{nullptr};

bool add(std::set<std::wstring, Utf16Less> UrlRecorder::*set, const std::wstring& url) {
    UrlRecorder* current = recorder.load();
    if (!current) return false;
    std::lock_guard<Lock> guard(current->lock);
    // second is false for a URL already in the set, so true means newly recorded.
    return (current->*set).insert(url).second;
}

}  // namespace

void beginRecordResourceUrl() {
    if (UrlRecorder* current = recorder.load()) {
        std::lock_guard<Lock> guard(current->lock);
        current->requested.clear();
        current->failed.clear();
        return;
    }
    recorder = new UrlRecorder;
}

bool addRequestedResourceUrl(const std::wstring& url) {
    return add(&UrlRecorder::requested, url);
}

bool addFailedResourceUrl(const std::wstring& url) {
    return add(&UrlRecorder::failed, url);
}

void endRecordResourceUrl(std::list<std::wstring>& requested, std::list<std::wstring>& failed) {
    requested.clear();
    // The exchange switches recording off before the sets are copied and gives this function
    // ownership of the recorder.
    std::unique_ptr<UrlRecorder> current(recorder.exchange(nullptr));
    if (!current) return;
    // Declared after current, so the lock is released before the recorder that holds it is
    // deleted.
    std::lock_guard<Lock> guard(current->lock);
    requested.insert(requested.end(), current->requested.begin(), current->requested.end());
    failed.insert(failed.end(), current->failed.begin(), current->failed.end());
}

bool supportRecordResourceUrl() {
    return recorder.load() != nullptr;
}

}  // namespace kx
