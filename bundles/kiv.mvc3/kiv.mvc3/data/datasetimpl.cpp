/*
 * Turns a definition record into named tables and moves data between them and the plugged
 * provider. loadConfigure builds the tables, loadData and takeData fill them from an answer, and
 * save gathers their logs, locks the stores and hands the changes over; updateData or saveFailed
 * then ends that save. ownTables_ holds the references to the tables made here, while tables_
 * (lookup by name) and attachedTables_ (outside tables) keep weak handles. saving_ is set from the
 * hand-over until the answer and blocks a second save meanwhile.
 */
#include "kiv.mvc3/data/datasetimpl.h"

#include "kiv.mvc3/data/datatableimpl.h"
#include "kiv.mvc3/data/savepacket.h"
#include "kiv.mvc3/data/sharedtable.h"
#include "kiv.mvc3/idataproviders.h"
#include "kiv.mvc3/ids.h"
#include "kiv/base/bytearray.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"
#include "kiv/data/variant.h"
#include "kiv/log/log.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/store/formranges.h"
#include "kiv/support/format.h"
#include "kiv/tasks/runlater.h"

namespace kiv::mvc3 {

namespace {

// Marks a queued item as a save request: requestSave queues it and onRunLater looks for it.
constexpr int kSaveRequest = 1;
constexpr const wchar_t* kEditErrorText = L"当前编辑数据有错误，请重新输入！";
constexpr const wchar_t* kNoProviderText = L"错误: 未装配DataProvider!";

// Whether reading the table empty would change it: it holds objects or unsaved changes.
bool holdsAnything(IDataTable& table) {
    // The count alone is not enough: a table can hold no objects and still have a log of unsaved
    // changes. If count fails, the log decides.
    int objects = 0;
    return (table.count(objects) == RESULT_OK && objects > 0) || table.hasLog() == RESULT_OK;
}

// The id is compared by address, not by text, so pass the signal constants themselves. An id that
// matches none of the first three yields the update signal.
const EventId& dataSetSignal(const char* id) {
    static const EventId requestSave(signal::kDataSetRequestSave, "");
    static const EventId requestCancel(signal::kDataSetRequestCancel, "");
    static const EventId loaded(signal::kAfterDataSetLoadData, "");
    static const EventId updated(signal::kAfterDataSetUpdateData, "");
    if (id == signal::kDataSetRequestSave) return requestSave;
    if (id == signal::kDataSetRequestCancel) return requestCancel;
    if (id == signal::kAfterDataSetLoadData) return loaded;
    return updated;
}

// One line of the definition load on "DataSet": where the check stands, then the message.
void logDefinition(int line, const std::wstring& message) {
    const std::wstring where =
        formatWString(L"[%ls , %d] ", L"bundles/kiv.mvc3/kiv.mvc3/DataSetImpl", line);
    logWriteRecord(L"DataSet", where + message, 1);
}

}  // namespace

// The callback drops its argument because introduceToProvider reads the provider from the slot
// itself.
DataSetImpl::DataSetImpl() : dataProvider_("DataProvider", this) {
    plugs_.featureSlot(dataProvider_, [this](IComponent*) { introduceToProvider(); });
}

// The tables made here are held by plain pointers, so they have to be released by hand. Outside
// tables are held weakly and are left alone.
DataSetImpl::~DataSetImpl() {
    releaseOwnTables();
    dataProvider_.detach();
}

void DataSetImpl::introduceToProvider() {
    IComponent* provider = dataProvider_.feature().component();
    if (provider == nullptr) return;
    // The argument list takes addresses, so the data set needs a named IComponent pointer that
    // lives until the call returns.
    IComponent* self = this;
    ProcArgs args;
    args.push(&self);
    provider->kpc("setDataSet", args.data());
}

// Returns at the first save request found, so several requests delivered together lead to one
// save. The type is tested before the value is read, and other items are passed over.
RESULT DataSetImpl::onRunLater(const std::list<data::Variant>& items) {
    for (const data::Variant& item : items) {
        if (item.type() == type::TYPE_INT32 && item.toInt32() == kSaveRequest) return save();
    }
    return RESULT_OK;
}

// Reads the definition but builds nothing; the tables change only with the next loadConfigure. An
// empty or unresolvable url is still remembered and answered with RESULT_OK, and the present
// definition stays.
RESULT DataSetImpl::setConfigureURL(const std::wstring& url) {
    configureURL_ = url;
    std::wstring path;
    if (!url.empty() && getResourceUrl(url, path, true)) configure_.loadFromRecordFile(path);
    return RESULT_OK;
}

RESULT DataSetImpl::getConfigureURL(std::wstring& out) {
    out = configureURL_;
    return RESULT_OK;
}

RESULT DataSetImpl::setConfigure(const data::Record& definition) {
    configure_.copyFrom(definition, true);
    return RESULT_OK;
}

RESULT DataSetImpl::getConfigure(data::Record& out) {
    out.copyFrom(configure_, true);
    return RESULT_OK;
}

bool DataSetImpl::setDataProvider(IComponent* provider) {
    return dataProvider_.plug(provider);
}

bool DataSetImpl::removeDataProvider() {
    return dataProvider_.unplug();
}

// The map is emptied by the swap before anything is released, so code set off by a release finds
// no own tables, and a second call does nothing. Each name leaves tables_ before its table is
// released, so a lookup cannot reach a table on its way out.
void DataSetImpl::releaseOwnTables() {
    std::map<std::wstring, IComponent*> own;
    own.swap(ownTables_);
    for (auto& entry : own) {
        tables_.erase(entry.first);
        entry.second->release();
    }
}

// Rebuilds everything from the definition. loaded_ is false meanwhile, so isReady says no and
// attaching or detaching only updates attachedTables_. That list survives the rebuild, which is
// how outside tables are bound again to the new tables of their names.
RESULT DataSetImpl::loadConfigure() {
    loaded_ = false;
    releaseOwnTables();
    // Also drops the entries of outside tables, which releaseOwnTables leaves in place.
    tables_.clear();
    definedNames_.clear();
    RESULT result = RESULT_NONE;
    if (configure_.count() != 0 && loadDefinition()) {
        for (auto& attached : attachedTables_) {
            if (IComponent* table = attached.second.get()) bindAttached(table);
        }
        loaded_ = true;
        result = RESULT_OK;
    }
    passState(result == RESULT_OK ? kStateAttached : kStateDetached);
    return result;
}

// Answers RESULT_OK even if the rebuild failed; isReady tells whether it worked.
RESULT DataSetImpl::reloadConfigure() {
    loadConfigure();
    return RESULT_OK;
}

// All or nothing: either each definition becomes a table and each reference is linked, or no table
// remains. References are collected first and linked after the loop, so a table may refer to one
// defined further down. Faults that leave the rest readable are logged and the loop goes on, so
// one run reports several of them; a repeated name or a table that cannot be made ends the load at
// once.
bool DataSetImpl::loadDefinition() {
    // name is the referring field, ownerName its table. The target is given by its meta, not by
    // its table name. owner is a borrowed pointer; ownTables_ keeps the table alive.
    struct PendingReference {
        std::wstring name;
        std::wstring ownerName;
        std::wstring targetMeta;
        IComponent* owner;
    };
    std::map<std::wstring, IComponent*> byMeta;
    std::vector<PendingReference> pending;
    bool failed = false;
    auto failLoad = [this]() {
        releaseOwnTables();
        tables_.clear();
        return false;
    };
    const unsigned int definitions = configure_.countForKeyword("datatable");
    for (unsigned int i = 0; i < definitions; ++i) {
        const data::Record& define = configure_.at("datatable", i);
        // Messages count from 1: the definition at i = 0 is reported as number 1.
        const int position = static_cast<int>(i) + 1;
        std::wstring name;
        std::wstring meta;
        // Without its own settings a table is writable and its changes are logged for saving.
        bool readOnly = false;
        bool logged = true;
        const bool hasName = define.getValueByName("name", name);
        const bool hasMeta = define.getValueByName("meta", meta);
        define.getValueByName("readonly", readOnly);
        define.getValueByName("haslog", logged);
        if (!hasName || !hasMeta) {
            failed = true;
            if (!hasName) {
                logDefinition(
                    __LINE__,
                    formatWString(L"datatable's 第%d个datatable定义中name缺失。", position));
            }
            if (!hasMeta) {
                logDefinition(
                    __LINE__,
                    formatWString(L"datatable's 第%d个datatable定义中meta缺失。", position));
            }
            continue;
        }
        // If two definitions are both named "a", the second insert reports false and the whole
        // load fails, releasing the first "a" as well.
        if (!definedNames_.insert(name).second) {
            logDefinition(__LINE__,
                          formatWString(L"datatable's meta：%ls, 加载失败，name：%ls出现重复。",
                                        meta.c_str(), name.c_str()));
            return failLoad();
        }
        IComponent* component = createComponent(kDataTableClass, nullptr);
        auto* table = dynamic_cast<DataTableImpl*>(component);
        if (table == nullptr) {
            // A table that cannot be made fails the load.
            if (component != nullptr) component->release();
            logDefinition(__LINE__,
                          formatWString(L"datatable's meta：%ls加载失败。", meta.c_str()));
            return failLoad();
        }
        // Entered before setMetaID is tried, so that failLoad releases this table too if the meta
        // cannot be loaded.
        ownTables_[name] = component;
        table->setName(name);
        table->setReadOnly(readOnly);
        if (table->setMetaID(meta) != RESULT_OK) {
            logDefinition(__LINE__,
                          formatWString(L"datatable's meta：%ls加载失败。", meta.c_str()));
            return failLoad();
        }
        // Names must be unique, metas need not be: of two tables with the same meta the later one
        // stays here, and references to that meta reach it.
        byMeta[meta] = component;
        TableEntry entry;
        entry.name = name;
        entry.table.assign(component);
        entry.origin = 1;
        entry.logged = logged;
        tables_[name] = std::move(entry);
        const unsigned int references = define.countForKeyword("singlereference");
        for (unsigned int j = 0; j < references; ++j) {
            const data::Record& reference = define.at("singlereference", j);
            std::wstring field;
            std::wstring target;
            const bool hasField = reference.getValueByName("name", field);
            const bool hasTarget = reference.getValueByName("datatable", target);
            if (hasField && hasTarget) {
                pending.push_back({field, name, target, component});
                continue;
            }
            failed = true;
            const int index = static_cast<int>(j) + 1;
            if (!hasField) {
                logDefinition(
                    __LINE__,
                    formatWString(L"datatable's name：%ls中第%d个singlereference定义中缺失name。",
                                  name.c_str(), index));
            }
            if (!hasTarget) {
                logDefinition(
                    __LINE__,
                    formatWString(
                        L"datatable's name：%ls中第%d个singlereference定义中缺失datatable。",
                        name.c_str(), index));
            }
        }
    }
    // Must come before the linking: with a definition skipped, byMeta would lack its table, and
    // sound references to it would be logged as errors.
    if (failed) return failLoad();
    for (const PendingReference& reference : pending) {
        auto target = byMeta.find(reference.targetMeta);
        if (target == byMeta.end()) {
            logDefinition(
                __LINE__,
                formatWString(
                    L"datatable's name：%ls singlereference定义%ls的datatable名称：%ls错误。",
                    reference.ownerName.c_str(), reference.name.c_str(),
                    reference.targetMeta.c_str()));
            failed = true;
            continue;
        }
        BTable ownerStore;
        BTable targetStore;
        // The casts cannot give null here: only components that passed the same cast when created
        // get into byMeta and pending.
        auto* owner = dynamic_cast<DataTableImpl*>(reference.owner);
        auto* linked = dynamic_cast<DataTableImpl*>(target->second);
        if (owner->getTable(ownerStore) == RESULT_OK &&
            linked->getTable(targetStore) == RESULT_OK) {
            ownerStore.setObjectField(reference.name, targetStore);
        } else {
            logDefinition(__LINE__, formatWString(L"获取datatable's name：%ls 错误。",
                                                  reference.ownerName.c_str()));
            failed = true;
        }
    }
    return failed ? failLoad() : true;
}

// Returns true only when the table now shares the content of an own table of the same name. A
// table whose name is not defined here is entered under that name, unless the name is taken, and
// the answer is still false.
bool DataSetImpl::bindAttached(IComponent* component) {
    auto* table = IDataTable::cast(component);
    std::wstring name;
    if (table == nullptr || table->getName(name) != RESULT_OK || name.empty()) return false;
    auto own = ownTables_.find(name);
    if (own != ownTables_.end()) {
        table->shareTable(IDataTable::cast(own->second));
        return true;
    }
    if (tables_.count(name) == 0) {
        TableEntry entry;
        entry.name = name;
        entry.table.assign(component);
        entry.origin = 2;
        entry.logged = false;  // an outside table is not logged
        tables_[name] = std::move(entry);
    }
    return false;
}

// For an own name only the sharing ends, and the entry stays because it stands for the table made
// here. For another name the entry itself goes, so getDataTable no longer finds it.
bool DataSetImpl::unbindAttached(IComponent* component) {
    auto* table = IDataTable::cast(component);
    if (table == nullptr) return false;
    std::wstring name;
    table->getName(name);
    if (ownTables_.count(name) != 0) {
        table->detachTable();
        return true;
    }
    auto entry = tables_.find(name);
    if (entry == tables_.end()) return false;
    tables_.erase(entry);
    table->detachTable();
    return true;
}

// The table is remembered even before a definition is loaded, and loadConfigure binds it later.
// RESULT_NONE therefore covers a refused table as well as one that is kept but shares nothing yet.
RESULT DataSetImpl::attachDataTable(IComponent* table) {
    if (table == nullptr || table->as(IDataTable::kInterfaceId) == nullptr) return RESULT_NONE;
    if (attachedTables_.count(table) != 0) return RESULT_NONE;
    attachedTables_[table].assign(table);
    return loaded_ && bindAttached(table) ? RESULT_OK : RESULT_NONE;
}

RESULT DataSetImpl::detachDataTable(IComponent* table) {
    auto found = attachedTables_.find(table);
    if (table == nullptr || found == attachedTables_.end()) return RESULT_NONE;
    attachedTables_.erase(found);
    return loaded_ && unbindAttached(table) ? RESULT_OK : RESULT_NONE;
}

RESULT DataSetImpl::getDataTable(const std::wstring& name, IComponent*& out) {
    auto entry = tables_.find(name);
    if (entry == tables_.end()) {
        out = nullptr;
        return RESULT_NONE;
    }
    out = entry->second.table.get();
    return RESULT_OK;
}

// Appends in name order and does not clear the list, so names already in it stay.
RESULT DataSetImpl::getDataTableNames(std::vector<std::wstring>& out) {
    for (const auto& entry : tables_) out.push_back(entry.first);
    return RESULT_OK;
}

RESULT DataSetImpl::getDataProvider(Feature& out) {
    IComponent* provider = dataProvider_.feature().component();
    if (provider == nullptr) return RESULT_NONE;
    out.____attach(feature::kDataProvider, provider);
    return RESULT_OK;
}

// The cast drops both handles whose table is gone and outside tables of another class, so callers
// need no null check.
std::vector<DataTableImpl*> DataSetImpl::liveTables() const {
    std::vector<DataTableImpl*> live;
    for (const auto& entry : tables_) {
        if (auto* table = dynamic_cast<DataTableImpl*>(entry.second.table.get())) {
            live.push_back(table);
        }
    }
    return live;
}

// Views bound through a screen's own handle of a table hear the codes too, as they hear a
// cancel.
void DataSetImpl::passState(int code) {
    for (DataTableImpl* table : liveTables()) table->tellSharedViewsState(code);
}

void DataSetImpl::sendError(const std::wstring& text) {
    static const EventId errorInfo(signal::kDataSetErrorInfo, "#C");
    std::wstring message = text;
    ProcArgs args;
    args.push(&message);
    runtimeData().sendEvent(errorInfo, args.data());
}

// save locks the stores with this; updateData and saveFailed open them again.
void DataSetImpl::setStoresReadOnly(bool readOnly) {
    for (DataTableImpl* table : liveTables()) {
        BTable store;
        if (table->getTable(store) == RESULT_OK && store.isReadOnly() != readOnly) {
            store.setReadOnly(readOnly);
        }
    }
}

RESULT DataSetImpl::loadData(const data::Record& result, bool everyTable, std::wstring& message) {
    return loadAnswer(result, everyTable, false, nullptr, message);
}

RESULT DataSetImpl::takeData(data::Record& result, bool everyTable, std::wstring& message,
                             const TakenForms* forms) {
    return loadAnswer(result, everyTable, true, forms, message);
}

// Goes through the whole answer even after a fault, adding one line per fault to the message.
// Tables read successfully keep their new data even when the call as a whole fails.
RESULT DataSetImpl::loadAnswer(const data::Record& result, bool everyTable, bool takeBytes,
                               const TakenForms* forms, std::wstring& message) {
    passState(kStateLoading);
    bool failed = false;
    std::set<std::wstring> answered;
    for (unsigned int i = 0; i < result.count(); ++i) {
        const data::Record& child = result.const_at(i);
        std::wstring name;
        // The answer's bytes are read where they are, not copied, or taken; a fresh borrow per
        // child, so a child without data never re-reads another table's bytes.
        ByteArray* held = child.getValueByName("data").toByteArray();
        if (!child.getValueByName("tablename", name) || held == nullptr) {
            message += L"\n" + formatWString(L"查询结果第%d项缺少tablename或data。", i + 1);
            failed = true;
            continue;
        }
        // Noted before the table is looked up or read, so a table whose read fails is not emptied
        // by the loop below.
        answered.insert(name);
        auto entry = tables_.find(name);
        auto* table =
            entry != tables_.end() ? IDataTable::cast(entry->second.table.get()) : nullptr;
        // An answer for a name this data set does not know is skipped, not counted as a fault.
        if (table == nullptr) continue;
        std::wstring tableMessage;
        // Only tables of this bundle's class can take the bytes; others go through readData even
        // when called from takeData.
        auto* own = takeBytes ? dynamic_cast<DataTableImpl*>(entry->second.table.get()) : nullptr;
        RESULT read = RESULT_NONE;
        const std::shared_ptr<FormRanges> ranges = forms != nullptr ? forms->of(name) : nullptr;
        std::wstring refused;
        if (own != nullptr) {
            read = own->takeData(*held, ranges, tableMessage);
        } else if (ranges != nullptr && !ranges->needAll(&refused)) {
            // A table that reads the bytes otherwise reads them whole.
            tableMessage = DataTableImpl::refusedRead(name, refused);
        } else {
            ByteArray bytes;
            bytes.attach(held);
            bytes.setPosition(0);
            read = table->readData(bytes, tableMessage);
        }
        if (read != RESULT_OK) {
            message += L"\n" + tableMessage;
            failed = true;
        }
    }
    // The answer to a query of every table lacks those stored nowhere: they are read empty.
    for (const auto& entry : tables_) {
        if (!everyTable || answered.count(entry.first) != 0) continue;
        auto* table = IDataTable::cast(entry.second.table.get());
        std::wstring metaId;
        // A table that is already empty and has no unsaved changes is left alone.
        if (table == nullptr || !holdsAnything(*table) || table->getMetaID(metaId) != RESULT_OK) {
            continue;
        }
        // An empty table of the same meta is written out and read back through readData, so the
        // table is emptied in the same way as it is filled.
        BTable empty;
        empty.create(BTableType(0));
        empty.setMetaDefine(metaId);
        ByteArray bytes(0, 512);
        std::wstring tableMessage;
        if (!empty.write(bytes) || table->readData(bytes, tableMessage) != RESULT_OK) {
            message += L"\n" + tableMessage;
            failed = true;
        }
    }
    if (failed) {
        sendError(message);
        return RESULT_NONE;
    }
    runtimeData().sendEvent(dataSetSignal(signal::kAfterDataSetLoadData), ProcArgs().data());
    return RESULT_OK;
}

RESULT DataSetImpl::updateData(const ByteArray& result) {
    passState(kStateSaved);
    // The save is over whether or not the answer can be read: the flag falls and the stores open
    // before the logs are read into them.
    saving_ = false;
    setStoresReadOnly(false);
    data::Record answer;
    result.setPosition(0);
    const bool read = answer.read(result);
    if (read) {
        for (unsigned int i = 0; i < answer.count(); ++i) {
            const data::Record& child = answer.const_at(i);
            std::wstring name;
            std::wstring metaId;
            ByteArray log(0, 512);
            // A child lacking any of the three values is skipped, and the remaining ones are still
            // applied.
            if (!child.getValueByName("name", name) || !child.getValueByName("metaid", metaId) ||
                !child.getValueByName("log", log)) {
                continue;
            }
            auto entry = tables_.find(name);
            auto* table = entry != tables_.end()
                              ? dynamic_cast<DataTableImpl*>(entry->second.table.get())
                              : nullptr;
            if (table == nullptr) continue;
            table->readLog(metaId, log);
        }
    }
    // What was saved is no longer pending: a second save sends nothing.
    if (read) {
        // Each live table's log is cleared, also of tables the answer does not name. After an
        // unreadable answer the logs stay, so the changes can be sent again.
        for (DataTableImpl* table : liveTables()) {
            if (SharedTable* shared = table->sharedTable()) shared->content.clearLog();
        }
    }
    runtimeData().sendEvent(dataSetSignal(signal::kAfterDataSetUpdateData), ProcArgs().data());
    return read ? RESULT_OK : RESULT_NONE;
}

// Only queues the request; onRunLater turns it into save, which looks for the provider again
// because it may have been unplugged by then.
RESULT DataSetImpl::requestSave() {
    if (dataProvider_.feature().component() == nullptr) return RESULT_NONE;
    RunLaterManager::instance().add(this, data::Variant(kSaveRequest));
    return RESULT_OK;
}

// Edits are checked first, then listeners may object, and only then are the changes gathered. A
// return before saving_ is set leaves the stores unlocked, so the call can simply be repeated.
RESULT DataSetImpl::save() {
    if (saving_) return RESULT_NONE;
    for (DataTableImpl* table : liveTables()) {
        if (!table->checkEditsBeforeSave()) {
            sendError(kEditErrorText);
            return RESULT_NONE;
        }
    }
    // RESULT_NONE from the signal calls the save off without an error message.
    if (runtimeData().sendEvent(dataSetSignal(signal::kDataSetRequestSave), ProcArgs().data()) ==
        RESULT_NONE) {
        return RESULT_NONE;
    }
    IComponent* provider = dataProvider_.feature().component();
    if (provider == nullptr || definedNames_.empty()) {
        sendError(kNoProviderText);
        return RESULT_NONE;
    }
    TableChanges changes;
    for (auto& entry : tables_) {
        auto* table = dynamic_cast<DataTableImpl*>(entry.second.table.get());
        // Outside tables under their own names are entered as not logged, so their changes are not
        // sent from here.
        if (!entry.second.logged || table == nullptr || !table->hasChangesToSave()) continue;
        const DataTableObject& content = table->sharedTable()->content;
        // The log is passed by address, not copied, so the tables must stay alive until the
        // changes have been handed over.
        changes.tables.push_back({content.name, content.metaId, &content.log()});
    }
    // With nothing to send, saving_ must stay false: no provider is called, so no answer would
    // come to reset it.
    if (changes.tables.empty()) return RESULT_OK;
    // The local provider takes the logs themselves; any other their binary form.
    ILocalDataProvider* local = ILocalDataProvider::cast(provider);
    ByteArray bytes(0, 512);
    if (local == nullptr && !writeSavePacket(changes, bytes)) return RESULT_OK;
    passState(kStateSaving);
    // Set and locked before the provider is called, since it may answer within the call. Done
    // afterwards, this would undo the reset by updateData or saveFailed and block later saves.
    saving_ = true;
    setStoresReadOnly(true);
    if (local != nullptr) {
        local->saveChanges(changes);
        return RESULT_OK;
    }
    ProcArgs args;
    args.push(&bytes);
    provider->kpc("save", args.data());
    return RESULT_OK;
}

// One table without objects is enough. With no live tables the answer is false.
RESULT DataSetImpl::hasEmptyDataTable(bool& out) {
    out = false;
    for (DataTableImpl* table : liveTables()) {
        if (!table->hasObjects()) {
            out = true;
            break;
        }
    }
    return RESULT_OK;
}

RESULT DataSetImpl::clearData() {
    for (DataTableImpl* table : liveTables()) table->clearObjects();
    return RESULT_OK;
}

// Works in two rounds: all tables are asked before the first one is cancelled, so a refusal by a
// table or a listener leaves every log as it was.
RESULT DataSetImpl::cancel() {
    const std::vector<DataTableImpl*> live = liveTables();
    for (DataTableImpl* table : live) {
        if (!table->checkEditsBeforeCancel()) {
            sendError(kEditErrorText);
            return RESULT_NONE;
        }
    }
    if (runtimeData().sendEvent(dataSetSignal(signal::kDataSetRequestCancel), ProcArgs().data()) ==
        RESULT_NONE) {
        return RESULT_NONE;
    }
    bool failed = false;
    for (DataTableImpl* table : live) {
        // A failure is remembered but does not stop the loop; the remaining tables are still
        // cancelled.
        if (!table->cancelLog()) failed = true;
    }
    return failed ? RESULT_NONE : RESULT_OK;
}

RESULT DataSetImpl::reportError(const std::wstring& text) {
    sendError(text);
    return RESULT_OK;
}

// The logs are not touched, so the same changes go out with the next save. The flag and the locks
// are reset before the error is sent, so a listener may already edit or save again.
RESULT DataSetImpl::saveFailed(const std::wstring& text) {
    saving_ = false;
    setStoresReadOnly(false);
    passState(kStateSaveFailed);
    sendError(text);
    return RESULT_OK;
}

}  // namespace kiv::mvc3
