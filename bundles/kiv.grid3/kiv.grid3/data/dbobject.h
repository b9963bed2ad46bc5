#pragma once
// G3::DBObject: what ties a data-bound Qt widget (or a grid or sheet controller) to the DB view
// of a data view. The view is held by counted weak reference and may be released at any time:
// every operation tests it anew, and a dead view acts as none (it is never unregistered).
// Bound, the value tree shares the root of the view's record tree, so writes through it change
// the view's data; unbound, reads go to the local record source.
//
// The data generation rises with every binding and every tree refresh, so that a reader can
// tell whether what it derived from the tree is still current.
//
// A class that shows records by row may take the view's flat list instead of its tree, when
// the view shows every object of its table in the table's order: the value tree is then the
// root alone, the rows are the table's and a row's node is asked of the view.

#include <cstdint>
#include <memory>
#include <string>

#include "kiv/store/btable.h"
#include "kiv/store/btree.h"

namespace kiv {
class BField;
class ComponentWeakRef;
class IComponent;
class TableField;
namespace data {
class Variant;
}
namespace mvc3 {
class IDBView;
}
}  // namespace kiv

namespace G3 {

class IRecordSource;

class DBObject {
public:
    DBObject();
    virtual ~DBObject();
    DBObject(const DBObject&) = delete;
    DBObject& operator=(const DBObject&) = delete;

    // The component registered with the view on this object's behalf.
    kiv::IComponent* ownerComponent() const { return owner_; }
    void setOwnerComponent(kiv::IComponent* owner) { owner_ = owner; }

    // The bound view while it lives, else null.
    kiv::IComponent* dbView() const;
    // The view's interface is cast once, when it is bound.
    kiv::mvc3::IDBView* boundView() const;
    bool isBound() const { return boundView() != nullptr; }
    std::uint64_t dataGeneration() const { return generation_; }
    // The local records were rebuilt: what was derived from them is stale.
    void noteDataChanged() { ++generation_; }
    const kiv::BTree& valueTree() const { return valueTree_; }
    // The value tree with its nodes: a list taken from the view becomes its tree.
    const kiv::BTree& wholeTree();
    // Whether the records are the bound view's list; its table, and a row's node.
    bool listed() const { return listed_ && isBound(); }
    const kiv::BTable& listTable() const { return listTable_; }
    kiv::BTree listNode(int row) const;
    IRecordSource& localSource() { return *local_; }

    // Binds to the view (null unbinds): false, changing nothing, when it is the view already
    // bound. The owner is unregistered from the old view before it registers with the new one;
    // when no registration handle can be made (no owner, or it lacks the feature) the binding
    // stays as it was. Ends with refreshBound().
    bool setDBView(kiv::IComponent* view);

    // The record at the key (the cursor record for an empty key): 3 and the node, else 0.
    int getRecord(const std::string& key, kiv::BTree& out);
    // The node of the record at the key, or an empty node: while bound the view answers (a list
    // stays a list); unbound, the local value tree.
    kiv::BTree findRecord(const std::string& key);
    // Bound: always; unbound: whether the local source has records.
    bool hasData() const;
    // The value tree shares the view's current root again.
    void updateTree();
    // The value tree shows nothing until the next updateTree.
    void dropTree();
    // 3 while the bound view's data may not be edited; 0 unbound.
    bool isViewReadOnly() const;
    // Bound, whether the view's cursor is on none of its table's objects (there is no cursor,
    // or it is on a group node): an input of an object's field has nothing to edit then.
    bool showsNoObject() const;
    // The bound view's sorting, nothing unbound: one sort field and its direction, the order
    // of one field of a multi-field sort, and the re-sort (asked by name: "applySort").
    void sortBy(const std::wstring& field, bool flag);
    void setSortOrder(const std::wstring& field, bool flag);
    void applySort();
    // 3 while the bound view keeps its column widths; 0 unbound.
    int keepsColumnWidths() const;
    // The number of the bound view's column widths; the count is left as it was unbound.
    void columnWidthCount(int& count) const;
    // 3 when the field of the record at the key (the cursor record for an empty key) may be
    // edited: bound, the view's enter-edit check (it may enter its editing state); unbound,
    // whether the local record has the field.
    int canEdit(const std::string& key, const std::wstring& field);

    // The field of the cursor record and the key it was read under; false when nothing was
    // read (also unbound).
    bool readBoundField(const std::wstring& field, kiv::BField& out, std::string& key);
    // As above, an object's cell read through the field's handle and the object's row kept
    // from the last read of the same object.
    bool readBoundField(const kiv::TableField& field, kiv::BField& out, std::string& key);
    // Sets `current` from the input and hands it to the view: immediate writes go through the
    // view's exit-edit request (false when refused), others ask the view and store into the
    // record node only when it agrees. An empty input leaves the field without a value.
    // False when the input does not fit the field, the view refuses or none is bound.
    // `current` refers into the record node it was read from: read it again after the node
    // changed.
    bool writeBoundField(const std::string& key, const std::wstring& field,
                         const kiv::BField& current, const kiv::data::Variant& input,
                         bool immediate);

    // The text form of the field of the cursor record (read afresh when bound): false, with an
    // empty text, when there is no value.
    bool readBoundText(const std::wstring& field, std::wstring& out);
    // The stored value of the field in the record at the key (the cursor record for an empty
    // key): false unbound or when the record has no such value.
    bool readStoredValue(const std::string& key, const std::wstring& field,
                         kiv::data::Variant& out);
    // Hands the field's stored value (an empty one when it has none) to the view's exit-edit
    // request: false when refused or the record has no such field.
    bool commitStoredValue(const std::string& key, const std::wstring& field);
    // Puts the value (none for an empty one) into the record node without asking the view.
    bool storeValue(const std::string& key, const std::wstring& field,
                    const kiv::data::Variant& value);

protected:
    // What the class shows after a binding changed (or was asked for again).
    virtual void refreshBound() {}
    // Whether the class reads records by row or key only and so takes the view's list where it
    // has one (a record widget, the grid); a class that needs the tree's nodes says no.
    virtual bool takesList() const { return true; }

private:
    // The record node at the key in the shared tree, or through the view for an empty key.
    bool recordNode(kiv::mvc3::IDBView& view, const std::string& key, kiv::BTree& out);
    // The view's cursor record node and its id; false without that node.
    bool cursorNode(kiv::mvc3::IDBView& view, kiv::BTree& node, std::string& key);
    // Whether a node of the tree is one of the value tree's own.
    bool isOwnTree(const kiv::BTreeView* tree) const;
    void dropView();
    // The view's list where the class takes it, else its tree, into the value tree.
    void readView(kiv::mvc3::IDBView& view);
    // Holds no list of the view any more.
    void forgetList() {
        listed_ = false;
        listTable_ = kiv::BTable();
    }

    kiv::IComponent* owner_ = nullptr;
    kiv::BTree valueTree_;
    bool listed_ = false;
    kiv::BTable listTable_;
    kiv::ComponentWeakRef* view_ = nullptr;
    kiv::mvc3::IDBView* viewInterface_ = nullptr;
    std::uint64_t generation_ = 0;
    std::unique_ptr<IRecordSource> local_;
};

}  // namespace G3
