#pragma once
// What every tree builder shares: the free tree node info of its group nodes, the compound
// properties it is set up through, its one signal and the rules of its single plug slot.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kiv.mvc3/itreebuilders.h"
#include "kiv/base/textutils.h"
#include "kiv/component/order.h"
#include "kiv/component/plugslots.h"
#include "kiv/data/record.h"
#include "kiv/store/btree.h"

namespace kiv {
class BTable;
}  // namespace kiv

namespace kiv::mvc3 {

class IDBView;
class ITableDataView;

// The meta definition group nodes carry and its label field, as the builders start.
extern const wchar_t kDefaultGroupMeta[];
extern const wchar_t kDefaultGroupLabel[];

// The parts of a compound property: part i is read under the order's item i, else under its
// own key; written under its own key, each key appended to the order.
class PropertyParts {
public:
    PropertyParts(const data::Record& values, const Order& order) : in_(&values), order_(&order) {}
    PropertyParts(data::Record& out, Order& order) : out_(&out), outOrder_(&order) {}

    template <class T>
    PropertyParts& read(const char* key, T& value) {
        if (!in_->getValueByName(order_->getItem(index_++, key), value)) complete_ = false;
        return *this;
    }
    template <class T>
    PropertyParts& write(const char* key, const T& value) {
        out_->setValueByName(key, value);
        outOrder_->addItem(key);
        return *this;
    }
    // Every part read was present.
    bool complete() const { return complete_; }

private:
    const data::Record* in_ = nullptr;
    const Order* order_ = nullptr;
    data::Record* out_ = nullptr;
    Order* outOrder_ = nullptr;
    int index_ = 0;
    bool complete_ = true;
};

// I is the builder's kind interface. Keeps the free tree node info; "FreeTreeNodeInfo" is
// served here, "TreeInfo" by the class.
template <class I>
class TreeBuilderBase : public I {
public:
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }

    RESULT setProperty(const std::string& name, const data::Record& values,
                       const Order& order) override;
    RESULT getProperty(const std::string& name, data::Record& out, Order& order) override;

    RESULT getFreeTreeNodeInfo(std::wstring& metaId, std::wstring& labelField) override;
    RESULT setFreeTreeNodeInfo(const std::wstring& metaId, const std::wstring& labelField) override;

protected:
    // The class's "TreeInfo"; 17 when it has none.
    virtual RESULT setTreeInfoProperty(PropertyParts& parts) = 0;
    virtual RESULT getTreeInfoProperty(PropertyParts& parts) = 0;
    // Whether the builder keeps the info; the parent-child builders ignore it.
    virtual bool keepsFreeNodeInfo() const { return true; }

    void sendTreeBuilt();

    const std::wstring& groupMeta() const { return groupMeta_; }
    const std::wstring& labelField() const { return labelField_; }

private:
    std::wstring groupMeta_ = kDefaultGroupMeta;
    std::wstring labelField_ = kDefaultGroupLabel;
};

// The DB view a builder was handed, or null.
IDBView* dbViewOf(IComponent* dbView);

// The table of the view's data table, when it has one.
bool tableOfView(ITableDataView& view, BTable& out);

// Sort keys attached to nodes as their user data for one build; the nodes forget them and
// they are freed when the build ends, on every exit.
template <class T>
class BuildSortKeys {
public:
    BuildSortKeys() = default;
    BuildSortKeys(const BuildSortKeys&) = delete;
    BuildSortKeys& operator=(const BuildSortKeys&) = delete;
    ~BuildSortKeys() {
        for (auto& entry : keys_) entry.first.setUserData(nullptr);
    }
    T& attach(BTree node, T key) {
        auto owned = std::make_unique<T>(std::move(key));
        node.setUserData(owned.get());
        keys_.emplace_back(std::move(node), std::move(owned));
        return *keys_.back().second;
    }

private:
    std::vector<std::pair<BTree, std::unique_ptr<T>>> keys_;
};

// A group node's label: the path's text after its last separator.
std::wstring lastPathPart(const std::wstring& path, wchar_t separator);

}  // namespace kiv::mvc3
