#pragma once
// What the desktop rebuilds for the run-later values delivered at once: 1 everything, 2 the
// menus, 3 the tool bars; several values in one delivery make one rebuild.

#include <list>

namespace kiv::data {
class Variant;
}  // namespace kiv::data

namespace kiv::workbench {

struct RebuildRequest {
    static constexpr int kEverything = 1;
    static constexpr int kMenus = 2;
    static constexpr int kToolBars = 3;

    bool menus = false;
    bool toolBars = false;
    bool actions = false;

    // Nothing to rebuild when neither menus nor tool bars were asked for.
    bool any() const { return menus || toolBars; }

    // Other values and values of other kinds are ignored.
    static RebuildRequest fromRunLater(const std::list<data::Variant>& items);
};

}  // namespace kiv::workbench
