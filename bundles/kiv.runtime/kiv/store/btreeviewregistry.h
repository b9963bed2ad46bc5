#pragma once
// The live tree views by number: a data record names its view by number, so a link to a view
// that is gone reads as none.

#include <cstdint>

namespace kiv {

class BTreeView;

class BTreeViewRegistry {
public:
    // A new process-unique number (never 0) for the view.
    static uint64_t add(BTreeView* view);
    static void remove(uint64_t number);
    // The live view of the number; null for 0 or a view that is gone.
    static BTreeView* find(uint64_t number);
};

}  // namespace kiv
