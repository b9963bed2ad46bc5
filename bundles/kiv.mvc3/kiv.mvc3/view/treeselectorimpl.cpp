/*
 * Keeps a selection field in step across a tree: a changed node's value is copied to its
 * descendants, and its ancestors' states are worked out again from their children. The field name
 * and the view must be set first, because a change report for another field, or one that finds no
 * DB view, is ignored. onDataViewValueChanged runs the pass: pushDown works below the node,
 * stateOf serves the walk up, and the DB view then ends the edit and redraws.
 */
#include "kiv.mvc3/view/treeselectorimpl.h"

#include "kiv.mvc3/idataview.h"
#include "kiv.mvc3/idbview.h"
#include "kiv/base/textutils.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/store/btree.h"

namespace kiv::mvc3 {

namespace {

const char kSelectedFieldKey[] = "_selectedFieldName";

}  // namespace

RESULT TreeSelectorImpl::setProperty(const std::string& name, const data::Record& values,
                                     const Order& order) {
    if (!equalsIgnoringCase(name, "SelectedFieldName")) return RESULT_NO_PROPERTY;
    std::wstring field;
    // When the record yields no value, field_ keeps its old name and the caller gets RESULT_NONE.
    if (!values.getValueByName(order.getItem(0, kSelectedFieldKey), field)) return RESULT_NONE;
    return setSelectedFieldName(field);
}

RESULT TreeSelectorImpl::getProperty(const std::string& name, data::Record& out, Order& order) {
    if (!equalsIgnoringCase(name, "SelectedFieldName")) return RESULT_NO_PROPERTY;
    out.setValueByName(kSelectedFieldKey, field_);
    order.addItem(kSelectedFieldKey);
    return RESULT_OK;
}

RESULT TreeSelectorImpl::getSelectedFieldName(std::wstring& out) {
    out = field_;
    return RESULT_OK;
}

RESULT TreeSelectorImpl::setSelectedFieldName(const std::wstring& field) {
    field_ = field;
    return RESULT_OK;
}

RESULT TreeSelectorImpl::setDataView(IComponent* view) {
    view_ = view;
    // Cleared first, so a null view, or one that is no IDataView, leaves no DB view from an
    // earlier call behind.
    dbView_ = nullptr;
    if (auto* dataView = dynamic_cast<IDataView*>(view)) dataView->getDBView(dbView_);
    return RESULT_OK;
}

// Every descendant takes the value: the view swallows the value changes that the writes into
// table nodes cause while it reports this one, so the selector walks the whole subtree itself.
void TreeSelectorImpl::pushDown(BTree& node, int value) {
    for (unsigned i = 0; i < node.count(); ++i) {
        BTree& child = node.at(i);
        int own = 0;
        if (!child.getValue(field_, own) || own != value) child.setValue(field_, value);
        pushDown(child, value);
    }
}

// 1 when every child is selected, 0 when none is (or there is no child), else -1.
int TreeSelectorImpl::stateOf(const BTree& node) const {
    const unsigned count = node.count();
    // Without this exit, 0 selected of 0 children would pass the first test below and give 1.
    if (count == 0) return 0;
    unsigned selected = 0;
    unsigned unselected = 0;
    for (unsigned i = 0; i < count; ++i) {
        int value = 0;
        // An unreadable value counts as 0. A child at -1 adds to neither count, so children 1 and
        // -1 give 1 selected of 2 and the result -1.
        if (!node.at(i).getValue(field_, value)) value = 0;
        if (value == 1)
            ++selected;
        else if (value == 0)
            ++unselected;
    }
    if (selected == count) return 1;
    if (unselected == count) return 0;
    return -1;
}

RESULT TreeSelectorImpl::onDataViewValueChanged(const std::string& id, const std::wstring& field) {
    IDBView* db = dbView_ != nullptr ? dynamic_cast<IDBView*>(dbView_) : nullptr;
    if (field != field_ || db == nullptr) return RESULT_OK;
    BTree root;
    db->getTreeNow(root);
    if (!root.isValid()) return RESULT_OK;
    BTree node = root.find(id);
    int value = 0;
    if (!node.isValid() || !node.getValue(field_, value)) return RESULT_OK;
    pushDown(node, value);
    // Goes bottom-up because stateOf looks only at direct children: a node must be settled before
    // its parent is judged.
    for (BTree up = node.parent(); up.isValid(); up = up.parent()) {
        const int state = stateOf(up);
        int own = 0;
        if (!up.getValue(field_, own) || own != state) up.setValue(field_, state);
    }
    db->endEdit();
    db->notifyRedraw();
    return RESULT_OK;
}

}  // namespace kiv::mvc3
