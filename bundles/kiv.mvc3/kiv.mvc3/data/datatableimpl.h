#pragma once
// The data-table component: a handle on a shared table. A handle without a data set owns its
// table; with one it shares the data set's table of its name.

#include <memory>
#include <string>
#include <vector>

#include <boost/container/small_vector.hpp>

#include "kiv.mvc3/data/appendedobjectview.h"
#include "kiv.mvc3/idataset.h"
#include "kiv.mvc3/idatatable.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class EventId;
class FormRanges;
}  // namespace kiv

namespace kiv::mvc3 {

class IParentChildRelation;
class ITableDataView;
class SharedTable;

class DataTableImpl : public kit::PropertiesByName<kit::PlugsByTable<IDataTable>> {
public:
    DataTableImpl();
    ~DataTableImpl() override;

    uint64_t owner() const override;
    bool isReady() override;
    RESULT onRunLater(const std::list<data::Variant>& items) override;
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }

    RESULT getName(std::wstring& out) override;
    RESULT setName(const std::wstring& name) override;
    RESULT getMetaID(std::wstring& out) override;
    RESULT setMetaID(const std::wstring& metaId) override;
    RESULT getAutoEdit(bool& out) override;
    RESULT setAutoEdit(bool autoEdit) override;
    RESULT getReadOnly(bool& out) override;
    RESULT setReadOnly(bool readOnly) override;
    RESULT getThrowChangedEvent(bool& out) override;
    RESULT setThrowChangedEvent(bool send) override;
    bool setDataSet(IComponent* dataSet) override;
    bool removeDataSet() override;
    RESULT hasMetaDefine() override;
    RESULT suspendEvents() override;
    RESULT resumeEvents() override;
    RESULT getTable(BTable& out) override;
    RESULT objectIndex(const std::string& id, int& out) override;
    RESULT readData(const ByteArray& bytes, std::wstring& error) override;
    // As readData, the table taking the bytes (left empty when it reads them); with `ranges`
    // read as the table asks for them, a range refused at the read said in `error`.
    RESULT takeData(ByteArray& bytes, std::shared_ptr<FormRanges> ranges, std::wstring& error);
    // The text of a table's read refused for `why`.
    static std::wstring refusedRead(const std::wstring& table, const std::wstring& why);
    RESULT readLog(const std::wstring& metaId, const ByteArray& log) override;
    RESULT removeObjects(const std::vector<std::string>& ids) override;
    RESULT clearObjects() override;
    RESULT setValue(const std::string& id, const std::wstring& field, const BField& value) override;
    RESULT getValue(const std::string& id, const std::wstring& field, BField& out) override;
    RESULT clearValue(const std::string& id, const std::wstring& field) override;
    RESULT setVariant(const std::string& id, const std::wstring& field,
                      const data::Variant& value) override;
    RESULT getVariant(const std::string& id, const std::wstring& field,
                      data::Variant& out) override;
    RESULT getIdArray(std::vector<std::string>& out) override;
    // The ids getIdArray gives are every object of the table, in its order.
    bool showsEveryObject() const;
    RESULT getLogState(const std::string& id, bool& isNew) override;
    RESULT writeLog(data::Record& out) override;
    RESULT hasLog() override;
    RESULT getFieldType(const std::wstring& field, int& type) override;
    RESULT appendObject(std::string& newId) override;
    RESULT appendObjectById(const std::string& id, int& index) override;
    RESULT deleteObject(const std::string& id) override;
    RESULT removeObjectUnlogged(const std::string& id) override;
    RESULT resize(int count, std::vector<std::string>& ids) override;
    RESULT cancel() override;
    RESULT count(int& out) override;

    RESULT setInt32(const std::string& id, const std::wstring& field, int value) override;
    RESULT getInt32(const std::string& id, const std::wstring& field, int& out) override;
    RESULT setFloat(const std::string& id, const std::wstring& field, float value) override;
    RESULT getFloat(const std::string& id, const std::wstring& field, float& out) override;
    RESULT setDouble(const std::string& id, const std::wstring& field, double value) override;
    RESULT getDouble(const std::string& id, const std::wstring& field, double& out) override;
    RESULT setString(const std::string& id, const std::wstring& field,
                     const std::string& value) override;
    RESULT getString(const std::string& id, const std::wstring& field, std::string& out) override;
    RESULT setWString(const std::string& id, const std::wstring& field,
                      const std::wstring& value) override;
    RESULT getWString(const std::string& id, const std::wstring& field, std::wstring& out) override;
    RESULT setBool(const std::string& id, const std::wstring& field, bool value) override;
    RESULT getBool(const std::string& id, const std::wstring& field, bool& out) override;
    RESULT setDate(const std::string& id, const std::wstring& field, Date value) override;
    RESULT getDate(const std::string& id, const std::wstring& field, Date& out) override;
    RESULT setTime(const std::string& id, const std::wstring& field, Time value) override;
    RESULT getTime(const std::string& id, const std::wstring& field, Time& out) override;
    RESULT setDateTime(const std::string& id, const std::wstring& field, DateTime value) override;
    RESULT getDateTime(const std::string& id, const std::wstring& field, DateTime& out) override;
    RESULT setInt8(const std::string& id, const std::wstring& field, char value) override;
    RESULT getInt8(const std::string& id, const std::wstring& field, char& out) override;
    RESULT setUInt8(const std::string& id, const std::wstring& field, unsigned char value) override;
    RESULT getUInt8(const std::string& id, const std::wstring& field, unsigned char& out) override;
    RESULT setInt16(const std::string& id, const std::wstring& field, short value) override;
    RESULT getInt16(const std::string& id, const std::wstring& field, short& out) override;
    RESULT setUInt16(const std::string& id, const std::wstring& field,
                     unsigned short value) override;
    RESULT getUInt16(const std::string& id, const std::wstring& field,
                     unsigned short& out) override;
    RESULT setUInt32(const std::string& id, const std::wstring& field, unsigned int value) override;
    RESULT getUInt32(const std::string& id, const std::wstring& field, unsigned int& out) override;
    RESULT setInt64(const std::string& id, const std::wstring& field, long long value) override;
    RESULT getInt64(const std::string& id, const std::wstring& field, long long& out) override;
    RESULT setUInt64(const std::string& id, const std::wstring& field,
                     unsigned long long value) override;
    RESULT getUInt64(const std::string& id, const std::wstring& field,
                     unsigned long long& out) override;
    RESULT setChar(const std::string& id, const std::wstring& field, char value) override;
    RESULT getChar(const std::string& id, const std::wstring& field, char& out) override;
    RESULT setWChar(const std::string& id, const std::wstring& field, int value) override;
    RESULT getWChar(const std::string& id, const std::wstring& field, int& out) override;
    RESULT setByte(const std::string& id, const std::wstring& field, unsigned char value) override;
    RESULT getByte(const std::string& id, const std::wstring& field, unsigned char& out) override;
    RESULT setByteArray(const std::string& id, const std::wstring& field,
                        const ByteArray& value) override;
    RESULT getByteArray(const std::string& id, const std::wstring& field, ByteArray& out) override;

    RESULT setObjectFieldTable(const std::wstring& field, IDataTable* table) override;
    RESULT addDataView(IComponent* view) override;
    RESULT removeDataView(IComponent* view) override;
    RESULT shareTable(IDataTable* other) override;
    RESULT detachTable() override;
    RESULT isModified(bool& out) override;
    RESULT getLogInfo(data::Record& out) override;
    RESULT save() override;
    RESULT cancelDataSet() override;
    RESULT hasParentRelation(bool& out) override;
    RESULT getLinkField(std::wstring& out) override;
    RESULT relationChanged(int linked) override;
    RESULT filterByParent(const std::string& parentId) override;
    RESULT addChildRelation(IComponent* relation) override;
    RESULT removeChildRelation(IComponent* relation) override;
    RESULT setParentRelation(IComponent* relation) override;
    RESULT deleteByParent(const std::string& parentId) override;
    RESULT childChanged(int code) override;
    RESULT setCurrentObject(const std::string& id, const std::wstring& field,
                            bool noObject) override;
    RESULT getParentObjectId(std::string& out) override;

    // What the data set asks of its tables directly.
    bool checkEditsBeforeCancel();
    bool checkEditsBeforeSave();
    bool hasObjects() const;
    bool cancelLog();
    // Every registered view hears the table-state code.
    void tellViewsState(int code);
    // The same for the views of every handle sharing this table object.
    void tellSharedViewsState(int code);
    // The views hear that the table is theirs; with its definition they regenerate too, so that
    // their trees take it and their widgets show its columns while the table is still empty.
    void tellViewsAttached();

    // The parts each handle plays for an event of its shared table.
    void playLoaded(int kind);
    void playReset();
    void playAppended(const std::string& id);
    // The live views told of a reset, of an append (then selecting the new object).
    void tellViewsReset();
    void tellViewsAppended(const std::string& id);
    // playReset, then playAppended, for a handle nobody shares the table with.
    void playResetThenAppended(const std::string& id);
    void playRemoved(const std::string& id, bool logged);
    void playValueChanged(const std::string& id, const std::wstring& field);
    void playDestroyed();
    void playRefresh(bool readyOnly);
    void playAfterCancel();
    void sendAfterCancelSignal();
    // false when one of this handle's views refuses the signal.
    bool viewsAgree(const EventId& signal, void** args);

    IParentChildRelation* parentRelation() const;
    std::vector<IParentChildRelation*> childRelations() const;
    SharedTable* sharedTable() const { return table_; }
    // Attached, meta loaded and with edits in its log: what a save sends.
    bool hasChangesToSave() const;
    // Called by the shared table when its owner lets it go.
    void forgetTable() { table_ = nullptr; }

private:
    // What follows a read of the table's data: the error text of a failed one, the handles'
    // refresh.
    RESULT afterRead(bool read, std::wstring& error);
    template <class T>
    RESULT setTyped(const std::string& id, const std::wstring& field, const T& value);
    template <class T, class Convert>
    RESULT getTyped(const std::string& id, const std::wstring& field, T& out, Convert convert);
    // The object's row for a read: attached, meta loaded and found; -1 otherwise.
    int readableRow(const std::string& id) const;
    bool ensureOwnTable();
    void releaseTable();
    void markChanged();
    void sendParentCode(int code);
    // The registered views still alive, listed without a heap block for the usual few.
    boost::container::small_vector<ITableDataView*, 4> liveViews() const;
    bool addRequestAccepted();
    // Whether a registered view still alive has a signal table; lists nothing.
    bool anyViewHasSignals() const;
    // Tells each live view of an appended object in one call when every one takes it and none
    // has a signal table; false, with nothing told, otherwise.
    bool tellViewsAppendedAtOnce(const std::string& id);
    // Objects whose link value matches the parent's key; `strict` drops unreadable values.
    std::vector<std::string> matchingChildren(const std::string& parentId, bool strict) const;

    PlugSlotS<IDataSet> dataSet_;
    SharedTable* table_ = nullptr;
    // A registered view and its table data view interface, found once.
    struct RegisteredView {
        ComponentWeakHandle handle;
        ITableDataView* view;
        AppendedObjectView* appended;  // null for a view of another bundle
    };
    std::vector<RegisteredView> views_;
    ComponentWeakHandle currentView_;
    bool throwChanged_ = false;
    std::vector<ComponentWeakHandle> childRelations_;
    ComponentWeakHandle parentRelation_;
    bool climbing_ = false;  // guards childChanged against relation cycles
    bool querying_ = false;  // guards isModified against relation cycles
};

}  // namespace kiv::mvc3
