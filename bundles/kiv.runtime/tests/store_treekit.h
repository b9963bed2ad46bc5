#pragma once
// Test support for trees: a meta definition of free-node fields, a table of rows and a
// recording tree-view handler.

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kiv/data/record.h"
#include "kiv/store/btable.h"
#include "kiv/store/btree.h"
#include "kiv/store/ibtreevieweventhandler.h"
#include "kiv/store/tablemetamanager.h"

namespace kivtest {

// Registers (once) a meta definition with the fields given as (name, value type) pairs.
inline void defineMeta(const std::wstring& id,
                       const std::vector<std::pair<std::wstring, std::wstring>>& fields) {
    kiv::data::Record record("meta");
    for (const auto& field : fields) {
        kiv::data::Record& entry = record.push("field");
        entry.setValueByName("name", field.first);
        entry.setValueByName("metameta", field.second);
    }
    bool loaded = false;
    kiv::getMetaManager().createMetaDefine(id, record, loaded);
}

// Free nodes: "n" int32, "s" string, "w" wstring.
inline const std::wstring& itemMeta() {
    static const std::wstring id = [] {
        const std::wstring meta = L"treetest.Item";
        defineMeta(meta, {{L"n", L"int32"}, {L"s", L"string"}, {L"w", L"wstring"}});
        return meta;
    }();
    return id;
}

// Free nodes with only "n" of another value type (double).
inline const std::wstring& otherMeta() {
    static const std::wstring id = [] {
        const std::wstring meta = L"treetest.Other";
        defineMeta(meta, {{L"n", L"double"}});
        return meta;
    }();
    return id;
}

// A table with an int32 field "v" and the objects of the ids.
inline void fillTable(kiv::BTable& table, const std::vector<std::string>& ids) {
    static const std::wstring meta = [] {
        const std::wstring id = L"treetest.Row";
        defineMeta(id, {{L"v", L"int32"}});
        return id;
    }();
    table.create(kiv::BTABLE_BASE);
    table.setMetaDefine(meta);
    table.createByIdArray(ids);
}

inline std::vector<std::string> childIds(const kiv::BTree& node) {
    std::vector<std::string> ids;
    for (unsigned i = 0; i < node.count(); ++i) ids.push_back(node[i].id());
    return ids;
}

// One entry per onUpdate call.
class RecordingViewHandler : public kiv::IBTreeViewEventHandler {
public:
    struct Call {
        bool added;
        bool removed;
        bool flag2;
        bool flag3;
        std::set<std::wstring> fields;
    };
    std::vector<Call> calls;

    void onUpdate(bool added, bool removed, bool flag2, bool flag3,
                  const std::set<std::wstring>& fields) override {
        calls.push_back({added, removed, flag2, flag3, fields});
    }
};

}  // namespace kivtest
