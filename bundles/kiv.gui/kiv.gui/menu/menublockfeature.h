#pragma once
// The feature every menu block offers, and the walk guard the blocks share.

#include "kiv/component/typedfeature.h"

namespace kiv::gui {

namespace feature {
inline constexpr char kMenuBlock[] = "kiv.gui.feature.MenuBlock";
using MenuBlock = TypedFeature<kMenuBlock>;
}  // namespace feature

// Marks a block as inside a walk for its lifetime; a block already inside one is refused, so a
// cycle of blocks ends instead of recursing.
class BlockWalkGuard {
public:
    explicit BlockWalkGuard(const IComponent* block);
    ~BlockWalkGuard();
    BlockWalkGuard(const BlockWalkGuard&) = delete;
    BlockWalkGuard& operator=(const BlockWalkGuard&) = delete;

    bool refused() const { return !entered_; }

private:
    const IComponent* block_;
    bool entered_;
};

}  // namespace kiv::gui
