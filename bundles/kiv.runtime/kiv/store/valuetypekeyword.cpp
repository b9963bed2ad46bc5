#include "kiv/store/valuetypekeyword.h"

#include <utility>

#include "kiv/base/names.h"

namespace kiv {

namespace {

// A keyword of the runtime's field value type list; one it does not hold does not compile.
constexpr std::string_view listed(std::string_view keyword) {
    for (std::string_view known : names::kFieldValueTypes) {
        if (known == keyword) return known;
    }
    throw "not a field value type";
}

constexpr std::pair<std::string_view, type::DATA_TYPE> kTypeKeywords[] = {
    {listed("wstring"), type::TYPE_WSTR},
    {listed("string"), type::TYPE_STR},
    {listed("int32"), type::TYPE_INT32},
    {listed("uint32"), type::TYPE_UINT32},
    {listed("uint64"), type::TYPE_UINT64},
    {"handle64", type::TYPE_UINT64},
    {listed("int64"), type::TYPE_INT64},
    {listed("int16"), type::TYPE_INT16},
    {listed("uint16"), type::TYPE_UINT16},
    {listed("int8"), type::TYPE_CHAR},
    {listed("char"), type::TYPE_CHAR},
    {listed("uint8"), type::TYPE_BYTE},
    {listed("byte"), type::TYPE_BYTE},
    {listed("double"), type::TYPE_DOUBLE},
    {listed("float"), type::TYPE_FLOAT},
    {listed("bool"), type::TYPE_BOOL},
    {listed("date"), type::TYPE_DATE},
    {listed("time"), type::TYPE_TIME},
    {listed("datetime"), type::TYPE_DATETIME},
    {listed("record"), type::TYPE_RECORD},
    {"table", type::TYPE_TABLE},
    {"bytearray", type::TYPE_BYTEARRAY},
};

}  // namespace

bool valueTypeKeyword(std::string_view keyword, type::DATA_TYPE& out) {
    for (const auto& entry : kTypeKeywords) {
        if (entry.first == keyword) {
            out = entry.second;
            return true;
        }
    }
    return false;
}

}  // namespace kiv
