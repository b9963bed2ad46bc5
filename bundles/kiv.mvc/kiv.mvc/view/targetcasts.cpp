#include "kiv.mvc/view/targetcasts.h"

namespace kiv::mvc {

TargetCasts::Entry& TargetCasts::entryOf(IComponent* target) {
    const std::uint64_t handle = target != nullptr ? target->handle() : 0;
    if (handle != 0) {
        for (Entry& entry : entries_) {
            if (entry.component == target && entry.handle == handle) return entry;
        }
    }
    // Handle 0 is the first component's and that of one made outside the runtime: not kept.
    Entry& entry = handle != 0 ? entries_[next_] : scratch_;
    if (handle != 0) next_ = (next_ + 1) % kEntries;
    entry.component = target;
    entry.handle = handle;
    entry.render = dynamic_cast<grid::IRender*>(target);
    entry.editor = dynamic_cast<grid::IEditor*>(target);
    return entry;
}

}  // namespace kiv::mvc
