// The field, object and log operations of a table handle.

#include "kiv/store/baseprovider.h"
#include "kiv/store/bfield.h"
#include "kiv/store/bfielddefine.h"
#include "kiv/store/btable.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/ibtableeventhandler.h"
#include "kiv/store/iprovider.h"
#include "kiv/store/objectentry.h"
#include "kiv/store/tablemetamanager.h"
#include "kiv/store/tableobjectimpl.h"
#include "kiv/store/toldid.h"

namespace kiv {

namespace {

const std::string& noId() {
    // Never deleted, so a reference handed out by objectId stays good until the process ends.
    static const std::string* const empty = new std::string;
    return *empty;
}

const std::wstring& noMetaId() {
    static const std::wstring* const empty = new std::wstring;
    return *empty;
}

}  // namespace

IProvider* BTable::store() const {
    // A handle without data has no store; the operations below test for that null and answer with
    // a neutral result such as false, 0, -1 or nil.
    return m_data != nullptr ? m_data->store() : nullptr;
}

IBTableEventHandler* BTable::handler() const {
    return m_data != nullptr ? m_data->eventHandler() : nullptr;
}

BTable& BTable::source() const {
    return m_data != nullptr ? m_data->creator() : nil();
}

void BTable::setAsCreator() {
    if (m_data != nullptr) m_data->setCreator(this);
}

bool BTable::isReadOnly() const {
    // A handle without data counts as read-only, so guarded writes refuse it as well.
    return m_data == nullptr || m_data->isReadOnly();
}

void BTable::setReadOnly(bool readOnly) {
    if (m_data != nullptr) m_data->setReadOnly(readOnly);
}

void BTable::setEventHandler(const IBTableEventHandler* handler) {
    if (m_data != nullptr) m_data->setEventHandler(const_cast<IBTableEventHandler*>(handler));
}

bool BTable::setMetaDefine(const std::wstring& metaId) {
    IProvider* provider = store();
    if (provider == nullptr) return false;
    const bool loaded = provider->setMetaDefine(metaId);
    // Bound after loading, because BTableMetaDefine::load makes its columns with a nil source.
    // This runs even when loading failed; only the result tells the caller.
    provider->metaDefine().setTable(*this);
    return loaded;
}

bool BTable::setField(const std::wstring& name, const std::wstring& fieldType,
                      const data::Variant& defaultValue, const std::wstring& category) {
    IProvider* provider = store();
    if (provider == nullptr) return false;
    const BTableMetaMetaDefine& valueType = getMetaManager().getMetaMetaDefine(fieldType);
    // An unknown type name ends here, before a definition is built on it.
    if (!valueType.isValid()) return false;
    BFieldDefine define(*this, name, &valueType, category, true, false);
    // A value that does not convert leaves the zero value of the type.
    define.setDefaultValue(defaultValue);
    // The current column count as index asks for the place behind the last column.
    return provider->setField(provider->metaDefine().count(), &define);
}

bool BTable::isInclude(const BMetaDefine& define) const {
    if (store() == nullptr) return false;
    // Asks the manager's definition for this table's meta id, not the columns the table holds at
    // the moment.
    return getMetaManager().getMetaDefine(metaId()).isInclude(define);
}

bool BTable::removeField(const std::wstring& name) {
    IProvider* provider = store();
    return provider != nullptr && provider->removeField(name);
}

bool BTable::setObjectField(const std::wstring& name, BTable& table) {
    IProvider* provider = store();
    if (provider == nullptr) return false;
    const BFieldDefine& define = provider->metaDefine().find(name);
    // A plain value column can't be bound to a table, and the table offered must have the meta id
    // that the column refers to.
    if (!define.isValid() || define.define().fieldType() == BFIELD_VALUE) return false;
    if (table.metaId() != define.define().referedMetaId()) return false;
    // The definition is changed in place inside the store's columns, and field paths such as
    // "ref.name" go through this binding from then on.
    const_cast<BFieldDefine&>(define).setTable(table);
    return true;
}

void BTable::fields(std::vector<std::wstring>& out) const {
    // Without a store the caller's list is left as it was, not emptied.
    if (IProvider* provider = store()) provider->fields(out);
}

const BFieldDefine& BTable::fieldDefine(const std::wstring& name) const {
    IProvider* provider = store();
    return provider != nullptr ? provider->metaDefine().find(name) : BFieldDefine::nil();
}

int BTable::fieldCount() const {
    IProvider* provider = store();
    return provider != nullptr ? provider->metaDefine().count() : 0;
}

const BTableMetaDefine& BTable::metaDefine() const {
    IProvider* provider = store();
    return provider != nullptr ? provider->metaDefine() : BTableMetaDefine::nil();
}

const std::wstring& BTable::metaId() const {
    IProvider* provider = store();
    return provider != nullptr ? provider->metaDefine().id() : noMetaId();
}

int BTable::count() const {
    IProvider* provider = store();
    return provider != nullptr ? provider->count() : 0;
}

const std::string& BTable::objectId(int index) const {
    IProvider* provider = store();
    return provider != nullptr ? provider->objectId(index) : noId();
}

int BTable::objectIndex(const std::string& id) const {
    IProvider* provider = store();
    return provider != nullptr ? provider->objectIndex(id) : -1;
}

void BTable::getIdArray(std::vector<std::string>& out) const {
    if (IProvider* provider = store()) provider->getIdArray(out);
}

int BTable::append() {
    IProvider* provider = store();
    if (provider == nullptr || isReadOnly()) return -1;
    // Without a handler no one asks for the new id.
    BaseProvider* base = handler() == nullptr ? BaseProvider::of(provider) : nullptr;
    // Reached with a handler absent only, so nothing needs to be told and the id isn't fetched.
    if (base != nullptr) return base->appendNew();
    ToldId told;
    std::string& id = told.text();
    // Starts out empty and comes back from the store with the new object's id, which both handler
    // calls below then use.
    id.clear();
    const int index = provider->append(id);
    if (index >= 0) {
        if (IBTableEventHandler* h = handler()) {
            h->onObjectAppended(id);
            h->logNewObject(id);
        }
    }
    return index;
}

void BTable::reserve(int count) {
    IProvider* provider = store();
    // Zero and negative counts are dropped before the cast, which would turn -1 into a huge size.
    if (provider != nullptr && count > 0) provider->reserve(static_cast<size_t>(count));
}

int BTable::appendObjectById(const std::string& id) {
    IProvider* provider = store();
    if (provider == nullptr || isReadOnly()) return -1;
    // The index alone can't tell a new object from a present one, since both give a valid index.
    // With 3 objects, an id already at index 1 returns 1 and the count stays 3, so the handler
    // hears nothing.
    const int before = provider->count();
    const int index = provider->appendObjectById(id);
    // An id already present appends nothing; an empty one is given a fresh id.
    if (index >= 0 && provider->count() > before) {
        if (IBTableEventHandler* h = handler()) {
            // Read back from the store because the id passed in may have been empty, and copied
            // because the handler is called twice with it and could change the table in between.
            const std::string made = provider->objectId(index);
            h->onObjectAppended(made);
            h->logNewObject(made);
        }
    }
    return index;
}

bool BTable::remove(int index, bool deleted) {
    IProvider* provider = store();
    if (provider == nullptr || isReadOnly()) return false;
    // Copied, since onObjectRemoved needs the id after the object has left the store.
    const std::string id = provider->objectId(index);
    if (index < 0 || index >= provider->count()) return false;
    IBTableEventHandler* h = handler();
    if (h != nullptr) {
        // The flag only chooses which log entry is made; the store removes the object the same way
        // in both cases. The entry is made while the object is still there.
        if (deleted) {
            h->logDeleteObject(id);
        } else {
            h->logRemoveObject(id);
        }
    }
    if (!provider->remove(index)) return false;
    if (h != nullptr) h->onObjectRemoved(id);
    return true;
}

bool BTable::resize(int count) {
    IProvider* provider = store();
    if (provider == nullptr) return false;
    const int old = provider->count();
    IBTableEventHandler* h = handler();
    if (h != nullptr && count >= 0) {
        // Last first: each dropped object is reported at the place it has once the ones after
        // it are gone, as a removal one by one would report it.
        for (int i = old - 1; i >= count; --i) {
            // Shrinking from 5 to 3 logs index 4 and then 3. The ids are read before the store is
            // resized, as they can't be fetched afterwards.
            const std::string& id = provider->objectId(i);
            if (!id.empty()) h->logRemoveObject(id);
        }
    }
    if (!provider->resize(count)) return false;
    if (h != nullptr) {
        const int now = provider->count();
        h->onReset(now);
        // Growing from 3 to 5 logs indexes 3 and 4 after the handler has learned the new count.
        // After shrinking, old is not below now and the loop does nothing.
        for (int i = old; i < now; ++i) {
            const std::string& id = provider->objectId(i);
            if (!id.empty()) h->logNewObject(id);
        }
    }
    return true;
}

void BTable::clear() {
    // The read-only flag is tested only here; clearObject empties the table regardless of it.
    if (!isReadOnly()) clearObject();
}

void BTable::clearObject() {
    IProvider* provider = store();
    if (provider == nullptr) return;
    IBTableEventHandler* h = handler();
    // The log is dropped while the objects still exist, and the handler is told of the reset once
    // the store is empty.
    if (h != nullptr) h->clearLog();
    provider->clear();
    if (h != nullptr) h->onReset(0);
}

bool BTable::createByIdArray(const std::vector<std::string>& ids) {
    IProvider* provider = store();
    // Repeated ids are refused before the log is cleared, so such a call leaves both log and
    // objects untouched.
    if (provider == nullptr || hasRepeatedId(ids)) return false;
    IBTableEventHandler* h = handler();
    if (h != nullptr) h->clearLog();
    if (!provider->createByIdArray(ids)) return false;
    if (h != nullptr) {
        h->onChanged(4);
        // The log was emptied above, so every object of the new set is entered as new, under the
        // id the store reports for it.
        for (int i = 0; i < provider->count(); ++i) h->logNewObject(provider->objectId(i));
    }
    return true;
}

bool BTable::append(const BTable& other) {
    if (m_data == nullptr || other.m_data == nullptr || other.isNil()) return false;
    // Both tables must share a meta id, since values are copied by this table's column names.
    if (metaId() != other.metaId()) return false;
    std::vector<std::wstring> names;
    fields(names);
    for (int i = 0; i < other.count(); ++i) {
        // Copied: appending into the other table itself may move its ids.
        const std::string id = other.objectId(i);
        // For an id already held this returns the existing index, so the other table's values are
        // written over that object instead of adding a second one.
        const int index = appendObjectById(id);
        // An object that can't be appended is skipped and the copy goes on; the final result
        // doesn't report it.
        if (index < 0) continue;
        for (const std::wstring& name : names) {
            BField value;
            // A column the other table can't deliver is left as it is here. The write goes through
            // the public setValue, so the handler is told of it like any other.
            if (other.getValue(i, name, value)) setValue(index, name, value);
        }
    }
    BaseProvider* base = BaseProvider::of(store());
    const IProvider* source = other.store();
    if (base != nullptr && source != nullptr) base->takeBlockRefusal(*source);
    return true;
}

bool BTable::setObjectInformation(int index, unsigned information) {
    IProvider* provider = store();
    return provider != nullptr && provider->setObjectInformation(index, information);
}

bool BTable::getObjectInformation(int index, unsigned& information) const {
    IProvider* provider = store();
    // The store fills a word of fixed width; the caller's variable is assigned only on success.
    uint32_t word = 0;
    if (provider == nullptr || !provider->getObjectInformation(index, word)) return false;
    information = word;
    return true;
}

bool BTable::updateObjectId(const std::map<std::string, std::string>& pairs) {
    IProvider* provider = store();
    return provider != nullptr && provider->updateObjectId(pairs);
}

bool BTable::logRemove(int index) {
    IProvider* provider = store();
    // Goes straight to the store: unlike remove, it neither asks isReadOnly nor calls the handler.
    // An empty id means there is no object to remove at that index.
    return provider != nullptr && !provider->objectId(index).empty() && provider->remove(index);
}

bool BTable::logGetFieldEditStatus(const std::string& id, const std::wstring& field,
                                   unsigned char& status) const {
    IProvider* provider = store();
    if (provider == nullptr) return false;
    const int index = provider->objectIndex(id);
    // False is kept for an unknown object or column. A known cell without a status gives true and
    // 0, which is why the store's own result is not used below.
    if (index < 0 || !provider->metaDefine().find(field).isValid()) return false;
    uint8_t value = 0;
    // An object that was never written has status 0.
    provider->getFieldEditStatus(index, field, value);
    status = value;
    return true;
}

bool BTable::logSetFieldEditStatus(const std::string& id, const std::wstring& field,
                                   unsigned char status, bool replace) {
    IProvider* provider = store();
    if (provider == nullptr) return false;
    const int index = provider->objectIndex(id);
    // An unknown id gives index -1 and stops before the store is asked to write.
    return index >= 0 && provider->setFieldEditStatus(index, field, status, replace);
}

bool BTable::logCopyObjectFrom(const BTable& other, const std::string& id) {
    IProvider* provider = store();
    // The store reports whether it had to append the object; callers of this operation get only
    // success or failure.
    bool appended = false;
    return provider != nullptr && provider->copyObjectFrom(other, id, appended);
}

bool BTable::logCopyFieldFrom(const BTable& other, const std::string& id,
                              const std::wstring& field) {
    IProvider* provider = store();
    bool appended = false;
    // Copies a single column of the object; as above, the append flag is dropped.
    return provider != nullptr && provider->copyFieldFrom(other, id, field, appended);
}

}  // namespace kiv
