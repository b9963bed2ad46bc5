#pragma once
// The tree selector component: keeps a three-state selection field (0, 1, -1 partly) of a data
// view's tree consistent between a node, its descendants and its ancestors.

#include <string>

#include "kiv.mvc3/itreeselector.h"

namespace kiv {
class BTree;
}

namespace kiv::mvc3 {

class IDBView;

class TreeSelectorImpl : public ITreeSelector {
public:
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }
    RESULT setProperty(const std::string& name, const data::Record& values,
                       const Order& order) override;
    RESULT getProperty(const std::string& name, data::Record& out, Order& order) override;

    RESULT getSelectedFieldName(std::wstring& out) override;
    RESULT setSelectedFieldName(const std::wstring& field) override;
    RESULT setDataView(IComponent* view) override;
    RESULT onDataViewValueChanged(const std::string& id, const std::wstring& field) override;

private:
    void pushDown(BTree& node, int value);
    int stateOf(const BTree& node) const;

    std::wstring field_;
    IComponent* view_ = nullptr;
    IComponent* dbView_ = nullptr;
};

}  // namespace kiv::mvc3
