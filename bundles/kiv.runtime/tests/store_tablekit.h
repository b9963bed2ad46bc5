#pragma once
// Test support for tables: meta definitions and value types registered for one test file,
// and a handler that records what a table tells it.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kiv/data/record.h"
#include "kiv/store/bfielddefine.h"
#include "kiv/store/btable.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/ibtableeventhandler.h"
#include "kiv/store/iprovider.h"
#include "kiv/store/tablemetamanager.h"
#include "kiv/store/tableobjectimpl.h"

namespace kivtest {

using FieldList = std::vector<std::pair<std::wstring, std::wstring>>;

// Adds plain fields to a meta definition record, each a name and a value type id.
inline void appendFields(kiv::data::Record& record, const FieldList& fields) {
    for (const auto& field : fields) {
        kiv::data::Record& child = record.push("field");
        child.setValueByName("name", field.first);
        child.setValueByName("metameta", field.second);
    }
}

// Adds a field of the value type `valueType` after the last field of the table's store.
inline bool addStoreField(kiv::BTable& table, const std::wstring& name, const char* valueType) {
    kiv::BFieldDefine define(kiv::BTable::nil(), name,
                             &kiv::getMetaManager().getMetaMetaDefine(std::string(valueType)),
                             std::wstring(), true, false);
    kiv::IProvider& store = *table.data()->store();
    return store.setField(store.metaDefine().count(), &define);
}

// Registers a dynamic meta definition of plain fields, each a name and a value type id.
inline bool registerFields(const std::wstring& id, const FieldList& fields) {
    kiv::data::Record record("meta");
    appendFields(record, fields);
    bool loaded = false;
    return kiv::getMetaManager().createMetaDefine(id, record, loaded).isValid();
}

// Registers a dynamic meta definition of one object field (a single reference to the meta
// definition `target`), then plain fields as registerFields takes them.
inline bool registerReference(const std::wstring& id, const std::wstring& field,
                              const std::wstring& target, const FieldList& fields = {}) {
    kiv::data::Record record("meta");
    kiv::data::Record& reference = record.push("singlereference");
    reference.setValueByName("name", field);
    reference.setValueByName("meta", target);
    appendFields(record, fields);
    bool loaded = false;
    return kiv::getMetaManager().createMetaDefine(id, record, loaded).isValid();
}

// Registers a one-segment value type of the storage keyword, with its database keyword.
inline bool registerValueType(const std::wstring& id, const std::string& keyword,
                              const std::string& databaseKeyword = std::string()) {
    if (kiv::getMetaManager().getMetaMetaDefine(id).isValid()) return true;
    kiv::data::Record record("metameta");
    record.setValueByName("name", id);
    record.setValueByName("valuetype", keyword);
    if (!databaseKeyword.empty()) record.setValueByName("databasetype", databaseKeyword);
    auto valueType = std::make_unique<kiv::BTableMetaMetaDefine>();
    if (!valueType->load(std::wstring(), record)) return false;
    return kiv::getMetaManager().add(id, std::move(valueType));
}

// Writes each call as one line: the operation and its arguments.
class RecordingTableHandler : public kiv::IBTableEventHandler {
public:
    std::vector<std::string> calls;

    void onChanged(int reason) override { add("onChanged " + std::to_string(reason)); }
    void onReset(int count) override { add("onReset " + std::to_string(count)); }
    void onObjectAppended(const std::string& id) override { add("onObjectAppended " + id); }
    void onObjectRemoved(const std::string& id) override { add("onObjectRemoved " + id); }
    void onValueChanged(const std::string& id, const std::wstring& field) override {
        add("onValueChanged " + id + " " + narrow(field));
    }
    void onDestroyed() override { add("onDestroyed"); }
    void logNewObject(const std::string& id) override { add("logNewObject " + id); }
    void logRemoveObject(const std::string& id) override { add("logRemoveObject " + id); }
    void logDeleteObject(const std::string& id) override { add("logDeleteObject " + id); }
    void logModifyObject(const std::string& id, const std::wstring& field) override {
        add("logModifyObject " + id + " " + narrow(field));
    }
    void clearLog() override { add("clearLog"); }

    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }

private:
    static std::string narrow(const std::wstring& text) {
        return std::string(text.begin(), text.end());
    }
    void add(const std::string& call) { calls.push_back(call); }
};

}  // namespace kivtest
