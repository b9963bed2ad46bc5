#pragma once
// A table event handler that hands the table's five log calls to a change log, as the owner of
// a logged table does; it keeps each recording result in order.

#include <string>
#include <vector>

#include "kiv/store/btablelog.h"
#include "kiv/store/ibtableeventhandler.h"

namespace kivtest {

class TableLogForwarder : public kiv::IBTableEventHandler {
public:
    explicit TableLogForwarder(kiv::BTableLog& log) : m_log(log) {}

    std::vector<bool> results;

    void onChanged(int) override {}
    void onReset(int) override {}
    void onObjectAppended(const std::string&) override {}
    void onObjectRemoved(const std::string&) override {}
    void onValueChanged(const std::string&, const std::wstring&) override {}
    void onDestroyed() override {}
    void logNewObject(const std::string& id) override { results.push_back(m_log.onNewObject(id)); }
    void logRemoveObject(const std::string& id) override {
        results.push_back(m_log.onRemoveObject(id));
    }
    void logDeleteObject(const std::string& id) override {
        results.push_back(m_log.onDeleteObject(id));
    }
    void logModifyObject(const std::string& id, const std::wstring& field) override {
        results.push_back(m_log.onModifyObject(id, field));
    }
    void logModifyObjectAt(int index, const std::string& id, const std::wstring& field) override {
        results.push_back(m_log.onModifyObject(id, field, index));
    }
    void logModifyColumnAt(int index, const std::string& id, const std::wstring& field,
                           const kiv::FieldHandle& column) override {
        results.push_back(m_log.onModifyObject(id, field, index, &column));
    }
    void clearLog() override { m_log.clear(); }

private:
    kiv::BTableLog& m_log;
};

}  // namespace kivtest
