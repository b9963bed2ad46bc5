/*
 * Gives a component a handle onto a table of records that several handles can hold at once: one
 * handle owns the SharedTable, the others are listed as its sharers, and edits made through one
 * land in the same content. Callers name objects by id; the id is turned into a row and the call
 * goes on to the BTable. The play methods carry a change outward to one handle's views and
 * relations. A table must be held before data can be read or written, and id lookups through
 * readableRow also need the metadata that setMetaID loads.
 */
#include "kiv.mvc3/data/datatableimpl.h"

#include <algorithm>

#include "kiv.mvc3/data/savepacket.h"
#include "kiv.mvc3/data/sharedtable.h"
#include "kiv.mvc3/data/viewcalls.h"
#include "kiv.mvc3/idataview.h"
#include "kiv.mvc3/ids.h"
#include "kiv.mvc3/iparentchildrelation.h"
#include "kiv/base/bytearray.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/log/log.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/formranges.h"
#include "kiv/store/tablemetamanager.h"
#include "kiv/support/format.h"
#include "kiv/tasks/runlater.h"

namespace kiv::mvc3 {

namespace {

// A function-local static builds the id on first use and hands back the same object afterwards, so
// sending the signal does not construct it again.
const EventId& requestAddSignal() {
    static const EventId id(signal::kViewRequestAdd, "");
    return id;
}
// Unlike its neighbours, this signal is sent with an argument: deleteObject pushes a pointer to
// the id string.
const EventId& requestDeleteSignal() {
    static const EventId id(signal::kViewRequestDelete, "#B");
    return id;
}
const EventId& viewRequestSaveSignal() {
    static const EventId id(signal::kViewRequestSave, "");
    return id;
}
const EventId& changedSignal() {
    static const EventId id(signal::kDataTableChanged, "");
    return id;
}

// Compares by address. The handle of a component that is gone reads as null, so a null argument
// would match it; callers have to rule null out themselves.
bool sameHandle(const ComponentWeakHandle& handle, const IComponent* component) {
    return handle.get() == component;
}

}  // namespace

DataTableImpl::DataTableImpl() : dataSet_("DataSet", this) {
    // Ties the data set's list of tables to the slot: plugging a data set attaches this handle to
    // it, and unplugging detaches it, so setDataSet and removeDataSet need no such calls of their
    // own.
    plugs_.slot(
        dataSet_, IDataSet::kInterfaceId,
        [this](IComponent* plug) {
            if (IDataSet* dataSet = IDataSet::cast(plug)) dataSet->attachDataTable(this);
        },
        [this](IComponent* plug) {
            // When the slot reports this plug as the one being released, the detach call is left
            // out.
            if (dataSet_.releasing() == plug) return;
            if (IDataSet* dataSet = IDataSet::cast(plug)) dataSet->detachDataTable(this);
        });
}

// The table goes first, while the data set is still plugged. If this handle is the owner, its
// sharers are told and lose the table too.
DataTableImpl::~DataTableImpl() {
    releaseTable();
    dataSet_.unplug();
}

// Uses the address of the shared table as its identity: two handles on the same table give the
// same number, and a handle without one gives 0.
uint64_t DataTableImpl::owner() const {
    return reinterpret_cast<uint64_t>(table_);
}

bool DataTableImpl::isReady() {
    return table_ != nullptr;
}

// Runs some time after markChanged queued it, so the flag is tested again: the event may have been
// switched off in between.
RESULT DataTableImpl::onRunLater(const std::list<data::Variant>&) {
    if (throwChanged_) runtimeData().sendEvent(changedSignal(), ProcArgs().data());
    return RESULT_OK;
}

// ---- naming and sharing

bool DataTableImpl::ensureOwnTable() {
    // A table already held is kept, whether owned or shared. Otherwise this handle creates one and
    // becomes its owner, which makes it the one that must delete it.
    if (table_ != nullptr) return true;
    table_ = new SharedTable(this);
    tellViewsState(kStateAttached);
    table_->content.shared = table_;
    return true;
}

// Ends this handle's hold. A sharer merely leaves the list, but an owner takes the table away from
// everybody. This handle's own views are not told here; detachTable does that.
void DataTableImpl::releaseTable() {
    SharedTable* table = table_;
    // Cleared before anything else happens, so a call that comes back in during the release finds
    // no table instead of one about to be deleted.
    table_ = nullptr;
    if (table == nullptr) return;
    if (table->owner() != this) {
        table->removeSharer(this);
        return;
    }
    // Each sharer drops its pointer before its views hear of the detachment, and the table is
    // deleted only after the last one has let go.
    for (DataTableImpl* sharer : table->takeSharers()) {
        sharer->forgetTable();
        sharer->tellViewsState(kStateDetached);
    }
    delete table;
}

// Without a table the output is left as it was, so the caller has to look at the result before
// using it.
RESULT DataTableImpl::getName(std::wstring& out) {
    if (table_ == nullptr) return RESULT_NONE;
    out = table_->content.name;
    return RESULT_OK;
}

// Means two things. With a data set, a new name selects the table of that name and shares it;
// without one, it renames the table held here, creating it if needed. For example, a handle on "A"
// that is set to "B" in a data set leaves "A" and joins "B".
RESULT DataTableImpl::setName(const std::wstring& name) {
    if (table_ == nullptr || table_->content.name != name) {
        if (IDataSet* dataSet = dataSet_.get()) {
            // Look the data set's table up before letting go of this one.
            IComponent* found = nullptr;
            dataSet->getDataTable(name, found);
            IDataTable* shared = IDataTable::cast(found);
            // An unknown name, or one that leads back to this handle, changes nothing: the table
            // held so far stays, under its old name.
            if (shared == nullptr || shared == this) return RESULT_NONE;
            if (table_ != nullptr) releaseTable();
            return shareTable(shared);
        }
        ensureOwnTable();
    }
    // Reached when the name is already the current one or when there is no data set. The content
    // is shared, so the other handles see the new name as well.
    table_->content.name = name;
    // The BTable is given the name too, so both places have to be written together.
    table_->content.table.setName(name);
    return RESULT_OK;
}

// Joins the table that another handle holds. Only a DataTableImpl can be joined, because the
// shared table is reached through its private pointer.
RESULT DataTableImpl::shareTable(IDataTable* other) {
    auto* handle = dynamic_cast<DataTableImpl*>(other);
    if (handle == nullptr) return RESULT_NONE;
    // Covers two handles already on one table, and also two that hold none. Without this test an
    // owner would go on to delete the very table it is asked to share.
    if (handle->table_ == table_) return RESULT_OK;
    if (table_ != nullptr) releaseTable();
    if (handle->table_ == nullptr) return RESULT_NONE;
    // The other handle may itself be a sharer; the table is the same, and its owner does not
    // change.
    table_ = handle->table_;
    table_->addSharer(this);
    tellViewsAttached();
    return RESULT_OK;
}

// Adds to releaseTable the message to this handle's own views. If this handle owned the table, the
// sharers' views have been told by then.
RESULT DataTableImpl::detachTable() {
    if (table_ == nullptr) return RESULT_NONE;
    releaseTable();
    tellViewsState(kStateDetached);
    return RESULT_OK;
}

RESULT DataTableImpl::getMetaID(std::wstring& out) {
    if (table_ == nullptr) return RESULT_NONE;
    // A table without metadata clears the output, while a missing table leaves it untouched; both
    // answer RESULT_NONE.
    if (!table_->content.metaLoaded) {
        out.clear();
        return RESULT_NONE;
    }
    out = table_->content.metaId;
    return RESULT_OK;
}

// Creates a table if none is held, then loads its definition. The change reaches every handle of
// the table, not just the one called.
RESULT DataTableImpl::setMetaID(const std::wstring& metaId) {
    ensureOwnTable();
    DataTableObject& content = table_->content;
    // The first definition loaded stays. A later call with another id answers OK and changes
    // nothing, so RESULT_OK does not prove that this id is in use.
    if (!content.metaId.empty() || metaId.empty()) return RESULT_OK;
    // On failure metaId is still empty, so a later call can try again.
    if (!content.table.setMetaDefine(metaId)) {
        logWriteRecord(L"DataTable", formatWString(L"加载元模型定义%ls错误", metaId.c_str()), 3);
        return RESULT_NONE;
    }
    content.metaLoaded = true;
    content.metaId = metaId;
    // The log is set up from the table, so this has to follow the successful setMetaDefine above.
    content.log().init(content.table);
    // Views that joined earlier had only the state message, since tellViewsAttached holds back the
    // rest until metadata is loaded; now they get both.
    for (DataTableImpl* handle : table_->handles()) handle->tellViewsAttached();
    return RESULT_OK;
}

RESULT DataTableImpl::getAutoEdit(bool& out) {
    if (table_ == nullptr) return RESULT_NONE;
    out = table_->content.autoEdit;
    return RESULT_OK;
}

// Setting the flag on a handle without a table creates one, whereas the getter answers RESULT_NONE
// in that case.
RESULT DataTableImpl::setAutoEdit(bool autoEdit) {
    ensureOwnTable();
    table_->content.autoEdit = autoEdit;
    return RESULT_OK;
}

RESULT DataTableImpl::getReadOnly(bool& out) {
    if (table_ == nullptr) return RESULT_NONE;
    out = table_->content.readOnly;
    return RESULT_OK;
}

// The flag sits in the shared content and so holds for all handles of the table. It is tested by
// addRequestAccepted and deleteObject.
RESULT DataTableImpl::setReadOnly(bool readOnly) {
    ensureOwnTable();
    table_->content.readOnly = readOnly;
    return RESULT_OK;
}

RESULT DataTableImpl::getThrowChangedEvent(bool& out) {
    out = throwChanged_;
    return RESULT_OK;
}

// Kept in the handle and not in the table, so two handles on one table can differ, and no table is
// needed to set it.
RESULT DataTableImpl::setThrowChangedEvent(bool send) {
    throwChanged_ = send;
    return RESULT_OK;
}

bool DataTableImpl::setDataSet(IComponent* dataSet) {
    return dataSet_.plug(dataSet);
}

bool DataTableImpl::removeDataSet() {
    return dataSet_.unplug();
}

RESULT DataTableImpl::hasMetaDefine() {
    return table_ != nullptr && table_->content.metaLoaded ? RESULT_OK : RESULT_NONE;
}

// Takes the content off the table as its event handler, which silences the table for all handles
// sharing it, not only for this one.
RESULT DataTableImpl::suspendEvents() {
    if (table_ != nullptr) table_->content.table.setEventHandler(nullptr);
    return RESULT_OK;
}

RESULT DataTableImpl::resumeEvents() {
    if (table_ != nullptr) {
        table_->content.table.setEventHandler(&table_->content);
        // What happened while events were off is not replayed one by one. It is summed up as a
        // single reset carrying the present row count.
        table_->content.onReset(table_->content.table.count());
    }
    return RESULT_OK;
}

RESULT DataTableImpl::getTable(BTable& out) {
    if (table_ == nullptr) return RESULT_NONE;
    out = table_->content.table;
    return RESULT_OK;
}

// Answers RESULT_OK for an unknown id as well; the caller has to test the index, where a negative
// number means not found.
RESULT DataTableImpl::objectIndex(const std::string& id, int& out) {
    if (table_ == nullptr) return RESULT_NONE;
    out = table_->content.table.objectIndex(id);
    return RESULT_OK;
}

RESULT DataTableImpl::readData(const ByteArray& bytes, std::wstring& error) {
    if (table_ == nullptr) return RESULT_NONE;
    // The array may have been read or written before, so reading starts again from its first byte.
    bytes.setPosition(0);
    return afterRead(table_->content.table.readData(bytes, true), error);
}

// Reads like readData but passes ranges along and collects a reason for refused data. The ranges
// pointer is moved on, so it is empty here after the call.
RESULT DataTableImpl::takeData(ByteArray& bytes, std::shared_ptr<FormRanges> ranges,
                               std::wstring& error) {
    if (table_ == nullptr) return RESULT_NONE;
    bytes.setPosition(0);
    std::wstring refused;
    const RESULT read =
        afterRead(table_->content.table.takeData(bytes, true, std::move(ranges), &refused), error);
    // Comes after afterRead on purpose: a stated reason replaces the general message about
    // differing metadata. It is reported even if the read itself succeeded, and the result code
    // stays that of the read.
    if (!refused.empty()) error = refusedRead(table_->content.name, refused) + L"\n";
    return read;
}

// Leaves out the line break, which takeData appends; the message in afterRead has its own.
std::wstring DataTableImpl::refusedRead(const std::wstring& table, const std::wstring& why) {
    return formatWString(L"加载表[%ls]的数据出现错误：%ls", table.c_str(), why.c_str());
}

// Shared ending of both reads. The error text is written only on failure, so on success the
// caller's string keeps what it held.
RESULT DataTableImpl::afterRead(bool read, std::wstring& error) {
    if (!read) {
        error = formatWString(L"加载表[%ls]的数据出现错误，元模型不一致。\n",
                              table_->content.name.c_str());
    }
    // The views of every handle are asked to redraw whether or not the read worked; false includes
    // views that are not ready yet.
    for (DataTableImpl* handle : table_->handles()) handle->playRefresh(false);
    return read ? RESULT_OK : RESULT_NONE;
}

// Takes a change log only if it was made for the same metadata id as this table's. The work has
// two steps: read fills the log from the bytes, then load applies it to the table.
RESULT DataTableImpl::readLog(const std::wstring& metaId, const ByteArray& log) {
    if (table_ == nullptr || metaId != table_->content.metaId) return RESULT_NONE;
    DataTableObject& content = table_->content;
    log.setPosition(0);
    if (!content.log().read(log)) return RESULT_NONE;
    if (!content.log().load()) return RESULT_NONE;  // reported: the table did not take the log
    // One notice covers the whole log, sent only after load has succeeded.
    content.onChanged(kLoadReadData);
    return RESULT_OK;
}

// Ids that are not found are skipped and the answer is still RESULT_OK. Unlike deleteObject, this
// neither asks the views nor tests the read-only flag.
RESULT DataTableImpl::removeObjects(const std::vector<std::string>& ids) {
    if (table_ == nullptr) return RESULT_NONE;
    for (const std::string& id : ids) {
        // Looked up afresh for each id, since an earlier removal may have moved the rows behind
        // it.
        const int row = readableRow(id);
        if (row >= 0) table_->content.table.remove(row, true);
    }
    return RESULT_OK;
}

RESULT DataTableImpl::clearObjects() {
    if (table_ == nullptr || !table_->content.table.isValid()) return RESULT_NONE;
    table_->content.table.clearObject();
    return RESULT_OK;
}

// Common gate for access by id. It gives -1 for no table, for metadata not loaded and for an
// unknown id, so callers need one test and can use table_ once the row is 0 or more.
int DataTableImpl::readableRow(const std::string& id) const {
    if (table_ == nullptr || !table_->content.metaLoaded) return -1;
    return table_->content.table.objectIndex(id);
}

RESULT DataTableImpl::setValue(const std::string& id, const std::wstring& field,
                               const BField& value) {
    const int row = readableRow(id);
    if (row < 0) return RESULT_NONE;
    return table_->content.table.setValue(row, field, value) ? RESULT_OK : RESULT_NONE;
}

RESULT DataTableImpl::getValue(const std::string& id, const std::wstring& field, BField& out) {
    const int row = readableRow(id);
    if (row < 0) return RESULT_NONE;
    return table_->content.table.getValue(row, field, out) ? RESULT_OK : RESULT_NONE;
}

// Does not pass on the outcome of setVariant: an unknown id also gives RESULT_OK.
RESULT DataTableImpl::clearValue(const std::string& id, const std::wstring& field) {
    setVariant(id, field, data::Variant::NilVariant());
    return RESULT_OK;
}

RESULT DataTableImpl::setVariant(const std::string& id, const std::wstring& field,
                                 const data::Variant& value) {
    const int row = readableRow(id);
    if (row < 0) return RESULT_NONE;
    BTable& table = table_->content.table;
    // An invalid variant empties the field instead of being refused.
    if (!value.isValid())
        return table.setValue(row, field, BField::nil()) ? RESULT_OK : RESULT_NONE;
    // The present value is read to get a BField of the field's own kind. The variant is then put
    // into it, and one that does not fit is refused before the table is touched.
    BField stored;
    if (!table.getValue(row, field, stored) || !stored.set(value)) return RESULT_NONE;
    return table.setValue(row, field, stored) ? RESULT_OK : RESULT_NONE;
}

RESULT DataTableImpl::getVariant(const std::string& id, const std::wstring& field,
                                 data::Variant& out) {
    const int row = readableRow(id);
    if (row < 0) return RESULT_NONE;
    BField value;
    // An empty field answers RESULT_NONE, the same as an unknown id, and the output is left alone.
    if (!table_->content.table.getValue(row, field, value) || !value.isValueValid()) {
        return RESULT_NONE;
    }
    return value.get(out) ? RESULT_OK : RESULT_NONE;
}

bool DataTableImpl::showsEveryObject() const {
    return table_ != nullptr && table_->content.metaLoaded && table_->content.showsAll();
}

// Lists the visible ids, which a parent relation can narrow, while count covers the whole table.
// With 10 rows of which 3 belong to the current parent, count gives 10 and this gives 3 ids.
RESULT DataTableImpl::getIdArray(std::vector<std::string>& out) {
    if (table_ == nullptr || !table_->content.metaLoaded) return RESULT_NONE;
    table_->content.visibleIdArray(out);
    return RESULT_OK;
}

// Searches the log from the start and lets the first entry for the id decide. An object without an
// entry is reported as not new, still with RESULT_OK.
RESULT DataTableImpl::getLogState(const std::string& id, bool& isNew) {
    if (table_ == nullptr || !table_->content.metaLoaded) return RESULT_NONE;
    isNew = false;
    for (auto it = table_->content.log().begin(); !it.isEnd(); ++it) {
        if (it.id() == id) {
            isNew = it.type() == BTableLog::LOG_NEW;
            break;
        }
    }
    return RESULT_OK;
}

bool DataTableImpl::hasChangesToSave() const {
    return table_ != nullptr && table_->content.metaLoaded && !table_->content.log().isEmpty();
}

// With nothing to save it answers RESULT_NONE and leaves the record untouched, so that result does
// not have to mean an error.
RESULT DataTableImpl::writeLog(data::Record& out) {
    if (!hasChangesToSave()) return RESULT_NONE;
    const DataTableObject& content = table_->content;
    return writeTableChange({content.name, content.metaId, &content.log()}, out) ? RESULT_OK
                                                                                 : RESULT_NONE;
}

RESULT DataTableImpl::hasLog() {
    if (table_ == nullptr || !table_->content.metaLoaded) return RESULT_NONE;
    return table_->content.log().count() > 0 ? RESULT_OK : RESULT_NONE;
}

RESULT DataTableImpl::getFieldType(const std::wstring& field, int& type) {
    std::wstring metaId;
    if (getMetaID(metaId) != RESULT_OK) return RESULT_NONE;
    const BMetaDefine& define = getMetaManager().getMetaDefine(toString(metaId));
    if (!define.isValid()) return RESULT_NONE;
    const BMetaDefine::Field& found = define.fieldAt(field);
    if (!found.isValid()) return RESULT_NONE;  // an unknown field has no type
    const BTableMetaMetaDefine& valueType = found.metameta();
    // A field whose values come from a set reports the type of the set's values; other fields
    // report the type they are stored as.
    type = valueType.type() == BTableMetaMetaDefine::VALUE_SET ? valueType.getSet().valueType()
                                                               : valueType.storageType();
    return RESULT_OK;
}

// Decides whether an object may be added. The callers must have checked that a table is held. Only
// this handle's views are asked, not those of other sharers.
bool DataTableImpl::addRequestAccepted() {
    if (table_->content.readOnly) return false;
    // A view without a signal table has nobody to refuse the add: mostly none has one, and the
    // views are then neither listed nor asked.
    if (!anyViewHasSignals()) return true;
    for (ITableDataView* view : liveViews()) {
        ComponentRuntimeData& data = view->runtimeData();
        if (data.eventSlot() == nullptr) continue;
        // A view refuses by answering RESULT_NONE. The first refusal settles it, and the views
        // after it are not asked.
        if (data.sendEvent(requestAddSignal(), ProcArgs().data()) == RESULT_NONE) return false;
    }
    return true;
}

// Walks the registered views directly, so the usual case without signals gets by without building
// a list.
bool DataTableImpl::anyViewHasSignals() const {
    for (const RegisteredView& known : views_) {
        if (known.view != nullptr && known.handle.get() != nullptr &&
            known.view->runtimeData().eventSlot() != nullptr) {
            return true;
        }
    }
    return false;
}

RESULT DataTableImpl::appendObject(std::string& newId) {
    if (table_ == nullptr || !addRequestAccepted() || !table_->content.metaLoaded) {
        return RESULT_NONE;
    }
    const int row = table_->content.table.append();
    // A negative row means the table did not add the object; newId is then left as it was.
    if (row < 0) return RESULT_NONE;
    newId = table_->content.table.objectId(row);
    return RESULT_OK;
}

// Same conditions as appendObject, but the caller chooses the id. The index is written even when
// the append fails, and is negative then.
RESULT DataTableImpl::appendObjectById(const std::string& id, int& index) {
    if (table_ == nullptr || !addRequestAccepted() || !table_->content.metaLoaded) {
        return RESULT_NONE;
    }
    index = table_->content.table.appendObjectById(id);
    return index >= 0 ? RESULT_OK : RESULT_NONE;
}

// The read-only flag and an empty id are settled before any view is bothered. After that one
// refusing view is enough to keep the object.
RESULT DataTableImpl::deleteObject(const std::string& id) {
    if (table_ == nullptr || table_->content.readOnly || id.empty()) return RESULT_NONE;
    for (ITableDataView* view : liveViews()) {
        ProcArgs args;
        // Only the address of the id is passed, so the receiver must not hold on to it after the
        // call.
        args.push(const_cast<std::string*>(&id));
        if (view->runtimeData().sendEvent(requestDeleteSignal(), args.data()) == RESULT_NONE) {
            return RESULT_NONE;
        }
    }
    // Looked up only after the views have answered, since their handlers may have changed the
    // table in the meantime.
    const int row = readableRow(id);
    if (row < 0) return RESULT_NONE;
    return table_->content.table.remove(row, true) ? RESULT_OK : RESULT_NONE;
}

// Removes an object through logRemove instead of remove, then does the notifying itself: the id
// leaves the visible list first, so views told afterwards no longer find it there.
RESULT DataTableImpl::removeObjectUnlogged(const std::string& id) {
    const int row = readableRow(id);
    if (row < 0 || !table_->content.table.logRemove(row)) return RESULT_NONE;
    table_->content.removeVisibleId(id);
    for (DataTableImpl* handle : table_->handles()) handle->playRemoved(id, false);
    return RESULT_OK;
}

// Sets the number of rows and returns the ids of the entire table, not just the new ones. What the
// list held before is discarded.
RESULT DataTableImpl::resize(int count, std::vector<std::string>& ids) {
    if (table_ == nullptr || !table_->content.metaLoaded) return RESULT_NONE;
    if (!table_->content.table.resize(count)) return RESULT_NONE;
    ids.clear();
    table_->content.table.getIdArray(ids);
    // Lifts a parent's filter, so that the visible objects agree with the ids just returned.
    table_->content.showAll();
    return RESULT_OK;
}

// Refused for a handle with a parent relation. The data set comes in through cancelLog, which has
// no such condition.
RESULT DataTableImpl::cancel() {
    if (table_ == nullptr || parentRelation() != nullptr) return RESULT_NONE;
    return table_->content.cancelChanges() ? RESULT_OK : RESULT_NONE;
}

RESULT DataTableImpl::count(int& out) {
    if (table_ == nullptr) return RESULT_NONE;
    out = table_->content.table.count();
    return RESULT_OK;
}

// ---- typed values

template <class T>
RESULT DataTableImpl::setTyped(const std::string& id, const std::wstring& field, const T& value) {
    // Backs the typed setters below: T decides which kind of value reaches BTable::setValue, so
    // the setters differ only in their parameter.
    if (table_ == nullptr) return RESULT_NONE;
    const int row = table_->content.table.objectIndex(id);
    if (row < 0) return RESULT_NONE;
    return table_->content.table.setValue(row, field, value) ? RESULT_OK : RESULT_NONE;
}

// Backs the typed getters: the value is read as a BField, and convert picks the type to take out
// of it. An empty value, an unknown field and an unknown id all give RESULT_NONE with the output
// untouched, so a caller can preset a default.
template <class T, class Convert>
RESULT DataTableImpl::getTyped(const std::string& id, const std::wstring& field, T& out,
                               Convert convert) {
    const int row = readableRow(id);
    if (row < 0) return RESULT_NONE;
    BField value;
    if (!table_->content.table.getValue(row, field, value) || !value.isValueValid()) {
        return RESULT_NONE;
    }
    // The cast bridges cases where the conversion returns a type other than the output's.
    out = static_cast<T>(convert(value));
    return RESULT_OK;
}

RESULT DataTableImpl::setInt32(const std::string& id, const std::wstring& field, int value) {
    return setTyped(id, field, value);
}
RESULT DataTableImpl::getInt32(const std::string& id, const std::wstring& field, int& out) {
    return getTyped(id, field, out, [](const BField& f) { return f.toInt32(); });
}
RESULT DataTableImpl::setFloat(const std::string& id, const std::wstring& field, float value) {
    return setTyped(id, field, value);
}
RESULT DataTableImpl::getFloat(const std::string& id, const std::wstring& field, float& out) {
    return getTyped(id, field, out, [](const BField& f) { return f.toFloat(); });
}
RESULT DataTableImpl::setDouble(const std::string& id, const std::wstring& field, double value) {
    return setTyped(id, field, value);
}
RESULT DataTableImpl::getDouble(const std::string& id, const std::wstring& field, double& out) {
    return getTyped(id, field, out, [](const BField& f) { return f.toDouble(); });
}
RESULT DataTableImpl::setString(const std::string& id, const std::wstring& field,
                                const std::string& value) {
    return setTyped(id, field, value);
}
RESULT DataTableImpl::getString(const std::string& id, const std::wstring& field,
                                std::string& out) {
    return getTyped(id, field, out, [](const BField& f) { return f.toString(); });
}
RESULT DataTableImpl::setWString(const std::string& id, const std::wstring& field,
                                 const std::wstring& value) {
    return setTyped(id, field, value);
}
RESULT DataTableImpl::getWString(const std::string& id, const std::wstring& field,
                                 std::wstring& out) {
    return getTyped(id, field, out, [](const BField& f) { return f.toWString(); });
}
RESULT DataTableImpl::setBool(const std::string& id, const std::wstring& field, bool value) {
    return setTyped(id, field, value);
}
RESULT DataTableImpl::getBool(const std::string& id, const std::wstring& field, bool& out) {
    return getTyped(id, field, out, [](const BField& f) { return f.toBool(); });
}
RESULT DataTableImpl::setDate(const std::string& id, const std::wstring& field, Date value) {
    return setTyped(id, field, value);
}
RESULT DataTableImpl::getDate(const std::string& id, const std::wstring& field, Date& out) {
    return getTyped(id, field, out, [](const BField& f) { return f.toDate(); });
}
RESULT DataTableImpl::setTime(const std::string& id, const std::wstring& field, Time value) {
    return setTyped(id, field, value);
}
RESULT DataTableImpl::getTime(const std::string& id, const std::wstring& field, Time& out) {
    return getTyped(id, field, out, [](const BField& f) { return f.toTime(); });
}
RESULT DataTableImpl::setDateTime(const std::string& id, const std::wstring& field,
                                  DateTime value) {
    return setTyped(id, field, value);
}
RESULT DataTableImpl::getDateTime(const std::string& id, const std::wstring& field, DateTime& out) {
    return getTyped(id, field, out, [](const BField& f) { return f.toDateTime(); });
}
RESULT DataTableImpl::setInt8(const std::string& id, const std::wstring& field, char value) {
    return setTyped(id, field, value);
}
RESULT DataTableImpl::getInt8(const std::string& id, const std::wstring& field, char& out) {
    return getTyped(id, field, out, [](const BField& f) { return f.toInt8(); });
}
RESULT DataTableImpl::setUInt8(const std::string& id, const std::wstring& field,
                               unsigned char value) {
    return setTyped(id, field, value);
}
RESULT DataTableImpl::getUInt8(const std::string& id, const std::wstring& field,
                               unsigned char& out) {
    return getTyped(id, field, out, [](const BField& f) { return f.toUInt8(); });
}
RESULT DataTableImpl::setInt16(const std::string& id, const std::wstring& field, short value) {
    return setTyped(id, field, value);
}
RESULT DataTableImpl::getInt16(const std::string& id, const std::wstring& field, short& out) {
    return getTyped(id, field, out, [](const BField& f) { return f.toInt16(); });
}
RESULT DataTableImpl::setUInt16(const std::string& id, const std::wstring& field,
                                unsigned short value) {
    return setTyped(id, field, value);
}
RESULT DataTableImpl::getUInt16(const std::string& id, const std::wstring& field,
                                unsigned short& out) {
    return getTyped(id, field, out, [](const BField& f) { return f.toUInt16(); });
}
RESULT DataTableImpl::setUInt32(const std::string& id, const std::wstring& field,
                                unsigned int value) {
    return setTyped(id, field, value);
}
RESULT DataTableImpl::getUInt32(const std::string& id, const std::wstring& field,
                                unsigned int& out) {
    return getTyped(id, field, out, [](const BField& f) { return f.toUInt32(); });
}
RESULT DataTableImpl::setInt64(const std::string& id, const std::wstring& field, long long value) {
    return setTyped(id, field, value);
}
RESULT DataTableImpl::getInt64(const std::string& id, const std::wstring& field, long long& out) {
    return getTyped(id, field, out, [](const BField& f) { return f.toInt64(); });
}
RESULT DataTableImpl::setUInt64(const std::string& id, const std::wstring& field,
                                unsigned long long value) {
    return setTyped(id, field, value);
}
RESULT DataTableImpl::getUInt64(const std::string& id, const std::wstring& field,
                                unsigned long long& out) {
    return getTyped(id, field, out, [](const BField& f) { return f.toUInt64(); });
}
// Stores exactly as setInt8 does, since both pass a char. The pairs part only on reading, where
// one uses toInt8 and the other toChar.
RESULT DataTableImpl::setChar(const std::string& id, const std::wstring& field, char value) {
    return setTyped(id, field, value);
}
RESULT DataTableImpl::getChar(const std::string& id, const std::wstring& field, char& out) {
    return getTyped(id, field, out, [](const BField& f) { return f.toChar(); });
}
// The character travels as an int, so storing takes the same path as setInt32; only getWChar reads
// it back as a character.
RESULT DataTableImpl::setWChar(const std::string& id, const std::wstring& field, int value) {
    return setTyped(id, field, value);
}
RESULT DataTableImpl::getWChar(const std::string& id, const std::wstring& field, int& out) {
    return getTyped(id, field, out, [](const BField& f) { return f.toWChar(); });
}
// Interchangeable with the UInt8 pair, both in storing and in reading.
RESULT DataTableImpl::setByte(const std::string& id, const std::wstring& field,
                              unsigned char value) {
    return setTyped(id, field, value);
}
RESULT DataTableImpl::getByte(const std::string& id, const std::wstring& field,
                              unsigned char& out) {
    return getTyped(id, field, out, [](const BField& f) { return f.toUInt8(); });
}
RESULT DataTableImpl::setByteArray(const std::string& id, const std::wstring& field,
                                   const ByteArray& value) {
    return setTyped(id, field, value);
}
// Follows the rules of getTyped, written out in full: an empty value gives RESULT_NONE and not an
// empty array.
RESULT DataTableImpl::getByteArray(const std::string& id, const std::wstring& field,
                                   ByteArray& out) {
    const int row = readableRow(id);
    if (row < 0) return RESULT_NONE;
    BField value;
    if (!table_->content.table.getValue(row, field, value) || !value.isValueValid()) {
        return RESULT_NONE;
    }
    out = value.toByteArray();
    return RESULT_OK;
}

// ---- views, relations and the change log

RESULT DataTableImpl::setObjectFieldTable(const std::wstring& field, IDataTable* table) {
    // Linking is best effort: a foreign implementation, a missing table on either side or a field
    // the metadata does not know leaves things as they are, and the answer is still RESULT_OK.
    auto* other = dynamic_cast<DataTableImpl*>(table);
    if (other == nullptr || table_ == nullptr || other->table_ == nullptr) return RESULT_OK;
    if (table_->content.table.metaDefine().find(field).isValid()) {
        table_->content.table.setObjectField(field, other->table_->content.table);
    }
    return RESULT_OK;
}

// Adding null or a view already known is harmless and answers RESULT_OK, so callers may repeat the
// call.
RESULT DataTableImpl::addDataView(IComponent* view) {
    if (view == nullptr) return RESULT_OK;
    for (const RegisteredView& known : views_) {
        if (sameHandle(known.handle, view)) return RESULT_OK;
    }
    // The casts are done once and stored beside the weak handle, so later walks need none. The
    // stored pointers may be used only while the handle still yields the component. A component
    // that is no table view is registered too, but liveViews passes over it.
    views_.push_back(RegisteredView{ComponentWeakHandle(view), asTableDataView(view),
                                    dynamic_cast<AppendedObjectView*>(view)});
    // The first view becomes the current one; so does the next one added after the current view
    // has gone.
    if (currentView_.get() == nullptr) currentView_.assign(view);
    // A view that joins a table already holding objects has missed the attach message, so it is
    // told at once.
    if (table_ != nullptr && table_->content.table.count() > 0) {
        if (ITableDataView* shown = asTableDataView(view)) shown->afterDataViewAttached();
    }
    return RESULT_OK;
}

RESULT DataTableImpl::removeDataView(IComponent* view) {
    if (view == nullptr) return RESULT_NONE;
    auto found = std::find_if(views_.begin(), views_.end(), [view](const RegisteredView& known) {
        return sameHandle(known.handle, view);
    });
    if (found != views_.end()) {
        if (currentView_.get() == view) {
            if (ITableDataView* shown = asTableDataView(view)) shown->afterDataViewDetached();
            currentView_.reset();
        }
        views_.erase(found);
        return RESULT_OK;
    }
    for (const RegisteredView& known : views_) {
        IComponent* live = known.handle.get();
        if (live != nullptr && live->isReady()) {
            currentView_.assign(live);
            break;
        }
    }
    return RESULT_NONE;
}

// True if this table's own log has entries or a child table reached through a relation reports
// changes. Relations of all handles on the table count.
RESULT DataTableImpl::isModified(bool& out) {
    if (table_ == nullptr) return RESULT_NONE;
    out = !table_->content.log().isEmpty();
    // Guards against relations that lead back here. While the children are being asked, a nested
    // call finds querying_ set and answers from its own log alone, which ends the circle.
    if (out || querying_) return RESULT_OK;
    querying_ = true;
    for (DataTableImpl* handle : table_->handles()) {
        for (IParentChildRelation* relation : handle->childRelations()) {
            bool child = false;
            relation->isChildModified(child);
            if (child) {
                out = true;
                break;
            }
        }
        if (out) break;
    }
    // The loops above leave by break and not by return, so that this line is reached; were the
    // flag to stay set, children would no longer be asked.
    querying_ = false;
    return RESULT_OK;
}

// The link field is taken from the parent relations of the table's handles. If several have one,
// the last in the list counts; if none has, the field name is empty.
RESULT DataTableImpl::getLogInfo(data::Record& out) {
    if (table_ == nullptr) return RESULT_NONE;
    std::wstring linkField;
    for (DataTableImpl* handle : table_->handles()) {
        if (IParentChildRelation* relation = handle->parentRelation()) {
            std::wstring parentField;
            relation->getRelation(parentField, linkField);
        }
    }
    return table_->content.log().getLogInfo(linkField, out) ? RESULT_OK : RESULT_NONE;
}

// Saving is the data set's work, so without one nothing happens. First the views of all handles on
// the table are asked, and a single refusal stops the save before the data set hears of it.
RESULT DataTableImpl::save() {
    IDataSet* dataSet = dataSet_.get();
    if (dataSet == nullptr || table_ == nullptr) return RESULT_NONE;
    for (DataTableImpl* handle : table_->handles()) {
        if (!handle->viewsAgree(viewRequestSaveSignal(), ProcArgs().data())) return RESULT_NONE;
    }
    return dataSet->requestSave();
}

RESULT DataTableImpl::cancelDataSet() {
    IDataSet* dataSet = dataSet_.get();
    return dataSet != nullptr ? dataSet->cancel() : RESULT_NONE;
}

RESULT DataTableImpl::hasParentRelation(bool& out) {
    out = parentRelation() != nullptr;
    return RESULT_OK;
}

// getRelation fills in the parent's field and then the child's; only the latter is wanted here.
RESULT DataTableImpl::getLinkField(std::wstring& out) {
    IParentChildRelation* relation = parentRelation();
    if (relation == nullptr) return RESULT_NONE;
    std::wstring parentField;
    return relation->getRelation(parentField, out);
}

RESULT DataTableImpl::relationChanged(int) {
    if (table_ == nullptr) return RESULT_NONE;
    // Adding needs a parent object only while a relation is in force.
    tellSharedViewsState(kStateMoved);
    return RESULT_OK;
}

// Finds the rows that belong to a parent object. The caller must have checked that a table is held
// and a relation is in force. With strict set, as for deleting, only certain matches count;
// without it, as for showing, doubtful rows are included.
std::vector<std::string> DataTableImpl::matchingChildren(const std::string& parentId,
                                                         bool strict) const {
    std::vector<std::string> matches;
    IParentChildRelation* relation = table_->content.relationInForce();
    std::wstring parentField;
    std::wstring childField;
    relation->getRelation(parentField, childField);
    const BTable& table = table_->content.table;
    std::vector<std::string> ids;
    table.getIdArray(ids);
    std::string current;
    bool noObject = false;
    relation->getParentObject(current, noObject);
    // Here the link holds the parent's object id itself, so no key value is needed. With parent
    // "7", a row linked to "7" matches, while one linked to "8" or to nothing does not.
    if (parentField == L"oid") {
        // A current parent that is no object (a group node) has no children of its own: it
        // shows the objects linked to nothing, as no parent does.
        const std::string wanted =
            !strict && noObject && current == parentId ? std::string() : parentId;
        // The link is read in its own kind: a number links by its text.
        for (std::size_t row = 0; row < ids.size(); ++row) {
            BField link;
            // A link that cannot be read leaves the question open: the row is shown but never
            // deleted.
            if (!table.getValue(static_cast<int>(row), childField, link)) {
                if (!strict) matches.push_back(ids[row]);
                continue;
            }
            const std::string text = link.isValueValid() ? link.toString() : std::string();
            if (text == wanted) matches.push_back(ids[row]);
        }
        return matches;
    }
    // The key comes from the parent table while the parent is the relation's current one;
    // otherwise it is looked up among this table's objects.
    BField key;
    bool haveKey = current == parentId && relation->getParentKeyValue(key) == RESULT_OK;
    // This serves a table that is its own parent, such as a tree, where the parent object is a row
    // of the same table.
    if (!haveKey) {
        const int parentRow = table.objectIndex(parentId);
        haveKey = parentRow >= 0 && table.getValue(parentRow, parentField, key);
    }
    // Without a usable key there is nothing certain to match, so a deletion ends up with an empty
    // list.
    if (strict && (!haveKey || !key.isValueValid())) return matches;
    std::wstring keyText;
    const bool keyHasText = haveKey && key.isValueValid();
    if (keyHasText) keyText = key.toWString();
    for (std::size_t row = 0; row < ids.size(); ++row) {
        BField link;
        if (!table.getValue(static_cast<int>(row), childField, link)) {
            if (!strict) matches.push_back(ids[row]);
            continue;
        }
        // Values of different field types match by their texts.
        const bool linkHasText = link.isValueValid();
        // Two texts are compared; otherwise the row matches only if both sides are empty. Key 12
        // and link "12" match, key 12 and an empty link do not, and a missing key matches the rows
        // with an empty link.
        const bool match =
            keyHasText && linkHasText ? link.toWString() == keyText : keyHasText == linkHasText;
        if (match) matches.push_back(ids[row]);
    }
    return matches;
}

// Changes only which objects are visible, not the rows themselves. The views of all handles
// follow, since the filter belongs to the shared content.
RESULT DataTableImpl::filterByParent(const std::string& parentId) {
    if (table_ == nullptr || table_->content.relationInForce() == nullptr) return RESULT_NONE;
    table_->content.setVisibleIds(matchingChildren(parentId, false));
    for (DataTableImpl* handle : table_->handles()) handle->playRefresh(true);
    // What the views offer depends on the parent: adding needs one.
    tellSharedViewsState(kStateMoved);
    return RESULT_OK;
}

RESULT DataTableImpl::deleteByParent(const std::string& parentId) {
    if (table_ == nullptr || table_->content.relationInForce() == nullptr) return RESULT_NONE;
    // The list is complete before the first removal, so the removals cannot influence which
    // objects are matched.
    const std::vector<std::string> doomed = matchingChildren(parentId, true);
    for (const std::string& id : doomed) {
        // Rows shift as objects go, so each id is looked up just before its removal; one that has
        // already gone is skipped.
        const int row = table_->content.table.objectIndex(id);
        if (row >= 0) table_->content.table.remove(row, true);
    }
    if (table_ == nullptr) return RESULT_OK;
    // The objects on show were those of this parent, so nothing stays visible until the next
    // filter. If nothing matched, the visible ids are kept.
    if (!doomed.empty()) table_->content.setVisibleIds({});
    for (DataTableImpl* handle : table_->handles()) handle->playRefresh(true);
    return RESULT_OK;
}

// Null and a relation already known are turned down with RESULT_NONE, unlike addDataView, which
// accepts both silently.
RESULT DataTableImpl::addChildRelation(IComponent* relation) {
    if (relation == nullptr) return RESULT_NONE;
    for (const ComponentWeakHandle& known : childRelations_) {
        if (sameHandle(known, relation)) return RESULT_NONE;
    }
    childRelations_.emplace_back(relation);
    return RESULT_OK;
}

RESULT DataTableImpl::removeChildRelation(IComponent* relation) {
    auto found =
        std::find_if(childRelations_.begin(), childRelations_.end(),
                     [relation](const ComponentWeakHandle& h) { return sameHandle(h, relation); });
    // The null test matters even after a successful search: null equals the handle of a relation
    // that is gone, and that entry would be erased.
    if (relation == nullptr || found == childRelations_.end()) return RESULT_NONE;
    childRelations_.erase(found);
    return RESULT_OK;
}

// The relation is remembered even if the answer is RESULT_NONE, for instance because it is not
// ready or no table is held yet. Otherwise the table is filtered at once for the relation's
// current parent.
RESULT DataTableImpl::setParentRelation(IComponent* relation) {
    parentRelation_.assign(relation);
    IParentChildRelation* live = parentRelation();
    // live is null whenever relation is, so the null case is out of the way before relation is
    // used.
    if (live == nullptr || !relation->isReady()) return RESULT_NONE;
    std::string parentId;
    bool noObject = false;
    if (live->getParentObject(parentId, noObject) != RESULT_OK || table_ == nullptr) {
        return RESULT_NONE;
    }
    return filterByParent(parentId);
}

// Passes a change in a child table up the chain and then to this handle's own views. climbing_
// stops the climb if the relations form a circle; the views are told even then.
RESULT DataTableImpl::childChanged(int code) {
    if (table_ != nullptr && !climbing_) {
        climbing_ = true;
        for (DataTableImpl* handle : table_->handles()) {
            // Parents further up always get 4, whatever code came in, while the views below
            // receive the original one.
            if (IParentChildRelation* relation = handle->parentRelation())
                relation->childChanged(4);
            // Telling a parent may cost this handle its table; the remaining handles are then left
            // alone.
            if (table_ == nullptr) break;
        }
        climbing_ = false;
    }
    for (ITableDataView* view : liveViews()) view->childTableChanged(code);
    return RESULT_OK;
}

// Hands the selected object to the child relations of all handles on the table, so children follow
// no matter which handle the selection came through.
RESULT DataTableImpl::setCurrentObject(const std::string& id, const std::wstring&, bool noObject) {
    if (table_ == nullptr) return RESULT_NONE;
    for (DataTableImpl* handle : table_->handles()) {
        for (IParentChildRelation* relation : handle->childRelations()) {
            relation->setParentObject(id, noObject);
        }
    }
    return RESULT_OK;
}

RESULT DataTableImpl::getParentObjectId(std::string& out) {
    IParentChildRelation* relation = parentRelation();
    if (relation == nullptr || !parentRelation_.get()->isReady()) return RESULT_NONE;
    std::string id;
    bool noObject = false;
    relation->getParentObject(id, noObject);
    // A parent that is no object, such as a group node, is reported as an empty id, with
    // RESULT_OK.
    out = noObject ? std::string() : id;
    return RESULT_OK;
}

// ---- what the data set asks

bool DataTableImpl::checkEditsBeforeCancel() {
    // Stops at the first view that does not end its edit. The flag is the sole difference from the
    // check before saving: true here, false there.
    for (ITableDataView* view : liveViews()) {
        if (!viewEndsEdit(view, true)) return false;
    }
    return true;
}

bool DataTableImpl::checkEditsBeforeSave() {
    for (ITableDataView* view : liveViews()) {
        if (!viewEndsEdit(view, false)) return false;
    }
    return true;
}

bool DataTableImpl::hasObjects() const {
    return table_ != nullptr && table_->content.table.count() > 0;
}

// The data set's way to cancel: it works for a child table too, where cancel refuses.
bool DataTableImpl::cancelLog() {
    return table_ != nullptr && table_->content.cancelChanges();
}

void DataTableImpl::tellViewsState(int code) {
    for (ITableDataView* view : liveViews()) view->onStatusEvent(code);
}

// Sends the state first and the attach call second, the latter only once metadata is loaded;
// setMetaID calls this again when that happens.
void DataTableImpl::tellViewsAttached() {
    tellViewsState(kStateAttached);
    // Tested after the state message, since a view may have made the handle drop its table while
    // hearing it.
    if (table_ == nullptr || !table_->content.metaLoaded) return;
    for (ITableDataView* view : liveViews()) view->afterDataViewAttached();
}

// Reaches the views of all handles on the table; without a table there are no sharers, and only
// this handle's own views are told.
void DataTableImpl::tellSharedViewsState(int code) {
    if (table_ == nullptr) {
        tellViewsState(code);
        return;
    }
    for (DataTableImpl* handle : table_->handles()) handle->tellViewsState(code);
}

// ---- the parts of one handle

boost::container::small_vector<ITableDataView*, 4> DataTableImpl::liveViews() const {
    // The result is a separate list, so a view may be added or removed during a callback without
    // upsetting the caller's loop. Up to four views fit without a heap allocation.
    boost::container::small_vector<ITableDataView*, 4> live;
    for (const RegisteredView& known : views_) {
        if (known.view != nullptr && known.handle.get() != nullptr) live.push_back(known.view);
    }
    return live;
}

// Null stands for three cases alike: none was set, the component is gone, or it is not a
// parent-child relation.
IParentChildRelation* DataTableImpl::parentRelation() const {
    return dynamic_cast<IParentChildRelation*>(parentRelation_.get());
}

// Returns a list of its own for the same reason as liveViews: a relation may come or go while the
// others are being told.
std::vector<IParentChildRelation*> DataTableImpl::childRelations() const {
    std::vector<IParentChildRelation*> live;
    for (const ComponentWeakHandle& handle : childRelations_) {
        if (auto* relation = dynamic_cast<IParentChildRelation*>(handle.get())) {
            live.push_back(relation);
        }
    }
    return live;
}

// Only queues the signal; onRunLater sends it. The item carries the same value each time, which is
// what makes repeated ones equal.
void DataTableImpl::markChanged() {
    // Equal items coalesce in the queue: one signal per burst.
    if (throwChanged_) RunLaterManager::instance().add(this, data::Variant(1));
}

// Tells the parents of all handles on the table what happened: the play methods pass 0 for a
// reset, 1 for an append, 2 for a removal and 3 for a changed value.
void DataTableImpl::sendParentCode(int code) {
    if (table_ == nullptr) return;
    // The handles with a parent (mostly none), listed in one pass before any is told, as a
    // parent may change the sharers.
    TableHandles parented;
    const auto take = [&parented](DataTableImpl* handle) {
        // Mostly no parent was ever set: the empty hold answers without a call.
        const ComponentWeakHandle& parent = handle->parentRelation_;
        if (!parent.isEmpty() && parent.get() != nullptr) parented.push_back(handle);
    };
    take(table_->owner());
    for (DataTableImpl* sharer : table_->sharers()) take(sharer);
    for (DataTableImpl* handle : parented) {
        // The relation is fetched again here, because a parent told earlier may have ended it
        // since the list was made.
        if (IParentChildRelation* relation = handle->parentRelation()) relation->childChanged(code);
    }
}

void DataTableImpl::playLoaded(int kind) {
    markChanged();
    for (ITableDataView* view : liveViews()) view->afterTableLoad(kind);
}

void DataTableImpl::playReset() {
    markChanged();
    sendParentCode(0);
    tellViewsReset();
}

// Goes outward in a fixed order: parents first, then child relations, then views. The children
// already point to the new object by the time a view selects it.
void DataTableImpl::playAppended(const std::string& id) {
    markChanged();
    sendParentCode(1);
    for (IParentChildRelation* relation : childRelations()) relation->setParentObject(id, false);
    tellViewsAppended(id);
}

void DataTableImpl::tellViewsReset() {
    for (ITableDataView* view : liveViews()) view->afterTableReset();
}

void DataTableImpl::tellViewsAppended(const std::string& id) {
    for (ITableDataView* view : liveViews()) {
        // The view has to learn of the object before it can select it, so these two calls stay in
        // this order.
        view->afterObjectAppended(id);
        view->selectObject(id, std::wstring());
    }
}

// Has the effect of playReset followed by playAppended, but spares a handle without relations part
// of the work. Any relation ever set and still held sends it down the full path.
void DataTableImpl::playResetThenAppended(const std::string& id) {
    // With a parent or a child relation either part may change what the other finds.
    if (!parentRelation_.isEmpty() || !childRelations_.empty()) {
        playReset();
        playAppended(id);
        return;
    }
    // One mark: the queue takes an equal item once. A view may come or go while it hears the
    // reset, so the views are listed again for the append.
    markChanged();
    if (tellViewsAppendedAtOnce(id)) return;
    tellViewsReset();
    tellViewsAppended(id);
}

// All or nothing: the first loop merely collects, and one live view that lacks the combined call
// or has signals makes it answer false before any view was told. The caller can then run the two
// separate steps without telling anyone twice. With no live view it answers true.
bool DataTableImpl::tellViewsAppendedAtOnce(const std::string& id) {
    boost::container::small_vector<AppendedObjectView*, 4> live;
    for (const RegisteredView& known : views_) {
        if (known.view == nullptr || known.handle.get() == nullptr) continue;
        if (known.appended == nullptr || known.view->runtimeData().eventSlot() != nullptr) {
            return false;
        }
        live.push_back(known.appended);
    }
    for (AppendedObjectView* view : live) view->afterResetThenAppended(id);
    return true;
}

void DataTableImpl::playRemoved(const std::string& id, bool logged) {
    // An unlogged removal is no change to be saved, so neither the changed signal nor the parents'
    // code is sent; views and child relations still hear of it.
    if (logged) {
        markChanged();
        sendParentCode(2);
    }
    for (ITableDataView* view : liveViews()) view->afterObjectRemoved(id);
    // Tested again because a view may have let the table go while it was being told.
    if (table_ == nullptr) return;
    for (DataTableImpl* handle : table_->handles()) {
        for (IParentChildRelation* relation : handle->childRelations()) {
            relation->parentObjectRemoved(id);
        }
    }
}

void DataTableImpl::playValueChanged(const std::string& id, const std::wstring& field) {
    markChanged();
    sendParentCode(3);
    for (ITableDataView* view : liveViews()) view->afterValueChanged(id, field);
}

void DataTableImpl::playDestroyed() {
    for (ITableDataView* view : liveViews()) view->afterTableDestroyed();
}

// readyOnly leaves out views that are not ready. Filtering passes true, while a finished read
// passes false and reaches all live views.
void DataTableImpl::playRefresh(bool readyOnly) {
    for (ITableDataView* view : liveViews()) {
        if (!readyOnly || view->isReady()) view->requestRegen();
    }
}

// Each view gets both calls before the next one is told, with the state message coming after the
// cancel call.
void DataTableImpl::playAfterCancel() {
    for (ITableDataView* view : liveViews()) {
        view->afterCancel();
        view->onStatusEvent(kStateCancelled);
    }
}

void DataTableImpl::sendAfterCancelSignal() {
    static const EventId afterCancel(signal::kViewAfterCancelAction, "");
    for (ITableDataView* view : liveViews()) {
        view->runtimeData().sendEvent(afterCancel, ProcArgs().data());
    }
}

// Asks this handle's live views in turn and stops at the first RESULT_NONE. All of them are handed
// the same args array, and a handle without views agrees.
bool DataTableImpl::viewsAgree(const EventId& signal, void** args) {
    for (ITableDataView* view : liveViews()) {
        if (view->runtimeData().sendEvent(signal, args) == RESULT_NONE) return false;
    }
    return true;
}

}  // namespace kiv::mvc3
