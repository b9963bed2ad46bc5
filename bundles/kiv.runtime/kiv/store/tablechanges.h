#pragma once
// The edits of data-set tables handed to a store in the same process instead of their change
// sets' binary form: each table's name, meta id and the log that recorded the edits of its
// source table. Valid while the logs and their tables stay as they are, for the one call.

#include <string>
#include <vector>

namespace kiv {

class BTableLog;

struct TableChanges {
    struct Table {
        std::wstring name;
        std::wstring metaId;
        const BTableLog* log = nullptr;
    };
    std::vector<Table> tables;
};

}  // namespace kiv
