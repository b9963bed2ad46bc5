#pragma once
// A table field resolved once by its store, for reads and writes by row without a look-up by
// name.

#include <cstdint>

namespace kiv {

class BFieldDefine;

// The field's column and the layout of field definitions it was resolved in. The store that
// made it takes it only while its fields are still that layout; any change of the fields, or
// another store, finds it stale, and the caller resolves the name again.
struct FieldHandle {
    const BFieldDefine* define = nullptr;
    uint64_t layout = 0;

    bool isResolved() const { return define != nullptr; }
};

}  // namespace kiv
