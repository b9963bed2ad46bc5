#pragma once
// The runtime's flat C interface for hosts and bundles built apart from it. Every function
// accepts null handles (then does nothing and gives its empty answer) and lets no exception
// escape. Handles made by a _create or _clone function belong to the caller and are freed by
// the matching _release function.

#include <cstdint>
#include <string>

#include "kiv/base/result.h"
#include "kiv/bundle/classrelation.h"
#include "kiv/component/ibundle.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"
#include "kiv/host/debuglog.h"
#include "kiv/host/runlater.h"
#include "kiv/host/runtime.h"

namespace kiv {
class ByteArray;
class FeatureDefine;
}  // namespace kiv

extern "C" {

// A record property's value: the scalar in the 8 bytes, or a pointer (characters for 11 and
// 12, kiv::ByteArray* for 13, kiv::data::Record* for 14); `type` is the DATA_TYPE code.
struct kiv_value {
    void* value;
    int32_t type;
};

// One child as kiv_record_children_array fills it.
struct kiv_record_child {
    const char* keyword;
    kiv::data::Record* child;
};

// Bundles.
kiv::IBundle* kiv_bundle_get(const char* name);
void kiv_bundle_release(const char* name);
int kiv_bundle_description(kiv::IBundle* bundle, kiv::data::Record* record);
kiv::MetaObject* kiv_bundle_register_component(kiv::IBundle* bundle, const char* classId,
                                               const char* parentId,
                                               kiv::ComponentCreateFunction create, int singleton);
kiv::IComponent* kiv_bundle_create_component_by_name(kiv::IBundle* bundle, const char* classId,
                                                     kiv::IComponent* parent);
int kiv_bundle_register_service(kiv::IBundle* bundle, const char* name, const char* key,
                                const char* ps, kiv::BundleServiceFunction function);
kiv::RESULT kiv_bundle_call_service(kiv::IBundle* bundle, const char* name, void** args);

// Components.
kiv::IComponent* kiv_component_create(const char* classId, kiv::IComponent* parent);
int kiv_component_release(kiv::IComponent* component);
kiv::RESULT kiv_component_write(kiv::IComponent* component, kiv::data::Record* record);
kiv::RESULT kiv_component_read(kiv::IComponent* component, kiv::data::Record* record);
int kiv_component_rkpc();

// Byte arrays.
kiv::ByteArray* kiv_bytearray_create(const unsigned char* data, int size);
void kiv_bytearray_release(kiv::ByteArray* bytes);
int kiv_bytearray_length(kiv::ByteArray* bytes);
void kiv_bytearray_clear(kiv::ByteArray* bytes);
int kiv_bytearray_position(kiv::ByteArray* bytes);
void kiv_bytearray_setPosition(kiv::ByteArray* bytes, unsigned position);
const void* kiv_bytearray_get(kiv::ByteArray* bytes);
void kiv_bytearray_set(kiv::ByteArray* bytes, const unsigned char* data, int size);

// Records. A missing record is answered with the nil record, never null.
kiv::data::Record* kiv_record_create(const char* keyword);
int kiv_record_isValid(kiv::data::Record* record);
kiv::data::Record* kiv_record_parent(kiv::data::Record* record);
int kiv_record_from(kiv::data::Record* record, kiv::data::Record* ancestor);
const char* kiv_record_keyword(kiv::data::Record* record);
void kiv_record_setKeyword(kiv::data::Record* record, const char* keyword);
kiv::data::Record* kiv_record_clone(kiv::data::Record* record);
kiv::data::Record* kiv_record_cloneWithoutChild(kiv::data::Record* record);
int kiv_record_copyFrom(kiv::data::Record* record, kiv::data::Record* source);
kiv::data::Record* kiv_record_at_keyword(kiv::data::Record* record, const char* keyword);
kiv::data::Record* kiv_record_at_index(kiv::data::Record* record, int index);
kiv::data::Record* kiv_record_at_keyword_index(kiv::data::Record* record, const char* keyword,
                                               int n);
int kiv_record_indexOfKeyword(kiv::data::Record* record, const char* keyword);
int kiv_record_indexOfKeywordAndIndex(kiv::data::Record* record, const char* keyword, int start);
kiv::data::Record* kiv_record_create_child(kiv::data::Record* record, const char* keyword);
kiv::data::Record* kiv_record_push_child(kiv::data::Record* record, kiv::data::Record* child);
int kiv_record_swap(kiv::data::Record* record, kiv::data::Record* other);
int kiv_record_swapWithoutChild(kiv::data::Record* record, kiv::data::Record* other);
void kiv_record_check(kiv::data::Record* record, int deep);
int kiv_record_remove(kiv::data::Record* record, int index);
int kiv_record_pop(kiv::data::Record* record);
void kiv_record_clear(kiv::data::Record* record);
void kiv_record_clearChildren(kiv::data::Record* record);
int kiv_record_count(kiv::data::Record* record);
int kiv_record_pos(kiv::data::Record* record);
int kiv_record_getValueByName(kiv::data::Record* record, const char* name, kiv_value* out);
void kiv_record_setValueByName(kiv::data::Record* record, const char* name, const kiv_value* value,
                               int create);
int kiv_record_children_array(kiv::data::Record* record, kiv_record_child* out, int capacity);
int kiv_record_property_array(kiv::data::Record* record, kiv::data::record_property* out,
                              int capacity);
int kiv_record_removeProperty(kiv::data::Record* record, const char* name);
void kiv_record_clearProperty(kiv::data::Record* record);
int kiv_record_propertyCount(kiv::data::Record* record);
int kiv_record_read(kiv::data::Record* record, kiv::ByteArray* bytes);
int kiv_record_write(kiv::data::Record* record, kiv::ByteArray* bytes);

// Strings.
std::string* kiv_string_create(const char* text);
void kiv_string_set(std::string* string, const char* text);
const char* kiv_string_get(std::string* string);
void kiv_string_release(std::string* string);
std::wstring* kiv_wstring_create(const wchar_t* text);
void kiv_wstring_set(std::wstring* string, const wchar_t* text);
const wchar_t* kiv_wstring_get(std::wstring* string);
void kiv_wstring_release(std::wstring* string);

// Features and class descriptions.
kiv::FeatureDefine* kiv_feature_get(const char* featureId);
kiv::FeatureDefine* kiv_feature_register(const char* featureId);
int kiv_feature_add_kpc(kiv::FeatureDefine* define, const char* name, const char* key);
int kiv_feature_match(const char* featureId, kiv::IComponent* component);
void kiv_metaobject_add_feature(kiv::MetaObject* meta, const char* featureId);
void kiv_metaobject_define_signal(kiv::MetaObject* meta, const char* featureId,
                                  const char* eventName, int option);
void kiv_metaobject_define_signalslot(kiv::MetaObject* meta, const char* method,
                                      const char* featureId, const char* eventName);
void kiv_metaobject_define_notifyslot(kiv::MetaObject* meta, const char* method,
                                      const char* featureId, const char* eventName);
void kiv_metaobject_define_plug(kiv::MetaObject* meta, const char* plugName, const char* plugType);
void kiv_metaobject_define_plugslot(kiv::MetaObject* meta, const char* slotName,
                                    const char* plugType, int option);
void kiv_metaobject_define_property(kiv::MetaObject* meta, const char* name,
                                    kiv::data::Record* define);
int kiv_metaobject_register_kpc(kiv::MetaObject* meta, const char* name, const char* key,
                                kiv::KpcCallback callback);

// The pointer's value as a number.
uint64_t kiv_tools_voidp_to_uint64(const void* pointer);
}
