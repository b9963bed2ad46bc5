#pragma once
// The render and editor interfaces of the components the grid hands a view to fill. The grid
// hands the same few components for every cell, so the casts of the last few are kept, each
// entry known by the component's address and its handle: handles are never given twice, so a
// component made later where a released one lay is not taken for it.

#include <cstddef>
#include <cstdint>

#include "kiv.grid/ieditor.h"
#include "kiv.grid/irender.h"
#include "kiv/component/icomponent.h"

namespace kiv::mvc {

class TargetCasts {
public:
    // The target as a render (an editor), null when it is none or null; by the object's type.
    grid::IRender* render(IComponent* target) { return lastOr(target).render; }
    grid::IEditor* editor(IComponent* target) { return lastOr(target).editor; }

private:
    struct Entry {
        IComponent* component = nullptr;
        std::uint64_t handle = 0;
        grid::IRender* render = nullptr;
        grid::IEditor* editor = nullptr;
    };
    static constexpr std::size_t kEntries = 4;

    // The entry answered last when it is the target's (a kept entry has a handle, so a target
    // without one never matches), else the one found or made.
    const Entry& lastOr(IComponent* target) {
        const Entry& last = entries_[last_];
        if (target != nullptr && last.component == target && last.handle == target->handle()) {
            return last;
        }
        return entryOf(target);
    }
    Entry& entryOf(IComponent* target);

    Entry entries_[kEntries];
    std::size_t next_ = 0;  // the entry a new component takes
    std::size_t last_ = 0;  // the kept entry answered last
    Entry scratch_;         // a component that is not kept (null, or never given a handle)
};

}  // namespace kiv::mvc
