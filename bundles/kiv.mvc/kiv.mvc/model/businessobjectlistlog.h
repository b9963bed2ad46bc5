#pragma once
// The change log of a business-object list: one entry per new, deleted and modified object,
// kept by the main list; a child list's log marks the owning main object as modified.

#include <string>
#include <vector>

#include "kiv.mvc/imodel.h"
#include "kiv.mvc/model/guidtable.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/kit/accessors.h"

namespace kiv::mvc {

class BusinessObjectListLogImpl : public kit::PropertiesByName<IBusinessObjectListLog> {
public:
    const std::string& keyName() const { return keyName_; }
    // logNewObject for a caller that has read the object's key (and its guidHashOf). A main
    // list's log enters the key when it is next used, the keys of a burst of appends together;
    // a repeated key is reported then.
    RESULT logNewKey(int index, const std::string& key, std::size_t keyHash);

    RESULT logDeleteObject(int index, data::Record& object, const std::string& ownerGuid) override;
    RESULT logNewObject(int index, data::Record& object, const std::string& ownerGuid) override;
    RESULT logModifyAttribute(data::Record& object, const std::string& path,
                              const data::Variant& oldValue, const data::Variant& newValue,
                              const std::string& text) override;
    RESULT logModifyReference(data::Record& object, const std::string& path,
                              const data::Record& oldValue, const data::Record& newValue,
                              const std::string& text) override;
    RESULT logModifyObject(data::Record& object) override;
    RESULT revert() override;
    RESULT reserved1() override { return RESULT_OK; }
    RESULT reserved2() override { return RESULT_OK; }
    RESULT clear() override;
    RESULT isModified(bool& modified) override;
    RESULT attach(IComponent* list) override;
    RESULT writeLog(data::Record& target) override;
    RESULT findEntry(const std::string& key, data::RecordRef& entry) override;

private:
    // The object's key, or empty.
    std::string keyOf(const data::Record& object) const;
    // One attribute or reference change of an object.
    RESULT logChange(data::Record& object, const std::string& path, const data::Variant& oldValue,
                     const data::Variant& newValue);
    // A child list's log hands the change to the main list as a change of the owning object.
    RESULT forwardToMain(const std::string& key);
    // The modified entry of the key, made with a snapshot of the object when new.
    data::Record& modifiedEntry(const std::string& key, const data::Record& object);
    // The object of the key anywhere below the list's data record, or nil.
    data::Record& findObject(const std::string& key);
    data::Record& dataRecord();
    // New objects are kept by key without a record of their own; findEntry makes the entry
    // record under "NEWOBJECTS" when it hands one out, and a handed-out entry removed by its
    // holder drops the object from the log.
    struct NewEntry {
        int index = 0;
        data::RecordRef record;
    };
    // The new objects' table, the keys logNewKey took since it was last asked for entered
    // first, in their order; the log reaches the table through it alone (enterNew, which it
    // calls, aside).
    GuidTable<NewEntry>& enteredNew();
    // A new key entered now; false, reported, when the key is logged as new already.
    bool enterNew(int index, const std::string& key, std::size_t keyHash);
    // The entry of a new object, or null.
    NewEntry* newEntry(const std::string& key);
    void forgetNew(const std::string& key);
    // Drops the new objects whose handed-out entries are gone.
    void pruneNew();
    std::size_t newCount();
    // The keys of the new objects in the order they were logged.
    template <typename Visit>
    void forEachNew(Visit visit);

    data::Record log_;
    data::RecordRef newObjects_;
    data::RecordRef deletedObjects_;
    data::RecordRef modifiedObjects_;
    // In logging order.
    GuidTable<NewEntry> newByKey_;
    struct PendingNew {
        int index;
        std::string key;
        std::size_t hash;
    };
    std::vector<PendingNew> pendingNew_;
    std::vector<std::string> newHandedOut_;
    std::string keyName_ = "____guid";
    IBusinessObjectList* list_ = nullptr;
    bool isMain_ = false;
};

}  // namespace kiv::mvc
