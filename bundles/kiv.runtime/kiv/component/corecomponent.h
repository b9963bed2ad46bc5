#pragma once
// The runtime's internal component "kiv.CoreComponent", which receives the runtime's own
// run-later items.

#include <cstdint>
#include <vector>

#include "kiv/component/basiccomponent.h"
#include "kiv/support/lock.h"
#include "kivcommon/api.h"

namespace kiv {

// A handler of queued core items: true when it took the item.
using CoreRunLaterCallback = bool (*)(const data::Variant& item);

// One instance for the process; never released. Its run-later items are offered to the
// registered handlers in turn.
class KIV_API CoreComponentForRunlater : public BasicComponent {
public:
    static CoreComponentForRunlater& instance();

    // Does nothing: the core component lives as long as the library.
    void release() override {}
    // Offers each item to the handlers until one takes it; unhandled items are dropped.
    RESULT onRunLater(const std::list<data::Variant>& items) override;

    // Registering a handler twice has no further effect.
    void registerCallback(CoreRunLaterCallback callback);

private:
    CoreComponentForRunlater();
    ~CoreComponentForRunlater() override = default;

    Lock lock_;
    std::vector<CoreRunLaterCallback> callbacks_;
};

// Enters a handler of the core component's run-later items.
KIV_API void registerCoreRunLaterCallback(CoreRunLaterCallback callback);
inline void addRunLaterHandler(CoreRunLaterCallback callback) {
    registerCoreRunLaterCallback(callback);
}

// Queues the int32 code for the core component; true when the run-later queue took it.
bool queueCoreRunLater(int32_t code);
// True when the item is the int32 code.
bool isCoreRunLaterCode(const data::Variant& item, int32_t code);

}  // namespace kiv
