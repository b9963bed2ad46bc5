#pragma once
// PassingFilter: what a filter of this bundle offers the table data view besides its
// interface: whether, as it stands, it passes every object, so that the view may list them all
// without asking it, and its test of an object by its row, for a pass over a table's rows.

namespace kiv {
class BTable;
}

namespace kiv::mvc3 {

class PassingFilter {
public:
    virtual bool passesEverything() const = 0;
    // What `process` answers for the object at the row of the table (true for 3); the row is
    // one of the table's.
    virtual bool passesRow(const BTable& table, int row) = 0;
    // A pass over the rows of the table, which does not change until it ends: the filter may
    // find its field's cells once for it.
    virtual void beginRows(const BTable& table) = 0;
    virtual void endRows() = 0;

protected:
    ~PassingFilter() = default;
};

}  // namespace kiv::mvc3
