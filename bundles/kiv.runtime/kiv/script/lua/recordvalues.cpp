#include <cfloat>
#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/base/codepage.h"
#include "kiv/base/datetime.h"
#include "kiv/component/componentlog.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/script/lua/componentvalue.h"
#include "kiv/script/lua/dateboxes.h"
#include "kiv/script/lua/luaboxes.h"
#include "kiv/script/lua/recordmethods.h"

namespace kiv::lua {

namespace {

constexpr double kTwo63 = 9223372036854775808.0;

data::Record& valueRecordOf(RecordBox* box) {
    return box->ref.isEmpty() ? data::Record::nil() : box->ref.record();
}

data::Record& bound(lua_State* L) {
    return valueRecordOf(static_cast<RecordBox*>(boundOnly(L, kRecordType)));
}

// Numbers travel through a double; these casts never see NaN or a value out of range.
int64_t truncated64(double d) {
    if (std::isnan(d)) return 0;
    if (d >= kTwo63) return INT64_MAX;
    if (d < -kTwo63) return INT64_MIN;
    return static_cast<int64_t>(d);
}

int32_t truncated32(double d) {
    if (std::isnan(d)) return 0;
    if (d >= 2147483647.0) return INT32_MAX;
    if (d <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(d);
}

uint64_t unsigned64(double d) {
    if (std::isnan(d)) return 0;
    if (d >= 2.0 * kTwo63) return UINT64_MAX;
    if (d >= kTwo63) return static_cast<uint64_t>(static_cast<int64_t>(d - kTwo63)) | (1ULL << 63);
    return static_cast<uint64_t>(truncated64(d));
}

float single(double d) {
    if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return d > 0 ? HUGE_VALF : -HUGE_VALF;
    return static_cast<float>(d);
}

// The name (second to last) and the value (last) of a setter, on a valid record.
struct SetterArguments {
    data::Record* record;
    std::string name;
    int value;
};

SetterArguments setterArguments(lua_State* L) {
    data::Record& record = bound(L);
    if (!record.isValid()) luaL_error(L, "无效record");
    const int value = lua_gettop(L) > 1 ? lua_gettop(L) : 2;
    luaL_checktype(L, value - 1, LUA_TSTRING);
    size_t length = 0;
    const char* name = lua_tolstring(L, value - 1, &length);
    return {&record, std::string(name, length), value};
}

int answerHandle(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    return 1;
}

double numberValue(lua_State* L, int index) {
    luaL_checktype(L, index, LUA_TNUMBER);
    return lua_tonumber(L, index);
}

template <class T, T (*Convert)(double)>
int numberSetter(lua_State* L) {
    SetterArguments a = setterArguments(L);
    a.record->setValueByName(a.name, Convert(numberValue(L, a.value)), true);
    return answerHandle(L);
}

char int8(double d) {
    return static_cast<char>(static_cast<uint8_t>(truncated32(d)));
}
unsigned char uint8(double d) {
    return static_cast<unsigned char>(truncated32(d));
}
short int16(double d) {
    return static_cast<short>(static_cast<uint16_t>(truncated32(d)));
}
unsigned short uint16(double d) {
    return static_cast<unsigned short>(truncated32(d));
}
int int32(double d) {
    return truncated32(d);
}
unsigned int uint32(double d) {
    return static_cast<unsigned int>(static_cast<uint64_t>(truncated64(d)));
}
long long int64(double d) {
    return truncated64(d);
}
unsigned long long uint64(double d) {
    return unsigned64(d);
}
double asDouble(double d) {
    return d;
}

int setString(lua_State* L) {
    SetterArguments a = setterArguments(L);
    luaL_checktype(L, a.value, LUA_TSTRING);
    size_t length = 0;
    const char* text = lua_tolstring(L, a.value, &length);
    a.record->setValueByName(a.name, std::string(text, length), true);
    return answerHandle(L);
}

int setWString(lua_State* L) {
    SetterArguments a = setterArguments(L);
    luaL_checktype(L, a.value, LUA_TSTRING);
    size_t length = 0;
    const char* text = lua_tolstring(L, a.value, &length);
    std::wstring wide;
    ansiToUnicode(std::string_view(text, length), wide);
    a.record->setValueByName(a.name, wide, true);
    return answerHandle(L);
}

int setBool(lua_State* L) {
    SetterArguments a = setterArguments(L);
    luaL_checktype(L, a.value, LUA_TBOOLEAN);
    a.record->setValueByName(a.name, lua_toboolean(L, a.value) != 0, true);
    return answerHandle(L);
}

int setDate(lua_State* L) {
    SetterArguments a = setterArguments(L);
    if (lua_isinteger(L, a.value)) {
        Date date(static_cast<int32_t>(static_cast<uint32_t>(lua_tointeger(L, a.value))));
        a.record->setValueByName(a.name, date, true);
    } else if (const Date* date = checkDate(L, a.value)) {
        a.record->setValueByName(a.name, Date(*date), true);
    }
    return answerHandle(L);
}

int setTime(lua_State* L) {
    SetterArguments a = setterArguments(L);
    if (lua_isinteger(L, a.value)) {
        Time time(static_cast<int32_t>(static_cast<uint32_t>(lua_tointeger(L, a.value))));
        a.record->setValueByName(a.name, time, true);
    } else if (const Time* time = checkTime(L, a.value)) {
        a.record->setValueByName(a.name, Time(*time), true);
    }
    return answerHandle(L);
}

int setDateTime(lua_State* L) {
    SetterArguments a = setterArguments(L);
    if (lua_isinteger(L, a.value)) {
        a.record->setValueByName(a.name, DateTime(lua_tointeger(L, a.value)), true);
    } else if (const DateTime* stamp = checkDateTime(L, a.value)) {
        a.record->setValueByName(a.name, DateTime(*stamp), true);
    }
    return answerHandle(L);
}

int setRecord(lua_State* L) {
    SetterArguments a = setterArguments(L);
    auto* box = static_cast<RecordBox*>(luaL_checkudata(L, a.value, kRecordType));
    const data::Record& value = valueRecordOf(box);
    if (&value == a.record) {
        std::unique_ptr<data::Record> copy(&value.clone());  // a record may hold a copy of itself
        a.record->setValueByName(a.name, *copy, true);
    } else {
        a.record->setValueByName(a.name, value, true);
    }
    return answerHandle(L);
}

// The record of a plain method and the index of its first own argument.
data::Record& plain(lua_State* L, int& first) {
    return valueRecordOf(static_cast<RecordBox*>(boundOrPlain(L, kRecordType, first)));
}

// A name of a plain method: a string, or a number in its text form.
bool plainName(lua_State* L, int index, std::string& name) {
    int kind = lua_type(L, index);
    if (kind != LUA_TSTRING && kind != LUA_TNUMBER) return false;
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    name.assign(text, length);
    return true;
}

int setByteArray(lua_State* L) {
    int first = 0;
    data::Record& record = plain(L, first);
    if (!record.isValid()) luaL_error(L, "无效record");
    std::string name;
    const ByteArray* bytes = toByteArray(L, first + 1);
    if (plainName(L, first, name) && bytes && bytes->isValid()) {
        ByteArray copy(*bytes);  // the source may be this very property
        record.setValueByName(name, copy, true);
    }
    lua_pushvalue(L, first == 1 ? lua_upvalueindex(1) : 1);
    return 1;
}

// Getters: the name first, the default second.

const data::Variant* property(lua_State* L, const data::Record& record, int index) {
    luaL_checktype(L, index, LUA_TSTRING);
    const data::Variant& value = record.getValueByName(lua_tostring(L, index));
    return value.type() == type::TYPE_UNKNOW ? nullptr : &value;
}

void pushIntegerDefault(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TNUMBER) {
        lua_pushnil(L);
    } else if (lua_isinteger(L, index)) {
        lua_pushinteger(L, lua_tointeger(L, index));
    } else {
        lua_Number n = lua_tonumber(L, index);
        lua_Integer v = 0;
        if (std::floor(n) != n || !lua_numbertointeger(n, &v)) v = 0;
        lua_pushinteger(L, v);
    }
}

template <class T>
int integerGetter(lua_State* L, bool requireValid) {
    data::Record& record = bound(L);
    if (requireValid && !record.isValid()) luaL_error(L, "无效record");
    const data::Variant* value = property(L, record, 1);
    T out{};
    if (value && value->get(out)) {
        lua_pushinteger(L, static_cast<lua_Integer>(out));
    } else {
        pushIntegerDefault(L, 2);
    }
    return 1;
}

template <class T>
int getInteger(lua_State* L) {
    return integerGetter<T>(L, false);
}

int getUInt64(lua_State* L) {
    return integerGetter<unsigned long long>(L, true);
}

template <class T>
int getReal(lua_State* L) {
    const data::Variant* value = property(L, bound(L), 1);
    T out{};
    if (value && value->get(out)) {
        lua_pushnumber(L, static_cast<double>(out));
    } else if (lua_type(L, 2) == LUA_TNUMBER) {
        lua_pushnumber(L, lua_tonumber(L, 2));
    } else {
        lua_pushnil(L);
    }
    return 1;
}

int getBool(lua_State* L) {
    const data::Variant* value = property(L, bound(L), 1);
    bool out = false;
    if (value && value->get(out)) {
        lua_pushboolean(L, out);
    } else if (lua_type(L, 2) == LUA_TBOOLEAN) {
        lua_pushboolean(L, lua_toboolean(L, 2));
    } else {
        lua_pushnil(L);
    }
    return 1;
}

void valuePushText(lua_State* L, const std::string& text) {
    lua_pushlstring(L, text.data(), text.size());
}

int getString(lua_State* L) {
    const data::Variant* value = property(L, bound(L), 1);
    if (!value) {
        if (lua_type(L, 2) == LUA_TSTRING) {
            lua_pushvalue(L, 2);
        } else {
            lua_pushnil(L);
        }
        return 1;
    }
    std::string text;
    if (value->type() == type::TYPE_STR) {
        text = value->toString();
    } else if (value->type() == type::TYPE_WSTR) {
        unicodeToAnsi(value->toWString(), text);
    } else {
        value->convertToString(text);
    }
    valuePushText(L, text);
    return 1;
}

int getDate(lua_State* L) {
    const data::Variant* value = property(L, bound(L), 1);
    Date out;
    if (value && value->get(out)) {
        pushDate(L, out);
    } else {
        lua_pushnil(L);
    }
    return 1;
}

int lastIndex(lua_State* L) {
    return lua_gettop(L) > 0 ? lua_gettop(L) : 1;
}

int getTime(lua_State* L) {
    const data::Variant* value = property(L, bound(L), lastIndex(L));
    Time out;
    if (value && value->get(out)) {
        pushTime(L, out);
    } else {
        lua_pushnil(L);
    }
    return 1;
}

int getDateTime(lua_State* L) {
    const data::Variant* value = property(L, bound(L), lastIndex(L));
    DateTime out;
    if (value && value->get(out)) {
        pushDateTime(L, out);
    } else {
        lua_pushnil(L);
    }
    return 1;
}

int getRecord(lua_State* L) {
    const data::Variant* value = property(L, bound(L), lastIndex(L));
    data::Record* held = value && value->type() == type::TYPE_RECORD ? value->toRecord() : nullptr;
    if (held) {
        pushRecord(L, *held, false);
    } else {
        lua_pushnil(L);
    }
    return 1;
}

int getByteArray(lua_State* L) {
    int first = 0;
    data::Record& record = plain(L, first);
    std::string name;
    const data::Variant* value = nullptr;
    if (plainName(L, first, name)) value = &record.getValueByName(name);
    const ByteArray* bytes =
        value && value->type() == type::TYPE_BYTEARRAY ? value->toByteArray() : nullptr;
    if (!bytes) {
        lua_pushnil(L);
        return 1;
    }
    auto* copy = new ByteArray(*bytes);
    copy->setPosition(0);
    pushByteArray(L, copy, true);
    return 1;
}

enum class ValueUse { Values, GetValue, GetValueBy };

// Pushes one property value for `values`, `getValue` or `getValueBy`.
void pushValue(lua_State* L, data::Record& record, const std::string& name,
               const data::Variant& value, ValueUse use) {
    switch (value.type()) {
        case type::TYPE_BOOL:
            lua_pushboolean(L, value.toBool());
            return;
        case type::TYPE_DOUBLE:
        case type::TYPE_FLOAT:
            lua_pushnumber(L, value.toDouble());
            return;
        case type::TYPE_STR:
            valuePushText(L, value.toString());
            return;
        case type::TYPE_WSTR: {
            std::string text;
            if (!unicodeToAnsi(value.toWString(), text)) text.clear();
            valuePushText(L, text);
            return;
        }
        case type::TYPE_BYTEARRAY:
            if (use == ValueUse::Values) {
                const ByteArray* bytes = value.toByteArray();
                pushByteArray(L, new ByteArray(bytes && bytes->isValid() ? *bytes : ByteArray()),
                              true);
            } else {
                pushByteArrayOfProperty(L, record, name);
            }
            return;
        case type::TYPE_RECORD: {
            data::Record* held = value.toRecord();
            pushRecord(L, held ? *held : data::Record::nil(), false);
            return;
        }
        case type::TYPE_COMPONENT:
            if (use == ValueUse::GetValue) break;
            try {
                pushComponent(L, value.toComponent());
            } catch (const std::exception&) {
                KIV_COMPONENT_LOG(L"Lua", 1, "record读取component属性异常");
                lua_pushnil(L);
            }
            return;
        case type::TYPE_DATE:
            pushDate(L, value.toDate());
            return;
        case type::TYPE_TIME:
            pushTime(L, value.toTime());
            return;
        case type::TYPE_DATETIME:
            pushDateTime(L, value.toDateTime());
            return;
        case type::TYPE_CHAR:
        case type::TYPE_BYTE:
        case type::TYPE_UINT16:
        case type::TYPE_INT16:
        case type::TYPE_UINT32:
        case type::TYPE_INT32:
        case type::TYPE_UINT64:
        case type::TYPE_INT64:
            lua_pushinteger(L, value.toInt64());
            return;
        default:
            if (use == ValueUse::Values) {
                lua_pushinteger(L, value.toInt64());
                return;
            }
            break;
    }
    lua_pushnil(L);
}

int values(lua_State* L) {
    data::Record& record = bound(L);
    lua_newtable(L);
    for (auto it = record.const_property_begin(); !it.atEnd(); ++it) {
        if (it.value().type() == type::TYPE_COMPONENT) {
            const int before = lua_gettop(L);
            pushValue(L, record, it.name(), it.value(), ValueUse::Values);
            if (lua_isnil(L, -1)) {
                lua_settop(L, before);
                continue;
            }
        } else {
            pushValue(L, record, it.name(), it.value(), ValueUse::Values);
        }
        lua_setfield(L, -2, it.name().c_str());
    }
    return 1;
}

int getValue(lua_State* L) {
    data::Record& record = bound(L);
    if (lua_type(L, 1) != LUA_TSTRING) {
        lua_pushnil(L);
        return 1;
    }
    const std::string name = lua_tostring(L, 1);
    pushValue(L, record, name, record.getValueByName(name), ValueUse::GetValue);
    return 1;
}

int getValueBy(lua_State* L) {
    data::Record& record = bound(L);
    std::vector<std::string> names;
    for (int i = 1; i <= lua_gettop(L); ++i) {
        if (lua_type(L, i) == LUA_TSTRING) names.emplace_back(lua_tostring(L, i));
    }
    luaL_checkstack(L, static_cast<int>(names.size()), "too many names");
    for (const std::string& name : names) {
        pushValue(L, record, name, record.getValueByName(name), ValueUse::GetValueBy);
    }
    return static_cast<int>(names.size());
}

int is(lua_State* L) {
    data::Record& record = bound(L);
    if (!record.isValid()) luaL_error(L, "无效record");
    auto* other = static_cast<RecordBox*>(luaL_checkudata(L, lastIndex(L), kRecordType));
    lua_pushboolean(L, &valueRecordOf(other) == &record);
    return 1;
}

int propertyCount(lua_State* L) {
    lua_pushinteger(L, bound(L).propertyCount());
    return 1;
}

// Persistence. A load fills a temporary record and swaps it in only on success, so a failed
// load keeps the record as it was.
bool adopt(data::Record& record, data::Record& loaded) {
    record.swap(loaded);
    return true;
}

int read(lua_State* L) {
    int first = 0;
    data::Record& record = plain(L, first);
    const ByteArray* bytes = toByteArray(L, first);
    bool done = false;
    if (bytes && record.isValid()) {
        try {
            data::Record loaded;
            done = loaded.read(*bytes) && adopt(record, loaded);
        } catch (const std::exception&) {
            done = false;
        }
    }
    lua_pushboolean(L, done);
    return 1;
}

int valueWrite(lua_State* L) {
    int first = 0;
    data::Record& record = plain(L, first);
    ByteArray* bytes = toByteArray(L, first);
    bool done = false;
    if (bytes && bytes->isValid() && record.isValid()) {
        try {
            done = record.write(*bytes);
        } catch (const std::exception&) {
            done = false;
        }
    }
    lua_pushboolean(L, done);
    return 1;
}

int loadFromString(lua_State* L) {
    int first = 0;
    data::Record& record = plain(L, first);
    std::string text;
    if (!plainName(L, first, text)) {
        lua_pushboolean(L, false);
        return 1;
    }
    bool done = false;
    if (record.isValid()) {
        data::Record loaded;
        done = loaded.loadFromString(text) && adopt(record, loaded);
    }
    if (!done) {
        lua_pushstring(L, "record文本格式解析错误");
        return lua_error(L);
    }
    lua_pushboolean(L, true);
    return 1;
}

int writeToString(lua_State* L) {
    int first = 0;
    data::Record& record = plain(L, first);
    std::string text;
    if (!record.isValid() || !record.writeToString(text)) text.clear();
    valuePushText(L, text);
    return 1;
}

// A path argument (string or number) widened from the code page.
bool valuePathArgument(lua_State* L, int index, std::wstring& path) {
    std::string narrow;
    return plainName(L, index, narrow) && ansiToUnicode(narrow, path);
}

int loadFromRecordFile(lua_State* L) {
    int first = 0;
    data::Record& record = plain(L, first);
    std::wstring path;
    bool done = false;
    if (valuePathArgument(L, first, path) && record.isValid()) {
        data::Record loaded;
        done = loaded.loadFromRecordFile(path) && adopt(record, loaded);
    }
    lua_pushboolean(L, done);
    return 1;
}

int writeToRecordFile(lua_State* L) {
    int first = 0;
    data::Record& record = plain(L, first);
    std::wstring path;
    bool done =
        valuePathArgument(L, first, path) && record.isValid() && record.writeToRecordFile(path);
    lua_pushboolean(L, done);
    return 1;
}

}  // namespace

void fillRecordValueMethods(MethodTable& table) {
    static const std::pair<const char*, lua_CFunction> kValues[] = {
        {"setString", setString},
        {"setWString", setWString},
        {"setInt8", numberSetter<char, int8>},
        {"setUInt8", numberSetter<unsigned char, uint8>},
        {"setInt16", numberSetter<short, int16>},
        {"setUInt16", numberSetter<unsigned short, uint16>},
        {"setInt32", numberSetter<int, int32>},
        {"setUInt32", numberSetter<unsigned int, uint32>},
        {"setInt64", numberSetter<long long, int64>},
        {"setUInt64", numberSetter<unsigned long long, uint64>},
        {"setFloat", numberSetter<float, single>},
        {"setDouble", numberSetter<double, asDouble>},
        {"setBool", setBool},
        {"setDate", setDate},
        {"setTime", setTime},
        {"setDateTime", setDateTime},
        {"setRecord", setRecord},
        {"setByteArray", setByteArray},
        {"getString", getString},
        {"getWString", getString},
        {"getInt8", getInteger<char>},
        {"getUInt8", getInteger<unsigned char>},
        {"getInt16", getInteger<short>},
        {"getUInt16", getInteger<unsigned short>},
        {"getInt32", getInteger<int>},
        {"getUInt32", getInteger<unsigned int>},
        {"getInt64", getInteger<long long>},
        {"getUInt64", getUInt64},
        {"getFloat", getReal<float>},
        {"getDouble", getReal<double>},
        {"getBool", getBool},
        {"getDate", getDate},
        {"getTime", getTime},
        {"getDateTime", getDateTime},
        {"getRecord", getRecord},
        {"getByteArray", getByteArray},
        {"getValue", getValue},
        {"getValueBy", getValueBy},
        {"values", values},
        {"is", is},
        {"propertyCount", propertyCount},
        {"read", read},
        {"write", valueWrite},
        {"loadFromString", loadFromString},
        {"writeToString", writeToString},
        {"loadFromRecordFile", loadFromRecordFile},
        {"writeToRecordFile", writeToRecordFile}};
    for (const auto& entry : kValues) table[entry.first] = entry.second;
}

}  // namespace kiv::lua
