#pragma once
// The value kinds of the runtime: their codes appear in every stored and transmitted form and
// never change.

#include <cstdint>

namespace kiv::type {

enum DATA_TYPE : int32_t {
    TYPE_UNKNOW = -1,
    TYPE_CHAR = 0,
    TYPE_BYTE = 1,
    TYPE_UINT16 = 2,
    TYPE_INT16 = 3,
    TYPE_UINT32 = 4,
    TYPE_INT32 = 5,
    TYPE_UINT64 = 6,
    TYPE_INT64 = 7,
    TYPE_BOOL = 8,
    TYPE_DOUBLE = 9,
    TYPE_FLOAT = 10,
    TYPE_STR = 11,
    TYPE_WSTR = 12,
    TYPE_BYTEARRAY = 13,
    TYPE_RECORD = 14,
    TYPE_COMPONENT = 15,
    TYPE_OBJECT = 16,
    TYPE_ENUM = 17,
    TYPE_TABLE = 18,
    TYPE_TREE = 19,
    TYPE_DATE = 20,
    TYPE_TIME = 21,
    TYPE_DATETIME = 22,
    TYPE_RECORDREF = 24,
    TYPE_ARRAY = 25,
};

}  // namespace kiv::type
