/*
 * Sets out the calls by which other components read, edit, share, filter and save a table whose
 * objects are addressed by a string id and a field name. Most answers come back through a
 * reference parameter, with the RESULT telling how the call went. An edit made in the store
 * returns as an event that the shared content passes to its handles, so a caller can be called
 * back by its own views before its call ends. Relations use the last group of calls to tie a child
 * table to the current object of a parent table.
 */
#pragma once
// A data table: a handle on a shared table of typed objects with its change log; every change
// reaches the views and relations of every handle.

#include <string>
#include <vector>

#include "kiv/base/datetime.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv {
// Types passed by reference are only declared here; a caller that makes or reads one includes its
// header itself. Date, Time and DateTime go by value and come with datetime.h.
class BField;
class BTable;
class ByteArray;
namespace data {
class Record;
class Variant;
}  // namespace data
}  // namespace kiv

namespace kiv::mvc3 {

// All calls are pure virtual, so a new one must be defined by each concrete table. Their order
// shapes the virtual table: after a call is moved or inserted, everything compiled against this
// header has to be rebuilt.
class IDataTable : public BasicComponent {
public:
    KIV_INTERFACE(IDataTable, "kiv.mvc3.IDataTable")

    virtual RESULT getName(std::wstring& out) = 0;
    // Name, meta id, auto-edit and read-only each have a field in the shared content,
    // DataTableObject; the switch for the changed event has none there.
    virtual RESULT setName(const std::wstring& name) = 0;
    virtual RESULT getMetaID(std::wstring& out) = 0;
    virtual RESULT setMetaID(const std::wstring& metaId) = 0;
    virtual RESULT getAutoEdit(bool& out) = 0;
    virtual RESULT setAutoEdit(bool autoEdit) = 0;
    virtual RESULT getReadOnly(bool& out) = 0;
    virtual RESULT setReadOnly(bool readOnly) = 0;
    virtual RESULT getThrowChangedEvent(bool& out) = 0;
    virtual RESULT setThrowChangedEvent(bool send) = 0;
    virtual bool setDataSet(IComponent* dataSet) = 0;
    virtual bool removeDataSet() = 0;
    // There is no out parameter, so the RESULT is itself the answer; the same holds for hasLog.
    virtual RESULT hasMetaDefine() = 0;
    // Nothing in the signatures ties the two calls together, so a caller that suspends must also
    // reach resumeEvents on its error paths.
    virtual RESULT suspendEvents() = 0;
    virtual RESULT resumeEvents() = 0;
    virtual RESULT getTable(BTable& out) = 0;
    // A row is only a position, while the id names the object. In the store a negative row means
    // that the id is not held, which linkNewObject tests before it writes.
    virtual RESULT objectIndex(const std::string& id, int& out) = 0;
    virtual RESULT readData(const ByteArray& bytes, std::wstring& error) = 0;
    virtual RESULT readLog(const std::wstring& metaId, const ByteArray& log) = 0;
    virtual RESULT removeObjects(const std::vector<std::string>& ids) = 0;
    virtual RESULT clearObjects() = 0;
    virtual RESULT setValue(const std::string& id, const std::wstring& field,
                            const BField& value) = 0;
    virtual RESULT getValue(const std::string& id, const std::wstring& field, BField& out) = 0;
    virtual RESULT clearValue(const std::string& id, const std::wstring& field) = 0;
    virtual RESULT setVariant(const std::string& id, const std::wstring& field,
                              const data::Variant& value) = 0;
    virtual RESULT getVariant(const std::string& id, const std::wstring& field,
                              data::Variant& out) = 0;
    virtual RESULT getIdArray(std::vector<std::string>& out) = 0;
    virtual RESULT getLogState(const std::string& id, bool& isNew) = 0;
    virtual RESULT writeLog(data::Record& out) = 0;
    virtual RESULT hasLog() = 0;
    virtual RESULT getFieldType(const std::wstring& field, int& type) = 0;
    // Here the new id comes back to the caller; in appendObjectById the caller brings the id and
    // gets the index. On a store append the shared content may fill the link field from the
    // current parent before the handles hear of the object.
    virtual RESULT appendObject(std::string& newId) = 0;
    virtual RESULT appendObjectById(const std::string& id, int& index) = 0;
    virtual RESULT deleteObject(const std::string& id) = 0;
    // A save packet carries a table's name, meta id and log but no rows, so an object that leaves
    // without a log entry is not reported in it.
    virtual RESULT removeObjectUnlogged(const std::string& id) = 0;
    virtual RESULT resize(int count, std::vector<std::string>& ids) = 0;
    // The undo in the shared content, cancelChanges, covers the whole table: the views of the
    // owner and of each sharer are asked, and one refusal stops it for all.
    virtual RESULT cancel() = 0;
    virtual RESULT count(int& out) = 0;

    // From here on come typed forms of setValue and getValue, which spare the caller a BField.
    // They are paired by type, and getFieldType tells the type of a field known only by name.
    virtual RESULT setInt32(const std::string& id, const std::wstring& field, int value) = 0;
    virtual RESULT getInt32(const std::string& id, const std::wstring& field, int& out) = 0;
    virtual RESULT setFloat(const std::string& id, const std::wstring& field, float value) = 0;
    virtual RESULT getFloat(const std::string& id, const std::wstring& field, float& out) = 0;
    virtual RESULT setDouble(const std::string& id, const std::wstring& field, double value) = 0;
    virtual RESULT getDouble(const std::string& id, const std::wstring& field, double& out) = 0;
    virtual RESULT setString(const std::string& id, const std::wstring& field,
                             const std::string& value) = 0;
    virtual RESULT getString(const std::string& id, const std::wstring& field,
                             std::string& out) = 0;
    virtual RESULT setWString(const std::string& id, const std::wstring& field,
                              const std::wstring& value) = 0;
    virtual RESULT getWString(const std::string& id, const std::wstring& field,
                              std::wstring& out) = 0;
    virtual RESULT setBool(const std::string& id, const std::wstring& field, bool value) = 0;
    virtual RESULT getBool(const std::string& id, const std::wstring& field, bool& out) = 0;
    virtual RESULT setDate(const std::string& id, const std::wstring& field, Date value) = 0;
    virtual RESULT getDate(const std::string& id, const std::wstring& field, Date& out) = 0;
    virtual RESULT setTime(const std::string& id, const std::wstring& field, Time value) = 0;
    virtual RESULT getTime(const std::string& id, const std::wstring& field, Time& out) = 0;
    virtual RESULT setDateTime(const std::string& id, const std::wstring& field,
                               DateTime value) = 0;
    virtual RESULT getDateTime(const std::string& id, const std::wstring& field, DateTime& out) = 0;
    // Each type has its own call name because overloads would collide: setInt8 and setChar both
    // take a char, setUInt8 and setByte both an unsigned char.
    virtual RESULT setInt8(const std::string& id, const std::wstring& field, char value) = 0;
    virtual RESULT getInt8(const std::string& id, const std::wstring& field, char& out) = 0;
    virtual RESULT setUInt8(const std::string& id, const std::wstring& field,
                            unsigned char value) = 0;
    virtual RESULT getUInt8(const std::string& id, const std::wstring& field,
                            unsigned char& out) = 0;
    virtual RESULT setInt16(const std::string& id, const std::wstring& field, short value) = 0;
    virtual RESULT getInt16(const std::string& id, const std::wstring& field, short& out) = 0;
    virtual RESULT setUInt16(const std::string& id, const std::wstring& field,
                             unsigned short value) = 0;
    virtual RESULT getUInt16(const std::string& id, const std::wstring& field,
                             unsigned short& out) = 0;
    virtual RESULT setUInt32(const std::string& id, const std::wstring& field,
                             unsigned int value) = 0;
    virtual RESULT getUInt32(const std::string& id, const std::wstring& field,
                             unsigned int& out) = 0;
    // long long has at least 64 bits on every platform, whereas long has only 32 on Windows.
    virtual RESULT setInt64(const std::string& id, const std::wstring& field, long long value) = 0;
    virtual RESULT getInt64(const std::string& id, const std::wstring& field, long long& out) = 0;
    virtual RESULT setUInt64(const std::string& id, const std::wstring& field,
                             unsigned long long value) = 0;
    virtual RESULT getUInt64(const std::string& id, const std::wstring& field,
                             unsigned long long& out) = 0;
    virtual RESULT setChar(const std::string& id, const std::wstring& field, char value) = 0;
    virtual RESULT getChar(const std::string& id, const std::wstring& field, char& out) = 0;
    // The character code, widened to 32 bits.
    virtual RESULT setWChar(const std::string& id, const std::wstring& field, int value) = 0;
    // wchar_t has 16 bits on Windows and 32 on Linux, so an int keeps the signature alike: the
    // code 0x20AC is 8364 on both.
    virtual RESULT getWChar(const std::string& id, const std::wstring& field, int& out) = 0;
    virtual RESULT setByte(const std::string& id, const std::wstring& field,
                           unsigned char value) = 0;
    virtual RESULT getByte(const std::string& id, const std::wstring& field,
                           unsigned char& out) = 0;
    virtual RESULT setByteArray(const std::string& id, const std::wstring& field,
                                const ByteArray& value) = 0;
    virtual RESULT getByteArray(const std::string& id, const std::wstring& field,
                                ByteArray& out) = 0;

    virtual RESULT setObjectFieldTable(const std::wstring& field, IDataTable* table) = 0;
    // The view comes as a plain component; asTableDataView casts it and gives null for one that is
    // no table data view.
    virtual RESULT addDataView(IComponent* view) = 0;
    virtual RESULT removeDataView(IComponent* view) = 0;
    // In the shared table the handles are one owner and its sharers; a sharer is listed once and
    // is played after the owner.
    virtual RESULT shareTable(IDataTable* other) = 0;
    virtual RESULT detachTable() = 0;
    virtual RESULT isModified(bool& out) = 0;
    virtual RESULT getLogInfo(data::Record& out) = 0;
    virtual RESULT save() = 0;
    virtual RESULT cancelDataSet() = 0;
    virtual RESULT hasParentRelation(bool& out) = 0;
    virtual RESULT getLinkField(std::wstring& out) = 0;
    virtual RESULT relationChanged(int linked) = 0;
    // The shared content calls this on the owner while it handles a change, a reset, an append
    // under a relation, or a cancel, so it can run in the middle of a store event.
    virtual RESULT filterByParent(const std::string& parentId) = 0;
    // A table can be given several child relations, added and removed one by one, but its parent
    // relation is set as a single one.
    virtual RESULT addChildRelation(IComponent* relation) = 0;
    virtual RESULT removeChildRelation(IComponent* relation) = 0;
    virtual RESULT setParentRelation(IComponent* relation) = 0;
    // The relation component holds the cascade switch, which starts as true, and leaves the
    // deleting itself to the tables.
    virtual RESULT deleteByParent(const std::string& parentId) = 0;
    virtual RESULT childChanged(int code) = 0;
    // The field is not used; noObject: the id names no object (a group node).
    virtual RESULT setCurrentObject(const std::string& id, const std::wstring& field,
                                    bool noObject) = 0;
    // Gives the id alone; whether it names an object or a group node is told by the second value
    // of the relation's getParentObject.
    virtual RESULT getParentObjectId(std::string& out) = 0;
};

}  // namespace kiv::mvc3
