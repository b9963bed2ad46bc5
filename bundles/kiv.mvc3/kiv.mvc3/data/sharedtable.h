#pragma once
// The table behind one or more data-table handles: the store table, its change log and the
// state every handle sees alike, and the relay of each store event to every handle.

#include <string>
#include <vector>

#include <boost/container/small_vector.hpp>

#include "kiv.mvc3/data/newobjectids.h"
#include "kiv/store/btable.h"
#include "kiv/store/btablelog.h"
#include "kiv/store/ibtableeventhandler.h"

namespace kiv::mvc3 {

class DataTableImpl;
class IParentChildRelation;
class SharedTable;

// The handles of one shared table, listed without a heap block for the usual few.
using TableHandles = boost::container::small_vector<DataTableImpl*, 4>;

// The content of a shared table: the store's event handler. It forwards the log bookkeeping to
// the change log and relays every other event to the handles, the owner first.
class DataTableObject : public IBTableEventHandler {
public:
    DataTableObject();
    DataTableObject(const DataTableObject&) = delete;
    DataTableObject& operator=(const DataTableObject&) = delete;
    ~DataTableObject();

    void onChanged(int reason) override;
    void onReset(int count) override;
    void onObjectAppended(const std::string& id) override;
    void onObjectRemoved(const std::string& id) override;
    void onValueChanged(const std::string& id, const std::wstring& field) override;
    void onDestroyed() override;
    void logNewObject(const std::string& id) override;
    void logRemoveObject(const std::string& id) override;
    void logDeleteObject(const std::string& id) override;
    void logModifyObject(const std::string& id, const std::wstring& field) override;
    void logModifyObjectAt(int index, const std::string& id, const std::wstring& field) override;
    void logModifyColumnAt(int index, const std::string& id, const std::wstring& field,
                           const FieldHandle& column) override;
    void clearLog() override;

    // The relation in force: the owner's alive parent relation, else the first alive one of a
    // sharer; null when none.
    IParentChildRelation* relationInForce() const;
    // Rebuilds the visible ids (filtered by the relation in force when it has a parent
    // object), then the owner plays its reset part and each sharer its refresh part.
    void rebuildVisibleIds();
    // Undoes the logged changes after every view of every handle agreed; false when vetoed or
    // when the log could not be undone.
    bool cancelChanges();
    void removeVisibleId(const std::string& id);

    std::wstring name;
    std::wstring metaId;
    BTable table;
    // The change log, the objects appended since it was last used entered first.
    BTableLog& log();
    const BTableLog& log() const;
    SharedTable* shared = nullptr;  // the object holding this content; null while it is made
    bool metaLoaded = false;
    bool readOnly = false;
    bool autoEdit = true;
    // The ids the handles show: the table's own, in its order, after showAll; else the ones
    // last set.
    void visibleIdArray(std::vector<std::string>& out) const;
    void setVisibleIds(std::vector<std::string> ids);
    void showAll();
    bool showsAll() const { return allVisible_; }

private:
    // The new object's link field takes the current parent's key.
    void linkNewObject(const std::string& id, IParentChildRelation* relation);
    TableHandles handles() const;

    // Enters the objects appended since the log was last used into it, in their order.
    void logNewObjects() const;

    // An append is entered in the log when the log is next used: a burst of appends copies
    // each id once, and the log's hashed entries are made together.
    mutable BTableLog log_;
    mutable NewObjectIds newObjects_;
    // Left empty while allVisible_.
    std::vector<std::string> visibleIds_;
    bool allVisible_ = false;
};

// One owner, its sharers in attach order, and the content.
class SharedTable {
public:
    explicit SharedTable(DataTableImpl* owner);
    SharedTable(const SharedTable&) = delete;
    SharedTable& operator=(const SharedTable&) = delete;

    DataTableImpl* owner() const { return owner_; }
    const std::vector<DataTableImpl*>& sharers() const { return sharers_; }
    // The owner, then the sharers.
    TableHandles handles() const;
    void addSharer(DataTableImpl* handle);
    void removeSharer(DataTableImpl* handle);
    // Clears every sharer's reference to this object and forgets them.
    std::vector<DataTableImpl*> takeSharers();

    DataTableObject content;

private:
    DataTableImpl* owner_;
    std::vector<DataTableImpl*> sharers_;
};

}  // namespace kiv::mvc3
