#pragma once
// A data model for the view-model core's tests: the record tree model with rows that can be
// disabled by keyword, fields that can be edited, answers to set for loading and committing
// an editor, and a journal of what the core told it.

#include <set>
#include <string>
#include <vector>

#include "enginedoubles.h"
#include "kivtest/kpccall.h"

namespace gridtest {

// A procedure called by name with its inputs as values.
template <class... Args>
kiv::RESULT callWith(kiv::IComponent* component, const std::string& name, Args... args) {
    return kivtest::call(component, name, args...);
}

class CoreModel : public RecordTreeModel {
public:
    std::set<std::string> disabledRows;
    std::set<std::string> editableFields;
    kiv::RESULT loadAnswer = kiv::RESULT_OK;
    bool acceptCommit = true;
    int commits = 0;
    int changes = 0;
    std::vector<std::string> currents;
    kiv::IComponent* factory = nullptr;
    kiv::IComponent* images = nullptr;

    kiv::IComponent* resource() override { return images; }
    kiv::IComponent* dbFactory() override { return factory; }
    kiv::RESULT isRowEnabled(kiv::IComponent*, kiv::data::Record& row, bool& enabled) override {
        enabled = disabledRows.count(row.keyword()) == 0;
        return kiv::RESULT_OK;
    }
    kiv::RESULT canEdit(kiv::IComponent*, kiv::data::Record&, const std::string& field,
                        bool& editable) override {
        editable = editableFields.count(field) != 0;
        return kiv::RESULT_OK;
    }
    kiv::RESULT loadEditor(kiv::IComponent*, kiv::data::Record&, const std::string&,
                           kiv::IComponent*) override {
        return loadAnswer;
    }
    kiv::RESULT commitEditor(kiv::IComponent*, kiv::data::Record&, const std::string&,
                             kiv::IComponent*, bool& accepted) override {
        ++commits;
        accepted = acceptCommit;
        return kiv::RESULT_OK;
    }
    kiv::RESULT editorChanged(kiv::IComponent*, kiv::data::Record&, const std::string&,
                              kiv::IComponent*) override {
        ++changes;
        return kiv::RESULT_OK;
    }
    kiv::RESULT currentChanged(kiv::IComponent*, kiv::data::Record& row,
                               const std::string& field) override {
        currents.push_back(row.keyword() + ":" + field);
        return kiv::RESULT_OK;
    }
};

}  // namespace gridtest
