#pragma once
// AppendedObjectView: what a table data view of this bundle offers its data table besides its
// interface: the notices of one appended object (the table's reset, the append, the cursor's
// move to it) heard in one call. The table uses it only while no view has a signal table, so
// that nobody can tell in which order the views hear them.

#include <string>

namespace kiv::mvc3 {

class AppendedObjectView {
public:
    // As afterTableReset(), afterObjectAppended(id) and selectObject(id, no field) in turn.
    virtual void afterResetThenAppended(const std::string& id) = 0;

protected:
    ~AppendedObjectView() = default;
};

}  // namespace kiv::mvc3
