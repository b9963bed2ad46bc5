#include "kiv.mvc/view/targetcasts.h"

namespace kiv::mvc {

TargetCasts::Entry& TargetCasts::entryOf(IComponent* target) {
    const std::uint64_t handle = target != nullptr ? target->handle() : 0;
    if (handle != 0) {
        for (std::size_t i = 0; i < kEntries; ++i) {
            if (entries_[i].component == target && entries_[i].handle == handle) {
                last_ = i;
                return entries_[i];
            }
        }
    }
    // Handle 0 is the first component's and that of one made outside the runtime: not kept.
    Entry& entry = handle != 0 ? entries_[next_] : scratch_;
    if (handle != 0) {
        last_ = next_;
        next_ = (next_ + 1) % kEntries;
    }
    entry.component = target;
    entry.handle = handle;
    entry.render = dynamic_cast<grid::IRender*>(target);
    entry.editor = dynamic_cast<grid::IEditor*>(target);
    return entry;
}

}  // namespace kiv::mvc
