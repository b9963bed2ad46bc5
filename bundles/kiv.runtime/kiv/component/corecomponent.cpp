/*
 * Gives the runtime a component of its own to which queued work can be addressed.
 * queueCoreRunLater wraps a code in a variant and hands it to the queue service with the single
 * instance as receiver; onRunLater offers each item to the registered handlers, which can
 * recognise theirs with isCoreRunLaterCode. The lock guards the handler list only and is not held
 * while handlers run.
 */
#include "kiv/component/corecomponent.h"

#include <algorithm>
#include <exception>
#include <string>

#include "kiv/component/componentlog.h"
#include "kiv/component/componentservices.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/variant.h"

namespace kiv {

namespace {

constexpr const char* kCoreClass = "kiv.CoreComponent";
constexpr int kExtraMetaHolds = 3;
constexpr const wchar_t* kLogChannel = L"Runtime";

}  // namespace

CoreComponentForRunlater::CoreComponentForRunlater() {
    auto* meta = new MetaObject(nullptr, kCoreClass, kCoreClass, nullptr, false);
    for (int i = 0; i < kExtraMetaHolds; ++i) meta->incRef();
    runtimeData().create(meta, this, nullptr, false);
}

CoreComponentForRunlater& CoreComponentForRunlater::instance() {
    // Allocated once and not deleted here, so no destructor runs for it at exit and late callers
    // still find it.
    static CoreComponentForRunlater* core = new CoreComponentForRunlater();
    return *core;
}

void CoreComponentForRunlater::registerCallback(CoreRunLaterCallback callback) {
    if (callback == nullptr) return;
    ScopedLock hold(lock_);
    if (std::find(callbacks_.begin(), callbacks_.end(), callback) == callbacks_.end()) {
        callbacks_.push_back(callback);
    }
}

RESULT CoreComponentForRunlater::onRunLater(const std::list<data::Variant>& items) {
    std::vector<CoreRunLaterCallback> callbacks;
    {
        // The handlers run from a copy, so one may register another meanwhile; the newcomer is
        // first offered the items of a later batch.
        ScopedLock hold(lock_);
        callbacks = callbacks_;
    }
    // An item that throws leaves the batch's later items to run.
    for (const data::Variant& item : items) {
        // A throw also ends the offering of that item: handlers after the one that threw do not
        // see it.
        try {
            for (CoreRunLaterCallback callback : callbacks) {
                if (callback(item)) break;
            }
        } catch (const std::exception& e) {
            KIV_COMPONENT_LOG(kLogChannel, 1,
                              std::string("CoreComponent::onRunLater() 异常: ") + e.what());
        } catch (...) {
            KIV_COMPONENT_LOG(kLogChannel, 1, "CoreComponent::onRunLater() 异常");
        }
    }
    return RESULT_NONE;
}

void registerCoreRunLaterCallback(CoreRunLaterCallback callback) {
    CoreComponentForRunlater::instance().registerCallback(callback);
}

bool queueCoreRunLater(int32_t code) {
    auto queue = componentServices().queueRunLater;
    return queue != nullptr &&
           queue(&CoreComponentForRunlater::instance(), data::Variant(static_cast<int>(code)));
}

bool isCoreRunLaterCode(const data::Variant& item, int32_t code) {
    // The type is tested first, so an item of another type that would convert to the same number
    // does not match.
    return item.type() == type::TYPE_INT32 && item.toInt32() == code;
}

}  // namespace kiv
