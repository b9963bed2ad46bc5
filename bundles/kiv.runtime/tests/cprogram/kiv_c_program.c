/* A host written in C against kiv_c.h alone: starts the runtime, builds a record with a
 * property of every kind, takes it through the binary form and back, and stops the runtime.
 * Exits non-zero on the first mismatch. */

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#include "kiv_c.h"

static int failures = 0;

#define CHECK(condition)                                                  \
    do {                                                                  \
        if (!(condition)) {                                               \
            fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #condition); \
            ++failures;                                                   \
        }                                                                 \
    } while (0)

/* One scalar property: its kind and the little-endian bytes of its value. The binary form
 * keeps an enumeration's kind alone. */
typedef struct scalar_case {
    const char* name;
    int32_t type;
    unsigned width;
    uint64_t bits;
    bool kindOnlyInBinary;
} scalar_case;

static const scalar_case scalars[] = {
    {"char", KIV_TYPE_CHAR, 1, 0x41},
    {"byte", KIV_TYPE_BYTE, 1, 0xFE},
    {"uint16", KIV_TYPE_UINT16, 2, 0xBEEF},
    {"int16", KIV_TYPE_INT16, 2, 0x8001},
    {"uint32", KIV_TYPE_UINT32, 4, 0xDEADBEEFu},
    {"int32", KIV_TYPE_INT32, 4, 0xFFFFFFF9u},
    {"uint64", KIV_TYPE_UINT64, 8, 0x0123456789ABCDEFull},
    {"int64", KIV_TYPE_INT64, 8, 0xFFFFFFFFFFFFFFFEull},
    {"bool", KIV_TYPE_BOOL, 1, 1},
    {"double", KIV_TYPE_DOUBLE, 8, 0x400921FB54442D18ull}, /* pi */
    {"float", KIV_TYPE_FLOAT, 4, 0x3FC00000u},             /* 1.5f */
    {"enum", KIV_TYPE_ENUM, 4, 7, true},
    {"date", KIV_TYPE_DATE, 4, 739000},
    {"time", KIV_TYPE_TIME, 4, 45296000},
    {"datetime", KIV_TYPE_DATETIME, 8, 0x40E6A3A000000000ull},
};
static const int scalarCount = (int)(sizeof scalars / sizeof scalars[0]);

static kiv_value scalarValue(const scalar_case* c) {
    kiv_value value;
    memset(&value, 0, sizeof value);
    memcpy(&value.value, &c->bits, c->width);
    value.type = c->type;
    return value;
}

static void setProperties(kiv_record* record, kiv_bytearray* blob, kiv_record* nested) {
    int i;
    kiv_value value;
    for (i = 0; i < scalarCount; ++i) {
        value = scalarValue(&scalars[i]);
        kiv_record_setValueByName(record, scalars[i].name, &value, 1);
    }
    value.value = (void*)"通道 A";
    value.type = KIV_TYPE_STR;
    kiv_record_setValueByName(record, "text", &value, 1);
    value.value = (void*)L"宽文本";
    value.type = KIV_TYPE_WSTR;
    kiv_record_setValueByName(record, "wide", &value, 1);
    value.value = blob;
    value.type = KIV_TYPE_BYTEARRAY;
    kiv_record_setValueByName(record, "blob", &value, 1);
    value.value = nested;
    value.type = KIV_TYPE_RECORD;
    kiv_record_setValueByName(record, "nested", &value, 1);
    /* Without the create flag a missing property stays missing. */
    kiv_record_setValueByName(record, "absent", &value, 0);
}

static void checkProperties(kiv_record* record, bool fromBinary) {
    int i;
    kiv_value value;
    kiv_value nestedValue;
    int32_t depth = 0;
    const unsigned char* bytes;
    for (i = 0; i < scalarCount; ++i) {
        uint64_t bits = 0;
        CHECK(kiv_record_getValueByName(record, scalars[i].name, &value) == 1);
        CHECK(value.type == scalars[i].type);
        if (fromBinary && scalars[i].kindOnlyInBinary) continue;
        memcpy(&bits, &value.value, scalars[i].width);
        if (bits != scalars[i].bits) fprintf(stderr, "property %s\n", scalars[i].name);
        CHECK(bits == scalars[i].bits);
    }
    CHECK(kiv_record_getValueByName(record, "text", &value) == 1);
    CHECK(value.type == KIV_TYPE_STR && strcmp((const char*)value.value, "通道 A") == 0);
    CHECK(kiv_record_getValueByName(record, "wide", &value) == 1);
    CHECK(value.type == KIV_TYPE_WSTR && wcscmp((const wchar_t*)value.value, L"宽文本") == 0);
    CHECK(kiv_record_getValueByName(record, "blob", &value) == 1);
    CHECK(value.type == KIV_TYPE_BYTEARRAY);
    CHECK(kiv_bytearray_length((kiv_bytearray*)value.value) == 3);
    bytes = (const unsigned char*)kiv_bytearray_get((kiv_bytearray*)value.value);
    CHECK(bytes != NULL && bytes[0] == 1 && bytes[1] == 0 && bytes[2] == 0xFF);
    CHECK(kiv_record_getValueByName(record, "nested", &value) == 1);
    CHECK(value.type == KIV_TYPE_RECORD);
    CHECK(kiv_record_getValueByName((kiv_record*)value.value, "depth", &nestedValue) == 1);
    CHECK(nestedValue.type == KIV_TYPE_INT32);
    memcpy(&depth, &nestedValue.value, sizeof depth);
    CHECK(depth == 2);
    CHECK(kiv_record_getValueByName(record, "absent", &value) == 0);
    CHECK(kiv_record_propertyCount(record) == scalarCount + 4);
}

static void checkRecords(void) {
    static const unsigned char raw[] = {1, 0, 0xFF};
    kiv_record* record = kiv_record_create("root");
    kiv_record* nested = kiv_record_create("inner");
    kiv_bytearray* blob = kiv_bytearray_create(raw, 3);
    kiv_bytearray* stream = kiv_bytearray_create(NULL, 0);
    kiv_record* copy = kiv_record_create("");
    kiv_record_child children[4];
    kiv_value depth;
    record_property properties[64];

    static const scalar_case two = {"depth", KIV_TYPE_INT32, 4, 2, false};
    depth = scalarValue(&two);
    kiv_record_setValueByName(nested, "depth", &depth, 1);
    setProperties(record, blob, nested);
    kiv_record_create_child(record, "first");
    kiv_record_create_child(record, "second");
    checkProperties(record, false);

    CHECK(kiv_record_write(record, stream) == 1);
    CHECK(kiv_bytearray_length(stream) > 0);
    kiv_bytearray_setPosition(stream, 0);
    CHECK(kiv_record_read(copy, stream) == 1);
    CHECK(kiv_bytearray_position(stream) == kiv_bytearray_length(stream));
    CHECK(strcmp(kiv_record_keyword(copy), "root") == 0);
    checkProperties(copy, true);
    CHECK(kiv_record_children_array(copy, children, 4) == 2);
    CHECK(strcmp(children[1].keyword, "second") == 0);
    CHECK(kiv_record_parent(children[1].child) == copy);
    CHECK(kiv_record_property_array(copy, properties, 64) == scalarCount + 4);
    CHECK(properties[0].name != NULL);

    /* A stream cut short is refused. */
    {
        int length = kiv_bytearray_length(stream);
        unsigned char* cut = (unsigned char*)malloc((size_t)length);
        kiv_record* partial = kiv_record_create("");
        memcpy(cut, kiv_bytearray_get(stream), (size_t)length);
        kiv_bytearray_set(stream, cut, length - 1);
        CHECK(kiv_record_read(partial, stream) == 0);
        kiv_record_release(partial);
        free(cut);
    }

    CHECK(kiv_record_isValid(kiv_record_at_index(record, -1)) == 0);
    kiv_record_release(copy);
    kiv_record_release(nested);
    kiv_record_release(record);
    kiv_bytearray_release(stream);
    kiv_bytearray_release(blob);
}

static void checkStrings(void) {
    kiv_string* text = kiv_string_create(NULL);
    kiv_wstring* wide = kiv_wstring_create(L"宽");
    CHECK(strcmp(kiv_string_get(text), "") == 0);
    kiv_string_set(text, "abc");
    CHECK(strcmp(kiv_string_get(text), "abc") == 0);
    CHECK(wcscmp(kiv_wstring_get(wide), L"宽") == 0);
    kiv_string_release(text);
    kiv_wstring_release(wide);
}

int main(int argc, char** argv) {
    (void)argc;
    kiv_runtime_init(argv[0], "kiv_c_program", 1, "kiv_c_program.log", 0);
    CHECK(wcslen(kiv_runtime_exepath_get()) > 0);
    CHECK(kiv_component_write(NULL, NULL) == KIV_RESULT_NO_COMPONENT);
    CHECK(kiv_component_rkpc() == 9);
    checkRecords();
    checkStrings();
    kiv_runtime_exit();
    if (failures == 0) printf("all checks passed\n");
    return failures == 0 ? 0 : 1;
}
