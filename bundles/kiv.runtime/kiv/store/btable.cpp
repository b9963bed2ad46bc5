/*
 * Manages which table data a handle points to, and forwards naming, copying and the binary forms
 * to that data. A handle that creates data is its creator; copying, assigning or attaching
 * registers the handle as a further holder, and detaching takes it off again. The nil handle is
 * refused wherever data could be gained. Without data, queries give defaults and writing fails,
 * while reading first creates a base table.
 */
#include "kiv/store/btable.h"

#include <memory>

#include "kiv/store/btablemetadefine.h"
#include "kiv/store/btreestatistics.h"
#include "kiv/store/ibtableeventhandler.h"
#include "kiv/store/iprovider.h"
#include "kiv/store/tableobjectimpl.h"

namespace kiv {

BTable::BTable(const BTable& other) : m_data(other.m_data) {
    // The data needs the address of each handle that shares it, to cut it loose when the creator
    // lets go.
    if (m_data != nullptr) m_data->addHolder(this);
}

BTable::~BTable() {
    detach();
}

BTable& BTable::operator=(const BTable& other) {
    // Equal data returns early, which covers self-assignment too: a creator that detached first
    // would destroy the data it is about to take.
    if (isNil() || m_data == other.m_data) return *this;
    detach();
    m_data = other.m_data;
    if (m_data != nullptr) m_data->addHolder(this);
    return *this;
}

BTable& BTable::nil() {
    static BTable* const instance = new BTable;
    return *instance;
}

bool BTable::attach(const BTable& other) {
    if (isNil()) return false;
    // Two empty handles count as already attached; otherwise an empty other leaves this handle
    // detached and the call returns false.
    if (m_data == other.m_data) return true;
    detach();
    if (other.m_data == nullptr) return false;
    m_data = other.m_data;
    m_data->addHolder(this);
    return true;
}

void BTable::detach() {
    if (m_data == nullptr) return;
    TableObjectImpl* data = m_data;
    // Cleared before the call, because removing the creator destroys the data and the handle must
    // not point to it by then.
    m_data = nullptr;
    data->removeHolder(this);
}

bool BTable::create(BTableType type) {
    if (isNil()) return false;
    if (m_data == nullptr) m_data = new TableObjectImpl(this);
    // On existing data only the type is set, for all handles that share it.
    return m_data->setType(type);
}

BTableType BTable::tableType() const {
    return m_data != nullptr ? m_data->type() : BTABLE_NEW;
}

bool BTable::isValid() const {
    return m_data != nullptr && !isNil();
}

bool BTable::is(const BTable& other) const {
    // Two handles without data are not the same table, though attach() accepts such a pair.
    return m_data != nullptr && m_data == other.m_data;
}

uint64_t BTable::handle() const {
    return m_data != nullptr ? m_data->handle() : 0;
}

std::wstring BTable::name() const {
    return m_data != nullptr ? m_data->name() : std::wstring();
}

void BTable::setName(const std::wstring& name) {
    if (m_data != nullptr) m_data->setName(name);
}

bool BTable::copyWith(const BTable& other,
                      const std::function<IProvider*(const IProvider&)>& copy) {
    if (isNil()) return false;
    if (m_data == other.m_data) return true;
    if (other.m_data == nullptr || other.isNil()) return false;
    // Existing data is kept and refilled, so other handles on it see the copy.
    if (m_data == nullptr) m_data = new TableObjectImpl(this);
    IBTableEventHandler* handler = m_data->eventHandler();
    if (m_data->store() != nullptr) {
        // The handler's log is cleared before the old objects go, and the reset is reported once
        // the store has been cleared.
        if (handler != nullptr) handler->clearLog();
        m_data->store()->clear();
        if (handler != nullptr) handler->onReset(0);
    }
    const IProvider* source = other.m_data->store();
    // The callback hands over a new store that this pointer owns until setStore() takes it; a
    // source without a store gives none.
    std::unique_ptr<IProvider> store(source != nullptr ? copy(*source) : nullptr);
    m_data->setStore(std::move(store), other.m_data->type());
    m_data->setName(other.m_data->name());
    const BTableMetaDefine* attributes = other.m_data->attrDefine();
    m_data->copyAttrDefine(attributes);
    if (attributes == nullptr && handler != nullptr) handler->onChanged(3);
    return true;
}

bool BTable::copyFrom(const BTable& other) {
    return copyWith(other, [](const IProvider& store) { return store.clone(std::string(), true); });
}

bool BTable::copyFrom(const BTable& other, const std::string& id) {
    // Capturing by reference is enough, as copyWith() calls the function before it returns.
    return copyWith(other, [&id](const IProvider& store) { return store.clone(id, false); });
}

bool BTable::copyFrom(const BTable& other, const std::vector<std::string>& ids) {
    return copyWith(other, [&ids](const IProvider& store) { return store.cloneObjects(ids); });
}

bool BTable::write(ByteArray& out, std::wstring* why) const {
    // Without data this fails and leaves the reason untouched.
    return m_data != nullptr && m_data->write(out, false, why);
}

bool BTable::writeBlocked(ByteArray& out, std::wstring* why) const {
    return m_data != nullptr && m_data->write(out, true, why);
}

bool BTable::read(const ByteArray& in, bool skipUnknownFields) {
    // A handle without data becomes the creator of a new base table, which is not taken back here
    // if the read then fails; create() refuses the nil handle.
    if (m_data == nullptr && !create(BTABLE_BASE)) return false;
    return m_data->read(in, skipUnknownFields);
}

bool BTable::readData(const ByteArray& in, bool skipUnknownFields) {
    if (m_data == nullptr && !create(BTABLE_BASE)) return false;
    return m_data->readData(in, skipUnknownFields);
}

bool BTable::takeData(ByteArray& in, bool skipUnknownFields, std::shared_ptr<FormRanges> ranges,
                      std::wstring* why) {
    if (m_data == nullptr && !create(BTABLE_BASE)) return false;
    return m_data->takeData(in, skipUnknownFields, std::move(ranges), why);
}

bool BTable::appendData(const ByteArray& in, bool skipUnknownFields) {
    // Unlike the reads, this does not create a table for an empty handle.
    return m_data != nullptr && m_data->appendData(in, skipUnknownFields);
}

void BTable::debuginfo(const std::wstring&) {
    logBTreeStatistics();
}

}  // namespace kiv
