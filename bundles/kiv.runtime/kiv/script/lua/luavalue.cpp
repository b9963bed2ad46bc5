#include "kiv/script/lua/luavalue.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/base/textutils.h"
#include "kiv/component/commanddispatch.h"
#include "kiv/component/componentlog.h"
#include "kiv/component/feature.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"
#include "kiv/component/variantio.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/data/valuekinds.h"
#include "kiv/data/variant.h"
#include "kiv/log/log.h"
#include "kiv/script/debugger.h"
#include "kiv/script/lua/componentvalue.h"
#include "kiv/script/lua/dateboxes.h"
#include "kiv/script/lua/luaboxes.h"
#include "kiv/script/lua/storeboxes.h"
#include "kiv/script/lualock.h"
#include "kiv/script/runables.h"
#include "kiv/store/btable.h"
#include "kiv/store/btree.h"
#include "kiv/support/typekey.h"

namespace kiv::lua {

namespace {

bool isInputPrefix(char c) {
    return c == '!' || c == '#' || c == '$' || c == '%' || c == '@' || c == '~';
}
bool isOutputPrefix(char c) {
    return c == ')' || c == '-';
}

// The value kind a key's type letter names, from the runtime's key table. The wide text of
// signals ('w') is no letter of a call's arguments, which take 'C'.
type::DATA_TYPE valueKindOf(char letter) {
    return letter == 'w' ? type::TYPE_UNKNOW : kindOfKeyLetter(letter);
}

// The kinds of the scalar letters.
enum class Scalar {
    None,
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Bool,
    Double,
    Float
};

Scalar scalarOf(char letter) {
    switch (valueKindOf(letter)) {
        case type::TYPE_CHAR:
            return Scalar::Int8;
        case type::TYPE_BYTE:
            return Scalar::UInt8;
        case type::TYPE_UINT16:
            return Scalar::UInt16;
        case type::TYPE_INT16:
            return Scalar::Int16;
        case type::TYPE_UINT32:
            return Scalar::UInt32;
        case type::TYPE_INT32:
            return Scalar::Int32;
        case type::TYPE_UINT64:
            return Scalar::UInt64;
        case type::TYPE_INT64:
            return Scalar::Int64;
        case type::TYPE_BOOL:
            return Scalar::Bool;
        case type::TYPE_DOUBLE:
            return Scalar::Double;
        case type::TYPE_FLOAT:
            return Scalar::Float;
        default:
            return Scalar::None;
    }
}

// A Lua number read for an argument slot: through a float, truncated, by the target's width.
int32_t narrow32(lua_Number n) {
    if (!(n > -2147483649.0 && n < 2147483648.0)) return INT32_MIN;
    return static_cast<int32_t>(n);
}
int64_t narrow64(lua_Number n) {
    if (!(n >= -9223372036854775808.0 && n < 9223372036854775808.0)) return INT64_MIN;
    return static_cast<int64_t>(n);
}
uint64_t narrowU64(lua_Number n) {
    if (n >= 9223372036854775808.0 && n < 18446744073709551616.0) {
        return static_cast<uint64_t>(n);
    }
    return static_cast<uint64_t>(narrow64(n));
}

VariantIO* makeScalarSlot(Scalar kind, lua_Number n) {
    switch (kind) {
        case Scalar::Int8:
            return new VariantIO(static_cast<char>(narrow32(n)));
        case Scalar::UInt8:
            return new VariantIO(static_cast<unsigned char>(narrow32(n)));
        case Scalar::Int16:
            return new VariantIO(static_cast<short>(narrow32(n)));
        case Scalar::UInt16:
            return new VariantIO(static_cast<unsigned short>(narrow32(n)));
        case Scalar::Int32:
            return new VariantIO(static_cast<int>(narrow32(n)));
        case Scalar::UInt32:
            return new VariantIO(static_cast<unsigned int>(narrow64(n)));
        case Scalar::Int64:
            return new VariantIO(static_cast<long long>(narrow64(n)));
        case Scalar::UInt64:
            return new VariantIO(static_cast<unsigned long long>(narrowU64(n)));
        case Scalar::Double:
            return new VariantIO(static_cast<double>(n));
        case Scalar::Float:
            return new VariantIO(static_cast<float>(n));
        default:
            return nullptr;
    }
}

bool isArrayPrefix(char c) {
    return c == '+' || c == '*' || c == '^';
}

template <class T>
struct LuaTag {
    using type = T;
};

// The element kind of an array letter; TYPE_UNKNOW for other letters.
type::DATA_TYPE elementKindOfLetter(char letter) {
    switch (valueKindOf(letter)) {
#define KIV_LUA_ELEMENT_KIND(T, KIND, MEMBER) \
    case type::KIND:                          \
        return type::KIND;
        KIV_ARRAY_ELEMENT_KINDS(KIV_LUA_ELEMENT_KIND)
#undef KIV_LUA_ELEMENT_KIND
        default:
            return type::TYPE_UNKNOW;
    }
}

// Calls f(Tag<T>) with the native element type of an array letter; false for other letters.
template <class F>
bool forElementType(char letter, F&& f) {
    switch (elementKindOfLetter(letter)) {
#define KIV_LUA_ELEMENT_TYPE(T, KIND, MEMBER) \
    case type::KIND:                          \
        f(LuaTag<T>());                       \
        return true;
        KIV_ARRAY_ELEMENT_KINDS(KIV_LUA_ELEMENT_TYPE)
#undef KIV_LUA_ELEMENT_TYPE
        default:
            return false;
    }
}

template <class T>
constexpr bool isText = std::is_same_v<T, std::string> || std::is_same_v<T, std::wstring>;

// An integer element from a Lua number, by the width rules of argument slots.
template <class T>
T integerFrom(lua_Number n) {
    if constexpr (std::is_same_v<T, unsigned long long>) {
        return narrowU64(n);
    } else if constexpr (std::is_same_v<T, long long> || std::is_same_v<T, unsigned int>) {
        return static_cast<T>(narrow64(n));
    } else {
        return static_cast<T>(narrow32(n));
    }
}

const Date* boxedCalendar(lua_State* L, int index, const Date*) {
    return checkDate(L, index);
}
const Time* boxedCalendar(lua_State* L, int index, const Time*) {
    return checkTime(L, index);
}
const DateTime* boxedCalendar(lua_State* L, int index, const DateTime*) {
    return checkDateTime(L, index);
}

// Reads the Lua value at `index` as an array element; false when the value is skipped.
template <class T>
bool readElement(lua_State* L, int index, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        out = lua_toboolean(L, index) != 0;
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<T>(lua_tonumber(L, index));  // 0 for what is no number
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        out = integerFrom<T>(lua_tonumber(L, index));
        return true;
    } else if constexpr (isText<T>) {
        int kind = lua_type(L, index);
        if (kind != LUA_TSTRING && kind != LUA_TNUMBER) return false;
        lua_pushvalue(L, index);  // a number is converted on the copy only
        size_t length = 0;
        const char* chars = lua_tolstring(L, -1, &length);
        std::string text(chars, length);
        lua_pop(L, 1);
        if constexpr (std::is_same_v<T, std::string>) {
            out = std::move(text);
        } else {
            out = toWString(text);
        }
        return true;
    } else {
        if (lua_type(L, index) == LUA_TUSERDATA) {
            const T* value = boxedCalendar(L, index, static_cast<const T*>(nullptr));
            if (!value) return false;
            out = *value;
            return true;
        }
        // Dates as they are, times made non-negative, date-times by the seconds rule.
        lua_Integer n = lua_tointeger(L, index);
        if constexpr (std::is_same_v<T, DateTime>) {
            out = DateTime(static_cast<int64_t>(n));
        } else {
            out = T(static_cast<int>(n));
        }
        return true;
    }
}

// Appends the values of the table at `index` (table order) that read as elements.
template <class T>
void collectValues(lua_State* L, int index, std::vector<T>& out, bool logSkipped) {
    index = lua_absindex(L, index);
    luaL_checkstack(L, 3, "array too deep");
    lua_pushnil(L);
    while (lua_next(L, index) != 0) {
        T value{};
        if (readElement(L, -1, value)) {
            out.push_back(value);
        } else if (logSkipped && isText<T>) {
            KIV_COMPONENT_LOG(L"Lua", 3.0f, "Must be a string item of array");
        }
        lua_pop(L, 1);
    }
}

// An array slot of the letter's kind from the Lua table at `index`; null for other letters.
std::unique_ptr<VariantIO> makeArrayArgument(lua_State* L, char letter, int index, bool output) {
    std::unique_ptr<VariantIO> slot;
    forElementType(letter, [&](auto tag) {
        using T = typename decltype(tag)::type;
        std::vector<T> values;
        if (lua_type(L, index) == LUA_TTABLE) {
            collectValues(L, index, values, true);
        } else if (!output && letter == 'B') {
            KIV_COMPONENT_LOG(L"Lua", 3.0f, "Must be a string array");
        } else if (!output && letter == 'C') {
            KIV_COMPONENT_LOG(L"Lua", 3.0f, "Must be a wstring array");
        }
        slot = output ? std::make_unique<VariantIO>(&values) : std::make_unique<VariantIO>(values);
    });
    return slot;
}

void pushElement(lua_State* L, bool v) {
    lua_pushboolean(L, v);
}
void pushElement(lua_State* L, double v) {
    lua_pushnumber(L, v);
}
void pushElement(lua_State* L, const std::string& v) {
    lua_pushlstring(L, v.data(), v.size());
}
void pushElement(lua_State* L, const std::wstring& v) {
    pushElement(L, toString(v));
}
void pushElement(lua_State* L, const Date& v) {
    pushDate(L, v);
}
void pushElement(lua_State* L, const Time& v) {
    pushTime(L, v);
}
void pushElement(lua_State* L, const DateTime& v) {
    pushDateTime(L, v);
}
template <class T, class = std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
void pushElement(lua_State* L, T v) {
    lua_pushinteger(L, static_cast<lua_Integer>(v));
}

// A new Lua table holding the vector's elements under the keys 1..n.
void pushVector(lua_State* L, char letter, const void* vector) {
    lua_newtable(L);
    forElementType(letter, [&](auto tag) {
        using T = typename decltype(tag)::type;
        const auto& values = *static_cast<const std::vector<T>*>(vector);
        lua_Integer key = 1;
        for (size_t i = 0; i < values.size(); ++i) {
            if constexpr (std::is_same_v<T, float>) {
                pushElement(L, static_cast<double>(values[i]));
            } else {
                pushElement(L, static_cast<T>(values[i]));
            }
            lua_rawseti(L, -2, key++);
        }
    });
}

// Appends the values of the Lua table at `index` to the vector; false for a value that is not
// a table or an unknown letter.
bool readVector(lua_State* L, int index, char letter, void* vector) {
    if (lua_type(L, index) != LUA_TTABLE) return false;
    return forElementType(letter, [&](auto tag) {
        using T = typename decltype(tag)::type;
        collectValues(L, index, *static_cast<std::vector<T>*>(vector), false);
    });
}

// A new Lua table holding the array's elements under the keys 1..n; an element that cannot be
// read leaves its key empty.
void pushArray(lua_State* L, const Array& array) {
    lua_newtable(L);
    if (!array.isValid()) return;
    const ArrayCore& core = array.object();
    const type::DATA_TYPE kind = core.type();
    for (int i = 0; i < core.size(); ++i) {
        bool pushed = false;
        if (kind == type::TYPE_UINT64) {
            unsigned long long v = 0;
            if ((pushed = core.get(i, v))) lua_pushinteger(L, static_cast<lua_Integer>(v));
        } else if (kind >= type::TYPE_CHAR && kind <= type::TYPE_INT64) {
            long long v = 0;
            if ((pushed = core.get(i, v))) lua_pushinteger(L, v);
        } else if (kind == type::TYPE_BOOL) {
            bool v = false;
            if ((pushed = core.get(i, v))) lua_pushboolean(L, v);
        } else if (kind == type::TYPE_DOUBLE || kind == type::TYPE_FLOAT) {
            double v = 0;
            if ((pushed = core.get(i, v))) lua_pushnumber(L, v);
        } else if (kind == type::TYPE_STR) {
            std::string v;
            if ((pushed = core.get(i, v))) pushElement(L, v);
        } else if (kind == type::TYPE_WSTR) {
            std::wstring v;
            if ((pushed = core.get(i, v))) pushElement(L, v);
        } else if (kind == type::TYPE_DATE) {
            Date v;
            if ((pushed = core.get(i, v))) pushDate(L, v);
        } else if (kind == type::TYPE_TIME) {
            Time v;
            if ((pushed = core.get(i, v))) pushTime(L, v);
        } else if (kind == type::TYPE_DATETIME) {
            DateTime v;
            if ((pushed = core.get(i, v))) pushDateTime(L, v);
        } else {
            return;
        }
        if (pushed) lua_rawseti(L, -2, i + 1);
    }
}

// An owned, empty object of the kind, for an output whose script value has another kind.
template <class T>
std::unique_ptr<VariantIO> ownedEmpty() {
    auto slot = std::make_unique<VariantIO>();
    slot->set(static_cast<T*>(nullptr), false);
    return slot;
}

// A calendar slot referring to the script's value, or owning the default.
template <class T>
std::unique_ptr<VariantIO> calendarSlot(lua_State* L, int index, const T& fallback) {
    if (T* value = const_cast<T*>(boxedCalendar(L, index, static_cast<const T*>(nullptr)))) {
        return std::make_unique<VariantIO>(value);
    }
    auto slot = std::make_unique<VariantIO>();
    slot->set(fallback, true);
    return slot;
}

// An argument slot for the Lua value at `index` by the code; null when none can be made.
// Raises Lua's argument errors for scalar inputs of the wrong kind.
std::unique_ptr<VariantIO> makeArgument(lua_State* L, int index, const std::string& code,
                                        bool& output) {
    output = isOutputPrefix(code[0]) || code[0] == '+';
    if (!isInputPrefix(code[0]) && !output && code[0] != '*' && code[0] != '^') return nullptr;
    if (isArrayPrefix(code[0])) return makeArrayArgument(L, code[1], index, output);
    char letter = code[1];
    Scalar scalar = scalarOf(letter);
    if (scalar == Scalar::Bool) {
        if (output)
            return std::make_unique<VariantIO>(lua_isboolean(L, index) &&
                                               lua_toboolean(L, index) != 0);
        luaL_checktype(L, index, LUA_TBOOLEAN);
        return std::make_unique<VariantIO>(lua_toboolean(L, index) != 0);
    }
    if (scalar != Scalar::None) {
        lua_Number n = 0;
        if (output) {
            if (lua_type(L, index) == LUA_TNUMBER) n = lua_tonumber(L, index);
        } else {
            n = luaL_checknumber(L, index);
        }
        return std::unique_ptr<VariantIO>(makeScalarSlot(scalar, n));
    }
    switch (valueKindOf(letter)) {
        case type::TYPE_STR: {
            if (output) {
                const char* text = lua_type(L, index) == LUA_TSTRING ? lua_tostring(L, index) : "";
                return std::make_unique<VariantIO>(text);
            }
            luaL_checktype(L, index, LUA_TSTRING);  // numbers are not taken as text
            size_t length = 0;
            const char* text = lua_tolstring(L, index, &length);
            auto slot = std::make_unique<VariantIO>("");
            *slot->getStringRef() = std::string(text, length);
            return slot;
        }
        case type::TYPE_WSTR: {
            std::string text;
            if (output) {
                if (lua_type(L, index) == LUA_TSTRING) text = lua_tostring(L, index);
            } else {
                luaL_checktype(L, index, LUA_TSTRING);
                size_t length = 0;
                const char* chars = lua_tolstring(L, index, &length);
                text.assign(chars, length);
            }
            return std::make_unique<VariantIO>(toWString(text).c_str());
        }
        case type::TYPE_BYTEARRAY: {
            if (ByteArrayBox* box = toByteArrayBox(L, index)) {
                return std::make_unique<VariantIO>(box->array() ? box->array() : &ByteArray::nil());
            }
            if (output && lua_type(L, index) != LUA_TUSERDATA) return ownedEmpty<ByteArray>();
            if (!output && lua_isnoneornil(L, index)) {
                return std::make_unique<VariantIO>(&ByteArray::nil());
            }
            return nullptr;
        }
        case type::TYPE_RECORD: {
            if (data::Record* record = toRecord(L, index)) {
                return std::make_unique<VariantIO>(record);
            }
            if (output && lua_type(L, index) != LUA_TUSERDATA) return ownedEmpty<data::Record>();
            if (!output && lua_isnoneornil(L, index)) {
                return std::make_unique<VariantIO>(&data::Record::nil());
            }
            return nullptr;
        }
        case type::TYPE_RECORDREF: {
            if (data::Record* record = toRecord(L, index)) {
                return std::make_unique<VariantIO>(data::RecordRef(*record));
            }
            if (output && lua_type(L, index) != LUA_TUSERDATA) {
                return ownedEmpty<data::RecordRef>();
            }
            return nullptr;
        }
        case type::TYPE_TABLE: {
            if (BTable* table = checkTable(L, index)) return std::make_unique<VariantIO>(table);
            if (output && lua_type(L, index) != LUA_TUSERDATA) return ownedEmpty<BTable>();
            return nullptr;
        }
        case type::TYPE_TREE: {
            if (BTree* tree = checkTree(L, index)) return std::make_unique<VariantIO>(tree);
            if (output && lua_type(L, index) != LUA_TUSERDATA) return ownedEmpty<BTree>();
            return nullptr;
        }
        case type::TYPE_DATE:
            return calendarSlot(L, index, Date(101));
        case type::TYPE_TIME:
            return calendarSlot(L, index, Time(0));
        case type::TYPE_DATETIME:
            return calendarSlot(L, index, DateTime(static_cast<int64_t>(101000000000LL)));
        case type::TYPE_COMPONENT: {
            if (code.size() < 3) return nullptr;
            if (code[2] == 'A') {
                auto slot = std::make_unique<VariantIO>();
                if (output) {
                    slot->setEnum(static_cast<unsigned>(lua_tointeger(L, index)), true);
                } else {
                    slot->setEnum(static_cast<unsigned>(luaL_checkinteger(L, index)));
                }
                return slot;
            }
            if (code[2] == 'C' || code[2] == 'D') {
                auto slot = std::make_unique<VariantIO>();
                slot->set(toComponent(L, index), output);
                return slot;
            }
            if (code[2] == 'E') {
                IComponent* component = toComponent(L, index);
                if (!output && component && code.size() > 3) {
                    std::string id = code.substr(3);
                    if (!component->as(id)) {
                        luaL_error(L, "错误的工业件类型, 需要:%s", id.c_str());
                    }
                }
                auto slot = std::make_unique<VariantIO>();
                slot->set(component, output);
                return slot;
            }
            return nullptr;
        }
        default:
            return nullptr;
    }
}

// Pushes an output slot back to the script by its data type.
void luaPushSlot(lua_State* L, VariantIO& slot) {
    switch (slot.type()) {
        case type::TYPE_BOOL: {
            bool v = false;
            slot.get(v);
            lua_pushboolean(L, v);
            return;
        }
        case type::TYPE_DOUBLE:
        case type::TYPE_FLOAT: {
            double v = 0;
            if (slot.type() == type::TYPE_FLOAT) {
                float f = 0;
                slot.get(f);
                v = f;
            } else {
                slot.get(v);
            }
            lua_pushnumber(L, v);
            return;
        }
        case type::TYPE_STR: {
            std::string* text = slot.getStringRef();
            lua_pushstring(L, text ? text->c_str() : "");
            return;
        }
        case type::TYPE_WSTR: {
            std::wstring* text = slot.getWStringRef();
            std::string narrow = text ? toString(*text) : std::string();
            lua_pushlstring(L, narrow.data(), narrow.size());
            return;
        }
        case type::TYPE_BYTEARRAY: {
            auto* copy = new ByteArray;
            if (const ByteArray* bytes = slot.getByteArray()) copy->copyFrom(*bytes);
            pushByteArray(L, copy, true);
            return;
        }
        case type::TYPE_RECORD: {
            auto* copy = new data::Record;
            if (const data::Record* record = slot.getRecord()) copy->copyFrom(*record);
            pushRecord(L, *copy, true);
            return;
        }
        case type::TYPE_COMPONENT: {
            IComponent** component = slot.getComponentRef();
            pushComponent(L, component ? *component : nullptr);
            return;
        }
        case type::TYPE_ENUM: {
            unsigned v = 0;
            slot.getEnum(v);
            lua_pushinteger(L, v);
            return;
        }
        case type::TYPE_RECORDREF: {
            data::RecordRef* ref = slot.getRecordRefRef();
            pushRecord(L, ref ? ref->record() : data::Record::nil(), false);
            return;
        }
        case type::TYPE_TABLE: {
            const BTable* table = slot.getTable();
            pushTable(L, table ? *table : BTable::nil());
            return;
        }
        case type::TYPE_TREE: {
            const BTree* tree = slot.getTree();
            pushTree(L, tree ? *tree : BTree::nil());
            return;
        }
        case type::TYPE_DATE: {
            Date v(101);
            slot.get(v);
            pushDate(L, v);
            return;
        }
        case type::TYPE_TIME: {
            Time v(0);
            slot.get(v);
            pushTime(L, v);
            return;
        }
        case type::TYPE_DATETIME: {
            DateTime v(static_cast<int64_t>(101000000000LL));
            slot.get(v);
            pushDateTime(L, v);
            return;
        }
        case type::TYPE_ARRAY:
            pushArray(L, slot.getArray());
            return;
        default: {
            long long v = 0;
            if (!slot.get(v)) {
                unsigned long long u = 0;
                if (slot.get(u)) v = static_cast<long long>(u);
            }
            lua_pushinteger(L, v);
            return;
        }
    }
}

template <class T>
void pushIntegerAt(lua_State* L, void* argument) {
    lua_pushinteger(L, static_cast<lua_Integer>(*static_cast<T*>(argument)));
}

}  // namespace

int invokeKpc(lua_State* L, int first, const std::string& signature, IRunable& runable) {
    std::vector<std::string> codes;
    splitString(signature, ' ', codes);
    std::vector<std::unique_ptr<VariantIO>> slots;
    int firstOutput = -1;
    for (size_t i = 0; i < codes.size(); ++i) {
        bool output = false;
        std::unique_ptr<VariantIO> slot;
        if (codes[i].size() >= 2)
            slot = makeArgument(L, first + static_cast<int>(i), codes[i], output);
        if (!slot) {
            lua_pushinteger(L, 0);
            char line[256];
            snprintf(line, sizeof line, "%s: 第 %d 参数错误", runable.name().c_str(),
                     static_cast<int>(i + 1));
            writeScriptOutput(line);
            return 1;
        }
        if (output && firstOutput < 0) firstOutput = static_cast<int>(i);
        slots.push_back(std::move(slot));
    }
    // A "ZC"/"ZD" parameter is a feature handle over the component, as a call by name passes
    // it; an output's component comes back from the handle.
    std::vector<std::unique_ptr<Feature>> features(slots.size());
    ProcArgs args;
    for (size_t i = 0; i < slots.size(); ++i) {
        const ArgumentCode code = ArgumentCode::parse(codes[i]);
        if (code.isFeature()) {
            features[i] = std::make_unique<Feature>(code.typeId, slots[i]->getComponent());
            args.push(features[i].get());
        } else {
            args.push(slots[i]->pointer());
        }
    }
    RESULT result = RESULT_NONE;
    try {
        ScriptUnlock outside;  // the work may block or call back into scripts
        result = runable.run(args.data());
        for (auto& slot : slots) slot->updateRef();
        for (size_t i = 0; i < slots.size(); ++i) {
            if (!features[i]) continue;
            if (IComponent** variable = slots[i]->getComponentRef()) {
                *variable = features[i]->component();
            }
        }
    } catch (...) {
        result = RESULT_SCRIPT_EXCEPTION;
    }
    if (!runable.hasResult() || result == RESULT_SCRIPT_EXCEPTION) {
        lua_pushinteger(L, runable.hasResult() ? 0 : result);
        return 1;
    }
    lua_pushinteger(L, result);
    if (firstOutput < 0) return 1;
    int pushed = 1;
    luaL_checkstack(L, static_cast<int>(slots.size()) - firstOutput, "too many results");
    for (size_t i = static_cast<size_t>(firstOutput); i < slots.size(); ++i) {
        luaPushSlot(L, *slots[i]);
        ++pushed;
    }
    return pushed;
}

bool pushKpcArgument(lua_State* L, const std::string& code, void* argument, bool& output) {
    if (code.size() < 2 || !argument) return false;
    char prefix = code[0];
    if (isArrayPrefix(prefix)) {
        if (prefix == '+') output = true;
        pushVector(L, code[1], argument);
        return true;
    }
    if (isOutputPrefix(prefix)) {
        output = true;
    } else if (isInputPrefix(prefix)) {
        output = false;
    } else {
        return false;
    }
    switch (scalarOf(code[1])) {
        case Scalar::Int8:
            pushIntegerAt<signed char>(L, argument);
            return true;
        case Scalar::UInt8:
            pushIntegerAt<unsigned char>(L, argument);
            return true;
        case Scalar::Int16:
            pushIntegerAt<short>(L, argument);
            return true;
        case Scalar::UInt16:
            pushIntegerAt<unsigned short>(L, argument);
            return true;
        case Scalar::Int32:
            pushIntegerAt<int>(L, argument);
            return true;
        case Scalar::UInt32:
            pushIntegerAt<unsigned int>(L, argument);
            return true;
        case Scalar::Int64:
            pushIntegerAt<long long>(L, argument);
            return true;
        case Scalar::UInt64:
            pushIntegerAt<unsigned long long>(L, argument);
            return true;
        case Scalar::Bool:
            lua_pushboolean(L, *static_cast<unsigned char*>(argument) != 0);
            return true;
        case Scalar::Double:
            lua_pushnumber(L, *static_cast<double*>(argument));
            return true;
        case Scalar::Float:
            lua_pushnumber(L, *static_cast<float*>(argument));
            return true;
        case Scalar::None:
            break;
    }
    switch (valueKindOf(code[1])) {
        case type::TYPE_STR: {
            const std::string& text = *static_cast<std::string*>(argument);
            lua_pushlstring(L, text.data(), text.size());
            return true;
        }
        case type::TYPE_WSTR: {
            std::string text = toString(*static_cast<std::wstring*>(argument));
            lua_pushlstring(L, text.data(), text.size());
            return true;
        }
        case type::TYPE_BYTEARRAY:
            pushByteArray(L, static_cast<ByteArray*>(argument), false);
            return true;
        case type::TYPE_RECORD:
            pushRecord(L, *static_cast<data::Record*>(argument), false);
            return true;
        case type::TYPE_RECORDREF:
            pushRecord(L, static_cast<data::RecordRef*>(argument)->record(), false);
            return true;
        case type::TYPE_TABLE:
            pushTable(L, *static_cast<BTable*>(argument));
            return true;
        case type::TYPE_TREE:
            pushTree(L, *static_cast<BTree*>(argument));
            return true;
        case type::TYPE_DATE:
            pushDate(L, *static_cast<Date*>(argument));
            return true;
        case type::TYPE_TIME:
            pushTime(L, *static_cast<Time*>(argument));
            return true;
        case type::TYPE_DATETIME:
            pushDateTime(L, *static_cast<DateTime*>(argument));
            return true;
        case type::TYPE_COMPONENT:
            if (code.size() < 3) return false;
            if (code[2] == 'A') {
                pushIntegerAt<unsigned int>(L, argument);
                return true;
            }
            if (code[2] == 'C' || code[2] == 'D') {
                pushComponent(L, static_cast<Feature*>(argument)->component());
                return true;
            }
            if (code[2] == 'E') {
                pushComponent(L, *static_cast<IComponent**>(argument));
                return true;
            }
            return false;
        default:
            return false;
    }
}

bool pushVariant(lua_State* L, const std::string& code, const data::Variant& value) {
    if (code.size() < 2 || !isInputPrefix(code[0])) return false;
    switch (valueKindOf(code[1])) {
        case type::TYPE_CHAR:
            lua_pushinteger(L, value.toInt8());
            return true;
        case type::TYPE_BYTE:
            lua_pushinteger(L, value.toUInt8());
            return true;
        case type::TYPE_UINT16:
            lua_pushinteger(L, static_cast<uint16_t>(value.toUInt16()));
            return true;
        case type::TYPE_INT16:
            lua_pushinteger(L, value.toInt16());
            return true;
        case type::TYPE_UINT32:
            lua_pushinteger(L, static_cast<uint32_t>(value.toUInt32()));
            return true;
        case type::TYPE_INT32:
            lua_pushinteger(L, value.toInt32());
            return true;
        case type::TYPE_UINT64:
            lua_pushinteger(L, static_cast<lua_Integer>(value.toUInt64()));
            return true;
        case type::TYPE_INT64:
            lua_pushinteger(L, value.toInt64());
            return true;
        case type::TYPE_BOOL:
            lua_pushboolean(L, value.toInt32() != 0);
            return true;
        case type::TYPE_DOUBLE:
        case type::TYPE_FLOAT:
            lua_pushnumber(L, value.toDouble());
            return true;
        case type::TYPE_STR: {
            if (value.type() != type::TYPE_STR) return false;
            const std::string& text = value.toString();
            lua_pushlstring(L, text.data(), text.size());
            return true;
        }
        case type::TYPE_WSTR: {
            std::string text = value.type() == type::TYPE_WSTR ? toString(value.toWString()) : "";
            lua_pushlstring(L, text.data(), text.size());
            return true;
        }
        case type::TYPE_BYTEARRAY:
            pushByteArray(L, value.toByteArray(), false);
            return true;
        case type::TYPE_RECORD:
        case type::TYPE_RECORDREF: {
            data::Record* record = value.type() == type::TYPE_RECORDREF
                                       ? &value.toRecordRef().record()
                                       : value.toRecord();
            pushRecord(L, record ? *record : data::Record::nil(), false);
            return true;
        }
        case type::TYPE_TABLE: {
            const BTable* table = value.toTable();
            pushTable(L, table ? *table : BTable::nil());
            return true;
        }
        case type::TYPE_TREE: {
            const BTree* tree = value.toTree();
            pushTree(L, tree ? *tree : BTree::nil());
            return true;
        }
        case type::TYPE_DATE:
            pushDate(L, value.toDate());
            return true;
        case type::TYPE_TIME:
            pushTime(L, value.toTime());
            return true;
        case type::TYPE_DATETIME:
            pushDateTime(L, value.toDateTime());
            return true;
        case type::TYPE_COMPONENT:
            if (code.size() >= 3 && code[2] == 'A') {
                lua_pushinteger(L, value.toUInt32());
                return true;
            }
            if (code.size() >= 3 && code[2] == 'E') {
                pushComponent(L, value.toComponent());
                return true;
            }
            return false;
        default:
            return false;
    }
}

namespace {

// A calendar result: nil leaves the output as it is; a value of the kind is copied.
template <class T>
bool readCalendar(lua_State* L, int index, void* argument) {
    if (lua_isnil(L, index)) return true;
    const T* value = boxedCalendar(L, index, static_cast<const T*>(nullptr));
    if (!value) return false;
    *static_cast<T*>(argument) = *value;
    return true;
}

// A userdata stored as a calendar property: its value when of the kind, else the default.
template <class T>
bool storeCalendar(lua_State* L, int index, const std::string& name, const T& fallback,
                   data::Record& record) {
    if (lua_isnil(L, index)) return true;
    if (lua_type(L, index) != LUA_TUSERDATA) return false;
    const T* value = boxedCalendar(L, index, static_cast<const T*>(nullptr));
    record.setValueByName(name, value ? *value : fallback);
    return true;
}

template <class T>
bool storeInteger(lua_State* L, int index, void* argument) {
    int isNumber = 0;
    lua_Integer v = lua_tointegerx(L, index, &isNumber);
    if (!isNumber) return false;
    *static_cast<T*>(argument) = static_cast<T>(v);
    return true;
}

}  // namespace

bool readKpcResult(lua_State* L, int index, const std::string& code, void* argument) {
    if (code.size() < 2 || !argument) return false;
    if (code[0] == '+') return readVector(L, index, code[1], argument);
    if (!isOutputPrefix(code[0])) return false;
    switch (scalarOf(code[1])) {
        case Scalar::Int8:
            return storeInteger<signed char>(L, index, argument);
        case Scalar::UInt8:
            return storeInteger<unsigned char>(L, index, argument);
        case Scalar::Int16:
            return storeInteger<short>(L, index, argument);
        case Scalar::UInt16:
            return storeInteger<unsigned short>(L, index, argument);
        case Scalar::Int32:
            return storeInteger<int>(L, index, argument);
        case Scalar::UInt32:
            return storeInteger<unsigned int>(L, index, argument);
        case Scalar::Int64:
            return storeInteger<long long>(L, index, argument);
        case Scalar::UInt64:
            return storeInteger<unsigned long long>(L, index, argument);
        case Scalar::Bool:
            if (lua_isboolean(L, index)) {
                *static_cast<bool*>(argument) = lua_toboolean(L, index) != 0;
                return true;
            }
            if (lua_type(L, index) == LUA_TNUMBER) {
                *static_cast<bool*>(argument) = lua_tonumber(L, index) > 0;
                return true;
            }
            return false;
        case Scalar::Double:
        case Scalar::Float:
            if (lua_type(L, index) != LUA_TNUMBER) return false;
            if (code[1] == 'r') {
                *static_cast<double*>(argument) = lua_tonumber(L, index);
            } else {
                *static_cast<float*>(argument) = static_cast<float>(lua_tonumber(L, index));
            }
            return true;
        case Scalar::None:
            break;
    }
    switch (valueKindOf(code[1])) {
        case type::TYPE_STR:
        case type::TYPE_WSTR: {
            if (!lua_isstring(L, index)) return false;
            size_t length = 0;
            const char* text = lua_tolstring(L, index, &length);
            if (code[1] == 'B') {
                static_cast<std::string*>(argument)->assign(text, length);
            } else {
                *static_cast<std::wstring*>(argument) = toWString(std::string(text, length));
            }
            return true;
        }
        case type::TYPE_BYTEARRAY: {
            if (lua_isnil(L, index)) return true;
            ByteArray* bytes = toByteArray(L, index);
            if (!bytes) return false;
            static_cast<ByteArray*>(argument)->copyFrom(*bytes);
            return true;
        }
        case type::TYPE_RECORD: {
            if (lua_isnil(L, index)) return true;
            data::Record* record = toRecord(L, index);
            if (!record) return false;
            auto* target = static_cast<data::Record*>(argument);
            if (target != record) target->copyFrom(*record);
            return true;
        }
        case type::TYPE_RECORDREF: {
            if (lua_isnil(L, index)) return true;
            data::Record* record = toRecord(L, index);
            if (!record) return false;
            *static_cast<data::RecordRef*>(argument) = *record;
            return true;
        }
        case type::TYPE_TABLE: {
            if (lua_isnil(L, index)) return true;
            BTable* table = checkTable(L, index);
            if (!table) return false;
            auto* target = static_cast<BTable*>(argument);
            if (target != table) target->attach(*table);
            return true;
        }
        case type::TYPE_TREE: {
            if (lua_isnil(L, index)) return true;
            BTree* tree = checkTree(L, index);
            if (!tree) return false;
            auto* target = static_cast<BTree*>(argument);
            if (target != tree) target->attach(*tree);
            return true;
        }
        case type::TYPE_DATE:
            return readCalendar<Date>(L, index, argument);
        case type::TYPE_TIME:
            return readCalendar<Time>(L, index, argument);
        case type::TYPE_DATETIME:
            return readCalendar<DateTime>(L, index, argument);
        case type::TYPE_COMPONENT:
            if (code.size() >= 3 && code[2] == 'A')
                return storeInteger<unsigned int>(L, index, argument);
            if (code.size() >= 3 && (code[2] == 'C' || code[2] == 'D')) {
                if (lua_isnil(L, index)) return true;
                if (lua_type(L, index) != LUA_TUSERDATA) return false;
                static_cast<Feature*>(argument)->____attach(toComponent(L, index));
                return true;
            }
            if (code.size() >= 3 && code[2] == 'E') {
                if (lua_isnil(L, index)) {
                    *static_cast<IComponent**>(argument) = nullptr;
                    return true;
                }
                if (lua_type(L, index) != LUA_TUSERDATA) return false;
                *static_cast<IComponent**>(argument) = toComponent(L, index);
                return true;
            }
            return false;
        default:
            return false;
    }
}

bool readToRecord(lua_State* L, int index, const std::string& code, const std::string& name,
                  data::Record& record) {
    if (code.size() < 2 || !isOutputPrefix(code[0])) return false;
    Scalar scalar = scalarOf(code[1]);
    if (scalar == Scalar::Bool) {
        if (lua_isboolean(L, index)) {
            record.setValueByName(name, lua_toboolean(L, index) != 0);
            return true;
        }
        if (lua_type(L, index) == LUA_TNUMBER) {
            record.setValueByName(name, lua_tonumber(L, index) > 0);
            return true;
        }
        return false;
    }
    if (scalar == Scalar::Double || scalar == Scalar::Float) {
        if (lua_type(L, index) != LUA_TNUMBER) return false;
        if (scalar == Scalar::Double) {
            record.setValueByName(name, static_cast<double>(lua_tonumber(L, index)));
        } else {
            record.setValueByName(name, static_cast<float>(lua_tonumber(L, index)));
        }
        return true;
    }
    if (scalar != Scalar::None) {
        int isNumber = 0;
        lua_Integer v = lua_tointegerx(L, index, &isNumber);
        if (!isNumber) return false;
        switch (scalar) {
            case Scalar::Int8:
                record.setValueByName(name, static_cast<char>(v));
                break;
            case Scalar::UInt8:
                record.setValueByName(name, static_cast<unsigned char>(v));
                break;
            case Scalar::Int16:
                record.setValueByName(name, static_cast<short>(v));
                break;
            case Scalar::UInt16:
                record.setValueByName(name, static_cast<unsigned short>(v));
                break;
            case Scalar::Int32:
                record.setValueByName(name, static_cast<int>(v));
                break;
            case Scalar::UInt32:
                record.setValueByName(name, static_cast<unsigned int>(v));
                break;
            case Scalar::Int64:
                record.setValueByName(name, static_cast<long long>(v));
                break;
            default:
                record.setValueByName(name, static_cast<unsigned long long>(v));
                break;
        }
        return true;
    }
    switch (valueKindOf(code[1])) {
        case type::TYPE_STR:
        case type::TYPE_WSTR: {
            if (!lua_isstring(L, index)) return false;
            size_t length = 0;
            const char* text = lua_tolstring(L, index, &length);
            if (code[1] == 'B') {
                record.setValueByName(name, std::string(text, length));
            } else {
                record.setValueByName(name, toWString(std::string(text, length)));
            }
            return true;
        }
        case type::TYPE_BYTEARRAY: {
            if (lua_isnil(L, index)) return true;
            ByteArray* bytes = toByteArray(L, index);
            if (!bytes) return false;
            record.setValueByName(name, *bytes);
            return true;
        }
        case type::TYPE_RECORD:
        case type::TYPE_RECORDREF: {
            if (lua_isnil(L, index)) return true;
            data::Record* value = toRecord(L, index);
            if (!value) return false;
            record.setValueByName(name, *value);
            return true;
        }
        case type::TYPE_TABLE: {
            if (lua_isnil(L, index)) return true;
            if (lua_type(L, index) != LUA_TUSERDATA) return false;
            const BTable* table = checkTable(L, index);
            record.setValueByName(name, data::Variant(table ? *table : BTable::nil()));
            return true;
        }
        case type::TYPE_TREE: {
            if (lua_isnil(L, index)) return true;
            if (lua_type(L, index) != LUA_TUSERDATA) return false;
            const BTree* tree = checkTree(L, index);
            record.setValueByName(name, data::Variant(tree ? *tree : BTree::nil()));
            return true;
        }
        case type::TYPE_DATE:
            return storeCalendar(L, index, name, Date(101), record);
        case type::TYPE_TIME:
            return storeCalendar(L, index, name, Time(0), record);
        case type::TYPE_DATETIME:
            return storeCalendar(L, index, name, DateTime(static_cast<int64_t>(101000000000LL)),
                                 record);
        case type::TYPE_COMPONENT:
            if (code.size() >= 3 && code[2] == 'E') {
                if (lua_isnil(L, index)) return true;
                if (lua_type(L, index) != LUA_TUSERDATA) return false;
                record.setValueByName(name, data::Variant(toComponent(L, index)));
                return true;
            }
            return false;
        default:
            return false;
    }
}

void writeScriptOutput(const std::string& text) {
    std::wstring wide = toWString(text);
    logWriteRecord(L"Lua输出", wide, 0.0f, false);
    if (IDebugExecuter* executer = debugExecuter()) executer->output(-1, wide);
}

void printStackTop(lua_State* L) {
    std::string text;
    int kind = lua_type(L, -1);
    if (kind == LUA_TSTRING || kind == LUA_TNUMBER) {
        lua_pushvalue(L, -1);  // lua_tolstring converts numbers in place
        size_t length = 0;
        const char* chars = lua_tolstring(L, -1, &length);
        text.assign(chars, length);
        lua_pop(L, 1);
    } else {
        text = std::string("(") + luaL_typename(L, -1) + ")";
    }
    writeScriptOutput(text);
}

}  // namespace kiv::lua
