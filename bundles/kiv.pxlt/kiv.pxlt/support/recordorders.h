#pragma once
// Orders of the records the designer lists. Names compare by UTF-16 code units, a proper
// prefix first, whatever the locale.
//
// PropertySort: the interface properties of a document's script tree, plain ones ("isMap"
// false) before maps, each group by "name".
// DirSort: the library folder tree, folders ("nodetype" 0) before libraries (1), each group by
// "name"; a record of any other node type goes after both.

#include "kiv/data/record.h"

namespace kiv::pxlt {

class PropertySort final : public data::IRecordCompare {
public:
    bool compare(const data::Record& a, const data::Record& b) override;
};

class DirSort final : public data::IRecordCompare {
public:
    bool compare(const data::Record& a, const data::Record& b) override;
};

}  // namespace kiv::pxlt
