#include "kiv/capi/kiv_c.h"

#include <cstring>
#include <exception>
#include <string>

#include "kiv/base/bytearray.h"
#include "kiv/base/result.h"
#include "kiv/base/textutils.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/component/eventid.h"
#include "kiv/component/featuredefine.h"
#include "kiv/component/ibundle.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/data/variant.h"
#include "kiv/log/log.h"
#include "kiv/runtime/componentmanager.h"

using kiv::ByteArray;
using kiv::data::Record;
using kiv::data::Variant;

// The C constants are the runtime's own codes.
static_assert(int(KIV_RESULT_OK) == int(kiv::RESULT_OK));
static_assert(int(KIV_RESULT_NONE) == int(kiv::RESULT_NONE));
static_assert(int(KIV_RESULT_NO_LISTENER) == int(kiv::RESULT_NO_LISTENER));
static_assert(int(KIV_RESULT_NO_PROPERTY) == int(kiv::RESULT_NO_PROPERTY));
static_assert(int(KIV_RESULT_NO_SERVICE) == int(kiv::RESULT_NO_SERVICE));
static_assert(int(KIV_RESULT_NO_COMPONENT) == int(kiv::RESULT_NO_COMPONENT));
static_assert(int(KIV_RESULT_EXCEPTION) == int(kiv::RESULT_EXCEPTION));
static_assert(int(KIV_RESULT_SCRIPT_EXCEPTION) == int(kiv::RESULT_SCRIPT_EXCEPTION));
static_assert(int(KIV_TYPE_CHAR) == int(kiv::type::TYPE_CHAR));
static_assert(int(KIV_TYPE_BYTE) == int(kiv::type::TYPE_BYTE));
static_assert(int(KIV_TYPE_UINT16) == int(kiv::type::TYPE_UINT16));
static_assert(int(KIV_TYPE_INT16) == int(kiv::type::TYPE_INT16));
static_assert(int(KIV_TYPE_UINT32) == int(kiv::type::TYPE_UINT32));
static_assert(int(KIV_TYPE_INT32) == int(kiv::type::TYPE_INT32));
static_assert(int(KIV_TYPE_UINT64) == int(kiv::type::TYPE_UINT64));
static_assert(int(KIV_TYPE_INT64) == int(kiv::type::TYPE_INT64));
static_assert(int(KIV_TYPE_BOOL) == int(kiv::type::TYPE_BOOL));
static_assert(int(KIV_TYPE_DOUBLE) == int(kiv::type::TYPE_DOUBLE));
static_assert(int(KIV_TYPE_FLOAT) == int(kiv::type::TYPE_FLOAT));
static_assert(int(KIV_TYPE_STR) == int(kiv::type::TYPE_STR));
static_assert(int(KIV_TYPE_WSTR) == int(kiv::type::TYPE_WSTR));
static_assert(int(KIV_TYPE_BYTEARRAY) == int(kiv::type::TYPE_BYTEARRAY));
static_assert(int(KIV_TYPE_RECORD) == int(kiv::type::TYPE_RECORD));
static_assert(int(KIV_TYPE_COMPONENT) == int(kiv::type::TYPE_COMPONENT));
static_assert(int(KIV_TYPE_ENUM) == int(kiv::type::TYPE_ENUM));
static_assert(int(KIV_TYPE_DATE) == int(kiv::type::TYPE_DATE));
static_assert(int(KIV_TYPE_TIME) == int(kiv::type::TYPE_TIME));
static_assert(int(KIV_TYPE_DATETIME) == int(kiv::type::TYPE_DATETIME));

namespace {

// An exception that reached a C function: logged, and the function gives its empty answer.
void noteException(const char* function) {
    try {
        std::string text = std::string(function) + ": ";
        try {
            throw;
        } catch (const std::exception& error) {
            text += error.what();
        } catch (...) {
            text += "unknown exception";
        }
        kiv::logWriteRecord(L"Runtime", kiv::toWString(text), 1);
    } catch (...) {
    }
}

Record* nilRecord() {
    return &Record::nil();
}

// The strings behind the C handles.
std::string* narrow(kiv_string* string) {
    return reinterpret_cast<std::string*>(string);
}

std::wstring* wide(kiv_wstring* string) {
    return reinterpret_cast<std::wstring*>(string);
}

bool isRecord(const Record* record) {
    return record != nullptr && record->isValid();
}

// The scalar kinds whose value is the 8 bytes themselves. The other kinds hold owned or
// counted pointers, which a caller's bytes must never become.
bool isScalarKind(int32_t kind) {
    using namespace kiv::type;
    return (kind >= TYPE_CHAR && kind <= TYPE_FLOAT) || kind == TYPE_ENUM ||
           (kind >= TYPE_DATE && kind <= TYPE_DATETIME);
}

}  // namespace

// Opens and closes the guard of every C function below.
#define KIV_C_TRY try {
#define KIV_C_CATCH(answer)      \
    }                            \
    catch (...) {                \
        noteException(__func__); \
    }                            \
    return answer;

extern "C" {

// Bundles.

kiv::IBundle* kiv_bundle_get(const char* name) {
    KIV_C_TRY
    if (name == nullptr) return nullptr;
    return kiv::BundleManager::instance().getBundle(name);
    KIV_C_CATCH(nullptr)
}

void kiv_bundle_release(const char* name) {
    KIV_C_TRY
    if (name != nullptr) kiv::BundleManager::instance().unregisterBundle(name);
    KIV_C_CATCH()
}

int kiv_bundle_description(kiv::IBundle* bundle, Record* record) {
    KIV_C_TRY
    if (bundle == nullptr || !isRecord(record)) return 0;
    record->copyFrom(bundle->description(), true);
    record->setValueByName("name", bundle->name());
    KIV_C_CATCH(0)
}

kiv::MetaObject* kiv_bundle_register_component(kiv::IBundle* bundle, const char* classId,
                                               const char* parentId,
                                               kiv::ComponentCreateFunction create, int singleton) {
    KIV_C_TRY
    if (bundle == nullptr || classId == nullptr) return nullptr;
    return bundle->registerComponent(classId, parentId ? parentId : "", create,
                                     (singleton & 0xFF) != 0);
    KIV_C_CATCH(nullptr)
}

kiv::IComponent* kiv_bundle_create_component_by_name(kiv::IBundle* bundle, const char* classId,
                                                     kiv::IComponent* parent) {
    KIV_C_TRY
    if (bundle == nullptr || classId == nullptr) return nullptr;
    return bundle->createComponentByName(classId, parent);
    KIV_C_CATCH(nullptr)
}

int kiv_bundle_register_service(kiv::IBundle* bundle, const char* name, const char* key,
                                const char* ps, kiv::BundleServiceFunction function) {
    KIV_C_TRY
    if (bundle == nullptr || name == nullptr) return 0;
    return bundle->registerService(name, key ? key : "", ps ? ps : "", function) ? 1 : 0;
    KIV_C_CATCH(0)
}

kiv::RESULT kiv_bundle_call_service(kiv::IBundle* bundle, const char* name, void** args) {
    KIV_C_TRY
    if (bundle == nullptr) return kiv::RESULT_NONE;
    if (name == nullptr) return kiv::RESULT_NO_SERVICE;
    return bundle->callService(name, args);
    KIV_C_CATCH(kiv::RESULT_NONE)
}

// Components.

kiv::IComponent* kiv_component_create(const char* classId, kiv::IComponent* parent) {
    KIV_C_TRY
    if (classId == nullptr) return nullptr;
    return kiv::BundleManager::instance().createComponent(classId, parent);
    KIV_C_CATCH(nullptr)
}

int kiv_component_release(kiv::IComponent* component) {
    KIV_C_TRY
    if (component != nullptr) component->release();
    KIV_C_CATCH(0)
}

kiv::RESULT kiv_component_write(kiv::IComponent* component, Record* record) {
    KIV_C_TRY
    if (component == nullptr || record == nullptr) return kiv::RESULT_NO_COMPONENT;
    return component->write(*record);
    KIV_C_CATCH(kiv::RESULT_NONE)
}

kiv::RESULT kiv_component_read(kiv::IComponent* component, Record* record) {
    KIV_C_TRY
    if (component == nullptr || record == nullptr) return kiv::RESULT_NO_COMPONENT;
    return component->read(*record);
    KIV_C_CATCH(kiv::RESULT_NONE)
}

int kiv_component_rkpc() {
    return 9;
}

// Byte arrays.

ByteArray* kiv_bytearray_create(const unsigned char* data, int size) {
    KIV_C_TRY
    auto* bytes = new ByteArray(0, 512);
    if (size > 0 && data != nullptr) bytes->create(data, static_cast<unsigned>(size));
    return bytes;
    KIV_C_CATCH(nullptr)
}

void kiv_bytearray_release(ByteArray* bytes) {
    KIV_C_TRY
    if (bytes != nullptr && bytes->isValid()) delete bytes;
    KIV_C_CATCH()
}

int kiv_bytearray_length(ByteArray* bytes) {
    return bytes == nullptr ? -1 : static_cast<int>(bytes->getLength());
}

void kiv_bytearray_clear(ByteArray* bytes) {
    KIV_C_TRY
    if (bytes != nullptr && bytes->isValid()) bytes->clear();
    KIV_C_CATCH()
}

int kiv_bytearray_position(ByteArray* bytes) {
    return bytes == nullptr ? -1 : static_cast<int>(bytes->getPosition());
}

void kiv_bytearray_setPosition(ByteArray* bytes, unsigned position) {
    if (bytes != nullptr) bytes->setPosition(position);
}

const void* kiv_bytearray_get(ByteArray* bytes) {
    return bytes == nullptr ? nullptr : bytes->getBuffer();
}

void kiv_bytearray_set(ByteArray* bytes, const unsigned char* data, int size) {
    KIV_C_TRY
    if (bytes == nullptr || !bytes->isValid() || size < 0) return;
    if (data != nullptr && data == bytes->getBuffer()) return;
    if (size > 0 && data == nullptr) return;
    bytes->create(data, static_cast<unsigned>(size));
    KIV_C_CATCH()
}

// Records.

Record* kiv_record_create(const char* keyword) {
    KIV_C_TRY
    return new Record(keyword ? keyword : "");
    KIV_C_CATCH(nilRecord())
}

int kiv_record_isValid(Record* record) {
    return isRecord(record) ? 1 : 0;
}

Record* kiv_record_parent(Record* record) {
    return isRecord(record) ? &record->parent() : nilRecord();
}

int kiv_record_from(Record* record, Record* ancestor) {
    if (!isRecord(record) || !isRecord(ancestor)) return 0;
    for (Record* up = &record->parent(); up->isValid() && up != record; up = &up->parent()) {
        if (up == ancestor) return 1;
        if (&up->parent() == up) break;
    }
    return 0;
}

const char* kiv_record_keyword(Record* record) {
    return record == nullptr ? "" : record->keyword().c_str();
}

void kiv_record_setKeyword(Record* record, const char* keyword) {
    KIV_C_TRY
    if (isRecord(record) && keyword != nullptr) record->setKeyword(keyword);
    KIV_C_CATCH()
}

Record* kiv_record_clone(Record* record) {
    KIV_C_TRY
    if (!isRecord(record)) return nilRecord();
    return &record->clone();
    KIV_C_CATCH(nilRecord())
}

Record* kiv_record_cloneWithoutChild(Record* record) {
    KIV_C_TRY
    if (!isRecord(record)) return nilRecord();
    return &record->cloneWithoutChild();
    KIV_C_CATCH(nilRecord())
}

int kiv_record_copyFrom(Record* record, Record* source) {
    KIV_C_TRY
    if (record == nullptr || source == nullptr) return 0;
    return record->copyFrom(*source, true) ? 1 : 0;
    KIV_C_CATCH(0)
}

Record* kiv_record_at_keyword(Record* record, const char* keyword) {
    KIV_C_TRY
    if (!isRecord(record) || keyword == nullptr) return nilRecord();
    return &record->at(std::string(keyword));
    KIV_C_CATCH(nilRecord())
}

Record* kiv_record_at_index(Record* record, int index) {
    KIV_C_TRY
    if (!isRecord(record) || index < 0) return nilRecord();
    return &record->at(static_cast<unsigned>(index));
    KIV_C_CATCH(nilRecord())
}

Record* kiv_record_at_keyword_index(Record* record, const char* keyword, int n) {
    KIV_C_TRY
    if (!isRecord(record) || keyword == nullptr || n < 0) return nilRecord();
    return &record->at(std::string(keyword), static_cast<unsigned>(n));
    KIV_C_CATCH(nilRecord())
}

int kiv_record_indexOfKeyword(Record* record, const char* keyword) {
    KIV_C_TRY
    if (record == nullptr || keyword == nullptr) return -1;
    return record->indexOf(keyword);
    KIV_C_CATCH(-1)
}

int kiv_record_indexOfKeywordAndIndex(Record* record, const char* keyword, int start) {
    KIV_C_TRY
    if (record == nullptr || keyword == nullptr || start < 0) return -1;
    return record->indexOf(keyword, static_cast<unsigned>(start));
    KIV_C_CATCH(-1)
}

Record* kiv_record_create_child(Record* record, const char* keyword) {
    KIV_C_TRY
    if (!isRecord(record)) return nilRecord();
    return &record->push(std::string(keyword ? keyword : ""));
    KIV_C_CATCH(nilRecord())
}

Record* kiv_record_push_child(Record* record, Record* child) {
    KIV_C_TRY
    if (!isRecord(record) || !isRecord(child)) return nilRecord();
    return &record->pushWithoutClone(*child);
    KIV_C_CATCH(nilRecord())
}

int kiv_record_swap(Record* record, Record* other) {
    KIV_C_TRY
    if (record == nullptr || other == nullptr) return 0;
    return record->swap(*other) ? 1 : 0;
    KIV_C_CATCH(0)
}

int kiv_record_swapWithoutChild(Record* record, Record* other) {
    KIV_C_TRY
    if (record == nullptr || other == nullptr) return 0;
    return record->swapWithoutChild(*other) ? 1 : 0;
    KIV_C_CATCH(0)
}

void kiv_record_check(Record* record, int deep) {
    KIV_C_TRY
    if (isRecord(record)) record->check(deep != 0);
    KIV_C_CATCH()
}

int kiv_record_remove(Record* record, int index) {
    KIV_C_TRY
    if (!isRecord(record) || index < 0) return 0;
    return record->remove(static_cast<unsigned>(index)) ? 1 : 0;
    KIV_C_CATCH(0)
}

int kiv_record_pop(Record* record) {
    KIV_C_TRY
    if (!isRecord(record)) return 0;
    return record->pop() ? 1 : 0;
    KIV_C_CATCH(0)
}

void kiv_record_clear(Record* record) {
    KIV_C_TRY
    if (isRecord(record)) record->clear();
    KIV_C_CATCH()
}

void kiv_record_clearChildren(Record* record) {
    KIV_C_TRY
    if (isRecord(record)) record->clearChildren();
    KIV_C_CATCH()
}

int kiv_record_count(Record* record) {
    return record == nullptr ? 0 : static_cast<int>(record->count());
}

int kiv_record_pos(Record* record) {
    KIV_C_TRY
    if (!isRecord(record)) return -1;
    Record& parent = record->parent();
    if (!parent.isValid() || &parent == record) return -1;
    return parent.pos(*record);
    KIV_C_CATCH(-1)
}

int kiv_record_getValueByName(Record* record, const char* name, kiv_value* out) {
    KIV_C_TRY
    if (record == nullptr || name == nullptr || out == nullptr) return 0;
    const Record& source = *record;
    const Variant& value = source.getValueByName(std::string(name));
    if (&value == &Variant::nil()) return 0;
    switch (value.type()) {
        case kiv::type::TYPE_STR:
            out->value = const_cast<char*>(value.toStringPtr() ? value.toStringPtr()->c_str() : "");
            break;
        case kiv::type::TYPE_WSTR:
            // Writable for C callers: the text becomes this value's own, no copy's.
            out->value =
                const_cast<wchar_t*>(value.toWStringPtr() ? value.toWStringPtr()->c_str() : L"");
            break;
        case kiv::type::TYPE_RECORDREF: {
            // The slot holds a counted share: hand out the record itself.
            const Record& held = value.toRecordRef().record();
            out->value = held.isValid() ? const_cast<Record*>(&held) : nullptr;
            break;
        }
        default:
            std::memcpy(&out->value, &value.const_value(), sizeof(out->value));
            break;
    }
    out->type = value.type();
    return 1;
    KIV_C_CATCH(0)
}

void kiv_record_setValueByName(Record* record, const char* name, const kiv_value* value,
                               int create) {
    KIV_C_TRY
    if (!isRecord(record) || name == nullptr || value == nullptr) return;
    const Record& existing = *record;
    const bool present = &existing.getValueByName(std::string(name)) != &Variant::nil();
    if (!present && create == 0) return;
    switch (value->type) {
        case kiv::type::TYPE_STR:
            if (value->value == nullptr) return;
            record->setValueByName(name, std::string(static_cast<const char*>(value->value)));
            return;
        case kiv::type::TYPE_WSTR:
            if (value->value == nullptr) return;
            record->setValueByName(name, std::wstring(static_cast<const wchar_t*>(value->value)));
            return;
        case kiv::type::TYPE_BYTEARRAY: {
            const auto* source = static_cast<const ByteArray*>(value->value);
            if (source == nullptr) return;
            ByteArray copy(0, source->getMemoryStep());
            copy.copyFrom(*source);
            record->setValueByName(name, copy);
            return;
        }
        case kiv::type::TYPE_RECORD: {
            const auto* source = static_cast<const Record*>(value->value);
            if (!isRecord(source)) return;
            record->setValueByName(name, *source);
            return;
        }
        case kiv::type::TYPE_COMPONENT: {
            // Only a component the runtime knows to be alive.
            auto* component = static_cast<kiv::IComponent*>(value->value);
            if (component != nullptr && !kiv::ComponentManager::instance().exists(component)) {
                return;
            }
            record->setValueByName(name, Variant(component));
            return;
        }
        default:
            break;
    }
    // Kinds that hold pointers are never made from a caller's bytes.
    if (!isScalarKind(value->type)) return;
    Variant scalar;
    scalar.init(static_cast<kiv::type::DATA_TYPE>(value->type));
    std::memcpy(static_cast<void*>(&scalar.value()), &value->value, sizeof(value->value));
    record->setValueByName(name, scalar);
    KIV_C_CATCH()
}

int kiv_record_children_array(Record* record, kiv_record_child* out, int capacity) {
    KIV_C_TRY
    if (!isRecord(record) || out == nullptr || capacity <= 0) return 0;
    const int count = static_cast<int>(record->count());
    int filled = 0;
    for (; filled < count && filled < capacity; ++filled) {
        Record& child = record->at(static_cast<unsigned>(filled));
        out[filled].keyword = child.keyword().c_str();
        out[filled].child = &child;
    }
    return filled;
    KIV_C_CATCH(0)
}

int kiv_record_property_array(Record* record, kiv::data::record_property* out, int capacity) {
    KIV_C_TRY
    if (record == nullptr || out == nullptr || capacity <= 0) return 0;
    return static_cast<int>(record->getPropertyArray(out, capacity));
    KIV_C_CATCH(0)
}

int kiv_record_removeProperty(Record* record, const char* name) {
    KIV_C_TRY
    if (isRecord(record) && name != nullptr) record->removeProperty(name);
    KIV_C_CATCH(0)
}

void kiv_record_clearProperty(Record* record) {
    KIV_C_TRY
    if (isRecord(record)) record->clearProperty();
    KIV_C_CATCH()
}

int kiv_record_propertyCount(Record* record) {
    return record == nullptr ? 0 : static_cast<int>(record->propertyCount());
}

int kiv_record_read(Record* record, ByteArray* bytes) {
    KIV_C_TRY
    if (!isRecord(record) || bytes == nullptr) return 0;
    return record->read(*bytes) ? 1 : 0;
    KIV_C_CATCH(0)
}

int kiv_record_write(Record* record, ByteArray* bytes) {
    KIV_C_TRY
    if (record == nullptr || bytes == nullptr) return 0;
    return record->write(*bytes) ? 1 : 0;
    KIV_C_CATCH(0)
}

// Strings.

kiv_string* kiv_string_create(const char* text) {
    KIV_C_TRY
    return reinterpret_cast<kiv_string*>(new std::string(text ? text : ""));
    KIV_C_CATCH(nullptr)
}

void kiv_string_set(kiv_string* string, const char* text) {
    KIV_C_TRY
    if (string != nullptr) narrow(string)->assign(text ? text : "");
    KIV_C_CATCH()
}

const char* kiv_string_get(kiv_string* string) {
    return string == nullptr ? "" : narrow(string)->c_str();
}

void kiv_string_release(kiv_string* string) {
    delete narrow(string);
}

kiv_wstring* kiv_wstring_create(const wchar_t* text) {
    KIV_C_TRY
    return reinterpret_cast<kiv_wstring*>(new std::wstring(text ? text : L""));
    KIV_C_CATCH(nullptr)
}

void kiv_wstring_set(kiv_wstring* string, const wchar_t* text) {
    KIV_C_TRY
    if (string != nullptr) wide(string)->assign(text ? text : L"");
    KIV_C_CATCH()
}

const wchar_t* kiv_wstring_get(kiv_wstring* string) {
    return string == nullptr ? L"" : wide(string)->c_str();
}

void kiv_wstring_release(kiv_wstring* string) {
    delete wide(string);
}

// Features and class descriptions.

kiv::FeatureDefine* kiv_feature_get(const char* featureId) {
    KIV_C_TRY
    if (featureId == nullptr) return nullptr;
    return kiv::FeatureDefineRegistry::instance().find(featureId);
    KIV_C_CATCH(nullptr)
}

kiv::FeatureDefine* kiv_feature_register(const char* featureId) {
    KIV_C_TRY
    if (featureId == nullptr || !kiv::FeatureDefineRegistry::isRunning()) return nullptr;
    return kiv::FeatureDefineRegistry::instance().obtain(featureId);
    KIV_C_CATCH(nullptr)
}

int kiv_feature_add_kpc(kiv::FeatureDefine* define, const char* name, const char* key) {
    KIV_C_TRY
    if (define == nullptr || name == nullptr || key == nullptr) return 0;
    return define->addKpcMethod(name, key) ? 1 : 0;
    KIV_C_CATCH(0)
}

int kiv_feature_match(const char* featureId, kiv::IComponent* component) {
    KIV_C_TRY
    if (featureId == nullptr || component == nullptr) return 0;
    const kiv::FeatureDefine* define = kiv::findFeatureDefine(featureId);
    if (define == nullptr) return 0;
    return define->match(&component->metaObject(), false, true) ? 1 : 0;
    KIV_C_CATCH(0)
}

void kiv_metaobject_add_feature(kiv::MetaObject* meta, const char* featureId) {
    KIV_C_TRY
    if (meta == nullptr || !meta->isValid() || featureId == nullptr || featureId[0] == '\0') {
        return;
    }
    if (kiv::findFeatureDefine(featureId) != nullptr) meta->addFeature(featureId);
    KIV_C_CATCH()
}

void kiv_metaobject_define_signal(kiv::MetaObject* meta, const char* featureId,
                                  const char* eventName, int option) {
    KIV_C_TRY
    if (meta == nullptr || !meta->isValid() || featureId == nullptr || eventName == nullptr) {
        return;
    }
    meta->addSignal(kiv::EventId(featureId, eventName), option != 0);
    KIV_C_CATCH()
}

void kiv_metaobject_define_signalslot(kiv::MetaObject* meta, const char* method,
                                      const char* featureId, const char* eventName) {
    KIV_C_TRY
    if (meta == nullptr || !meta->isValid() || method == nullptr || featureId == nullptr ||
        eventName == nullptr) {
        return;
    }
    meta->addSignalSlot(method, kiv::EventId(featureId, eventName));
    KIV_C_CATCH()
}

void kiv_metaobject_define_notifyslot(kiv::MetaObject* meta, const char* method,
                                      const char* featureId, const char* eventName) {
    KIV_C_TRY
    if (meta == nullptr || !meta->isValid() || method == nullptr || featureId == nullptr ||
        eventName == nullptr) {
        return;
    }
    meta->addNotifySlot(method, kiv::EventId(featureId, eventName));
    KIV_C_CATCH()
}

void kiv_metaobject_define_plug(kiv::MetaObject* meta, const char* plugName, const char* plugType) {
    KIV_C_TRY
    if (meta == nullptr || !meta->isValid() || plugName == nullptr || plugType == nullptr) return;
    meta->addPlugType(plugName, plugType, true);
    KIV_C_CATCH()
}

void kiv_metaobject_define_plugslot(kiv::MetaObject* meta, const char* slotName,
                                    const char* plugType, int option) {
    KIV_C_TRY
    if (meta == nullptr || !meta->isValid() || slotName == nullptr || plugType == nullptr ||
        slotName[0] == '\0' || plugType[0] == '\0') {
        return;
    }
    meta->addPlugslotType(slotName, plugType, (option & 0xFF) != 0, true);
    KIV_C_CATCH()
}

void kiv_metaobject_define_property(kiv::MetaObject* meta, const char* name, Record* define) {
    KIV_C_TRY
    if (meta == nullptr || !meta->isValid() || name == nullptr || define == nullptr) return;
    meta->addPropertyDefine(name, *define);
    KIV_C_CATCH()
}

int kiv_metaobject_register_kpc(kiv::MetaObject* meta, const char* name, const char* key,
                                kiv::KpcCallback callback) {
    KIV_C_TRY
    if (meta == nullptr || !meta->isValid() || name == nullptr || key == nullptr) return 0;
    return meta->registerKpcCallBack(name, key, callback) ? 1 : 0;
    KIV_C_CATCH(0)
}

uint64_t kiv_tools_voidp_to_uint64(const void* pointer) {
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(pointer));
}

#undef KIV_C_TRY
#undef KIV_C_CATCH

}  // extern "C"
