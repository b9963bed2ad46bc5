#ifndef KIV_C_H
#define KIV_C_H
/* The runtime's flat C interface for hosts and bundles built apart from it; compiles as C11
 * and as C++. Every function accepts null handles (then does nothing and gives its empty
 * answer) and lets no exception escape. Handles made by a _create or _clone function belong
 * to the caller and are freed by the matching _release function. */

#include <stdint.h>
#include <wchar.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
/* C++ sees the handles as the runtime's own classes. */
namespace kiv {
enum RESULT : int32_t;
class ByteArray;
class FeatureDefine;
class IBundle;
class IComponent;
class MetaObject;
namespace data {
class Record;
class Variant;
struct record_property;
}  // namespace data
}  // namespace kiv
typedef kiv::IBundle kiv_bundle;
typedef kiv::IComponent kiv_component;
typedef kiv::MetaObject kiv_metaobject;
typedef kiv::data::Record kiv_record;
typedef kiv::data::Variant kiv_variant;
typedef kiv::ByteArray kiv_bytearray;
typedef kiv::FeatureDefine kiv_feature;
typedef kiv::data::record_property record_property;
typedef kiv::RESULT kiv_result;
extern "C" {
#else
typedef struct kiv_bundle kiv_bundle;
typedef struct kiv_component kiv_component;
typedef struct kiv_metaobject kiv_metaobject;
typedef struct kiv_record kiv_record;
typedef struct kiv_variant kiv_variant;
typedef struct kiv_bytearray kiv_bytearray;
typedef struct kiv_feature kiv_feature;
typedef int32_t kiv_result;

/* One property as kiv_record_property_array fills it. */
typedef struct record_property {
    const char* name;
    void* value;
    int32_t type;
} record_property;
#endif

/* A narrow or wide string owned by the caller. */
typedef struct kiv_string kiv_string;
typedef struct kiv_wstring kiv_wstring;

/* Result codes: 3 is success. */
enum {
    KIV_RESULT_NONE = 0,
    KIV_RESULT_OK = 3,
    KIV_RESULT_NO_LISTENER = 10,
    KIV_RESULT_NO_PROPERTY = 17,
    KIV_RESULT_NO_SERVICE = 18,
    KIV_RESULT_NO_COMPONENT = 22,
    KIV_RESULT_EXCEPTION = 28,
    KIV_RESULT_SCRIPT_EXCEPTION = 39
};

/* Value kinds of kiv_value.type and record_property.type. */
enum {
    KIV_TYPE_CHAR = 0,
    KIV_TYPE_BYTE = 1,
    KIV_TYPE_UINT16 = 2,
    KIV_TYPE_INT16 = 3,
    KIV_TYPE_UINT32 = 4,
    KIV_TYPE_INT32 = 5,
    KIV_TYPE_UINT64 = 6,
    KIV_TYPE_INT64 = 7,
    KIV_TYPE_BOOL = 8,
    KIV_TYPE_DOUBLE = 9,
    KIV_TYPE_FLOAT = 10,
    KIV_TYPE_STR = 11,
    KIV_TYPE_WSTR = 12,
    KIV_TYPE_BYTEARRAY = 13,
    KIV_TYPE_RECORD = 14,
    KIV_TYPE_COMPONENT = 15,
    KIV_TYPE_ENUM = 17,
    KIV_TYPE_DATE = 20,
    KIV_TYPE_TIME = 21,
    KIV_TYPE_DATETIME = 22
};

/* A record property's value: the scalar in the 8 bytes, or a pointer (characters for 11 and
 * 12, kiv_bytearray* for 13, kiv_record* for 14); `type` is the value kind. */
typedef struct kiv_value {
    void* value;
    int32_t type;
} kiv_value;

/* One child as kiv_record_children_array fills it. */
typedef struct kiv_record_child {
    const char* keyword;
    kiv_record* child;
} kiv_record_child;

typedef kiv_component* (*kiv_component_create_function)(kiv_metaobject* meta,
                                                        kiv_component* parent);
typedef kiv_result (*kiv_service_function)(void** args);
typedef kiv_result (*kiv_kpc_callback)(kiv_component* component, void** args);
/* Called when the run-later queue becomes non-empty; arranges, without blocking, that
 * kiv_runlater_run is called on the components' thread. */
typedef void (*kiv_runlater_callback)(void);
/* Schedules a copy of the value for the component after `milliseconds`; true when scheduled. */
typedef bool (*kiv_timer_runlater_callback)(int milliseconds, kiv_component* component,
                                            const kiv_variant* value);
typedef void (*kiv_remove_timer_runlater_callback)(const void* component);

/* Every function below stays exported whatever symbol visibility the runtime builds with. */
#if defined(__GNUC__)
#pragma GCC visibility push(default)
#endif

/* Runtime. `createRoot` and `append` count by their low byte. */
void kiv_runtime_init(const char* programPath, const char* applicationName, char createRoot,
                      const char* logFileName, char append);
/* Stops the runtime; runs once by itself at unload when never called. */
void kiv_runtime_exit(void);
/* The wide program folder; empty before start. Owned by the runtime. */
const wchar_t* kiv_runtime_exepath_get(void);
/* Opens the runtime's log file unless one is open; a null path gives its default path. */
void kiv_debuglog_open(const char* path, int append);
/* Writes one printf-style line into the open log file. Pass outside texts as "%s" arguments,
 * never as the format. */
void kiv_debuglog_write(const char* format, ...) __attribute__((format(printf, 1, 2)));

/* Run-later queue. */
void kiv_runlater_set_callback(kiv_runlater_callback callback);
void kiv_timer_runlater_set_callback(kiv_timer_runlater_callback callback);
void kiv_persistent_timer_runlater_set_callback(kiv_timer_runlater_callback callback);
void kiv_persistent_timer_runlater_remove_callback(kiv_remove_timer_runlater_callback callback);
void kiv_runlater_run(void);
/* `value` must not be null. */
bool add_runlater(kiv_component* component, const kiv_variant* value);
/* 1 when queued; 0 also for a null value. */
int kiv_runlater_add(kiv_component* component, const kiv_variant* value);
/* False without an installed timer callback, for a delay of 0 or a null component. */
bool add_timer_runlater(int milliseconds, kiv_component* component, const kiv_variant* value);
bool add_persistent_timer_runlater(int period, kiv_component* component, const kiv_variant* value);
void remove_persistent_timer_runlater(const void* component);

/* Live components. */
/* A new handle; registers the component. */
int64_t component_oncreate(kiv_component* component);
/* A new handle without registration. */
int64_t make_componenthandle(void);
/* 1 while the component is registered and the manager runs. */
int component_exist(kiv_component* component);
void component_ondestory(kiv_component* component);

/* Class relations. A null parent is the empty id, a null child does nothing. */
void kiv_class_relation_register(const char* parent, const char* child);
/* 1 when `cls` counts as `base` (a null base is the empty id); 0 for a null class id. */
int kiv_class_relation_check(const char* base, const char* cls);

/* Bundles. */
kiv_bundle* kiv_bundle_get(const char* name);
void kiv_bundle_release(const char* name);
int kiv_bundle_description(kiv_bundle* bundle, kiv_record* record);
kiv_metaobject* kiv_bundle_register_component(kiv_bundle* bundle, const char* classId,
                                              const char* parentId,
                                              kiv_component_create_function create, int singleton);
kiv_component* kiv_bundle_create_component_by_name(kiv_bundle* bundle, const char* classId,
                                                   kiv_component* parent);
int kiv_bundle_register_service(kiv_bundle* bundle, const char* name, const char* key,
                                const char* ps, kiv_service_function function);
kiv_result kiv_bundle_call_service(kiv_bundle* bundle, const char* name, void** args);

/* Components. */
kiv_component* kiv_component_create(const char* classId, kiv_component* parent);
int kiv_component_release(kiv_component* component);
kiv_result kiv_component_write(kiv_component* component, kiv_record* record);
kiv_result kiv_component_read(kiv_component* component, kiv_record* record);
int kiv_component_rkpc(void);

/* Byte arrays. */
kiv_bytearray* kiv_bytearray_create(const unsigned char* data, int size);
void kiv_bytearray_release(kiv_bytearray* bytes);
int kiv_bytearray_length(kiv_bytearray* bytes);
void kiv_bytearray_clear(kiv_bytearray* bytes);
int kiv_bytearray_position(kiv_bytearray* bytes);
void kiv_bytearray_setPosition(kiv_bytearray* bytes, unsigned position);
const void* kiv_bytearray_get(kiv_bytearray* bytes);
void kiv_bytearray_set(kiv_bytearray* bytes, const unsigned char* data, int size);

/* Records. A missing record is answered with the nil record, never null. */
kiv_record* kiv_record_create(const char* keyword);
/* Frees a record made by kiv_record_create or a clone; the nil record and null are ignored. */
void kiv_record_release(kiv_record* record);
int kiv_record_isValid(kiv_record* record);
kiv_record* kiv_record_parent(kiv_record* record);
int kiv_record_from(kiv_record* record, kiv_record* ancestor);
const char* kiv_record_keyword(kiv_record* record);
void kiv_record_setKeyword(kiv_record* record, const char* keyword);
kiv_record* kiv_record_clone(kiv_record* record);
kiv_record* kiv_record_cloneWithoutChild(kiv_record* record);
int kiv_record_copyFrom(kiv_record* record, kiv_record* source);
kiv_record* kiv_record_at_keyword(kiv_record* record, const char* keyword);
kiv_record* kiv_record_at_index(kiv_record* record, int index);
kiv_record* kiv_record_at_keyword_index(kiv_record* record, const char* keyword, int n);
int kiv_record_indexOfKeyword(kiv_record* record, const char* keyword);
int kiv_record_indexOfKeywordAndIndex(kiv_record* record, const char* keyword, int start);
kiv_record* kiv_record_create_child(kiv_record* record, const char* keyword);
kiv_record* kiv_record_push_child(kiv_record* record, kiv_record* child);
int kiv_record_swap(kiv_record* record, kiv_record* other);
int kiv_record_swapWithoutChild(kiv_record* record, kiv_record* other);
void kiv_record_check(kiv_record* record, int deep);
int kiv_record_remove(kiv_record* record, int index);
int kiv_record_pop(kiv_record* record);
void kiv_record_clear(kiv_record* record);
void kiv_record_clearChildren(kiv_record* record);
int kiv_record_count(kiv_record* record);
int kiv_record_pos(kiv_record* record);
int kiv_record_getValueByName(kiv_record* record, const char* name, kiv_value* out);
void kiv_record_setValueByName(kiv_record* record, const char* name, const kiv_value* value,
                               int create);
int kiv_record_children_array(kiv_record* record, kiv_record_child* out, int capacity);
int kiv_record_property_array(kiv_record* record, record_property* out, int capacity);
int kiv_record_removeProperty(kiv_record* record, const char* name);
void kiv_record_clearProperty(kiv_record* record);
int kiv_record_propertyCount(kiv_record* record);
int kiv_record_read(kiv_record* record, kiv_bytearray* bytes);
int kiv_record_write(kiv_record* record, kiv_bytearray* bytes);

/* Strings. */
kiv_string* kiv_string_create(const char* text);
void kiv_string_set(kiv_string* string, const char* text);
const char* kiv_string_get(kiv_string* string);
void kiv_string_release(kiv_string* string);
kiv_wstring* kiv_wstring_create(const wchar_t* text);
void kiv_wstring_set(kiv_wstring* string, const wchar_t* text);
const wchar_t* kiv_wstring_get(kiv_wstring* string);
void kiv_wstring_release(kiv_wstring* string);

/* Features and class descriptions. */
kiv_feature* kiv_feature_get(const char* featureId);
kiv_feature* kiv_feature_register(const char* featureId);
int kiv_feature_add_kpc(kiv_feature* define, const char* name, const char* key);
int kiv_feature_match(const char* featureId, kiv_component* component);
void kiv_metaobject_add_feature(kiv_metaobject* meta, const char* featureId);
void kiv_metaobject_define_signal(kiv_metaobject* meta, const char* featureId,
                                  const char* eventName, int option);
void kiv_metaobject_define_signalslot(kiv_metaobject* meta, const char* method,
                                      const char* featureId, const char* eventName);
void kiv_metaobject_define_notifyslot(kiv_metaobject* meta, const char* method,
                                      const char* featureId, const char* eventName);
void kiv_metaobject_define_plug(kiv_metaobject* meta, const char* plugName, const char* plugType);
void kiv_metaobject_define_plugslot(kiv_metaobject* meta, const char* slotName,
                                    const char* plugType, int option);
void kiv_metaobject_define_property(kiv_metaobject* meta, const char* name, kiv_record* define);
int kiv_metaobject_register_kpc(kiv_metaobject* meta, const char* name, const char* key,
                                kiv_kpc_callback callback);

/* The pointer's value as a number. */
uint64_t kiv_tools_voidp_to_uint64(const void* pointer);

#if defined(__GNUC__)
#pragma GCC visibility pop
#endif

#ifdef __cplusplus
}
#endif

#endif
