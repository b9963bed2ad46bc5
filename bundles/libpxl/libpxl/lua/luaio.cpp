#include "lua/luaio.h"

#include <cmath>
#include <string>

#include "kx/base/encoding.h"
#include "kx/base/log.h"
#include "kx/base/text.h"
#include "kx/value/objectref.h"
#include "kx/value/valuearrays.h"
#include "kx/value/values.h"
#include "kx/value/variable.h"
#include "lua/luadata.h"
#include "lua/luaobject.h"
#include "lua/scriptlibrary.h"

namespace lua {

namespace {

using Type = kx::ParameterTable::Type;

const char* const kSource = "bundles/libpxl/libpxl/lua_io";

template <class V>
bool isClass(const kx::IValue* value) {
    return value && dynamic_cast<const V*>(value) != nullptr;
}

// The script forms of one kind: type names and value classes of a single value and a list.
struct KindForm {
    const char* single;
    bool (*isSingle)(const kx::IValue*);
    const char* list;
    bool (*isList)(const kx::IValue*);
};

const KindForm& formOf(Type type) {
    static const KindForm none{nullptr, nullptr, nullptr, nullptr};
    static const KindForm forms[] = {
        none,
        {nullptr, nullptr, "IntVector", &isClass<kx::ValueIntArray>},
        {nullptr, nullptr, "DoubleVector", &isClass<kx::ValueRealArray>},
        {nullptr, nullptr, "BoolVector", &isClass<kx::ValueBoolArray>},
        {nullptr, nullptr, "StringVector", &isClass<kx::ValueStringArray>},
        {"Data", &isClass<kx::ValueData>, nullptr, nullptr},
        none,
        {"Color", &isClass<kx::ValueColor>, "ColorVector", &isClass<kx::ValueColorArray>},
        {"Pen", &isClass<kx::ValuePen>, "PenVector", &isClass<kx::ValuePenArray>},
        {"Brush", &isClass<kx::ValueBrush>, "BrushVector", &isClass<kx::ValueBrushArray>},
        {"Font", &isClass<kx::ValueFont>, "FontVector", &isClass<kx::ValueFontArray>},
        {"Point", &isClass<kx::ValuePoint2d>, "PointVector", &isClass<kx::ValuePointArray>},
        {"Size", &isClass<kx::ValueSize>, "SizeVector", &isClass<kx::ValueSizeArray>},
        {"Rect", &isClass<kx::ValueRect>, "RectVector", &isClass<kx::ValueRectArray>},
        {"Curve", &isClass<kx::ValueCurve>, nullptr, nullptr},
        {"Time", &isClass<kx::ValueTime>, "TimeVector", &isClass<kx::ValueTimeArray>},
        {"Date", &isClass<kx::ValueDate>, "DateVector", &isClass<kx::ValueDateArray>},
        {"Datetime", &isClass<kx::ValueDateTime>, "DateTimeVector",
         &isClass<kx::ValueDateTimeArray>},
        {"Object", &isClass<kx::ValueObject>, "ObjectVector", &isClass<kx::ValueObjectArray>},
    };
    const int code = static_cast<int>(type);
    if (code < 0 || code >= static_cast<int>(sizeof(forms) / sizeof(forms[0]))) return none;
    return forms[code];
}

// A new reference to the value of a userdata of the named type (drop it with dec()); Data goes
// through its own reader, which never hands out a removed or inner node.
kx::IValue* userdataValue(lua_State* state, int index, const char* typeName) {
    if (std::string(typeName) == kDataType) return toDataValue(state, index);
    kx::IValue* value = testValue(state, index, typeName);
    if (value) value->inc();
    return value;
}

// A number or numeric string, never a boolean.
bool ioReadNumber(lua_State* state, int index, double& out) {
    if (lua_type(state, index) == LUA_TBOOLEAN || !lua_isnumber(state, index)) return false;
    int ok = 0;
    out = lua_tonumberx(state, index, &ok);
    return ok != 0;
}

// The types appendVariable tries after the object handle, in its order.
const char* const kAppendTypesAfterObject[] = {
    "Pen",         "Point",        "Data",           "Rect",         "Size",
    "Time",        "Datetime",     "Date",           "BoolVector",   "BrushVector",
    "ColorVector", "DateVector",   "DateTimeVector", "DoubleVector", "FontVector",
    "IntVector",   "ObjectVector", "PenVector",      "PointVector",  "RectVector",
    "SizeVector",  "StringVector", "TimeVector",
};

}  // namespace

std::string scriptText(lua_State* state, int index) {
    if (!lua_isstring(state, index)) return std::string();
    lua_pushvalue(state, index);
    size_t length = 0;
    const char* text = lua_tolstring(state, -1, &length);
    std::string out(text ? text : "", text ? length : 0);
    lua_pop(state, 1);
    return out;
}

bool numberToInteger(double number, long long& out) {
    // 2^63 is exact as a double; the valid range is [-2^63, 2^63).
    constexpr double limit = 9223372036854775808.0;
    if (!std::isfinite(number) || number >= limit || number < -limit) return false;
    out = static_cast<long long>(number);
    return true;
}

const char* scriptTypeName(Type type, bool array) {
    const KindForm& form = formOf(type);
    return array ? form.list : form.single;
}

bool pushVariable(lua_State* state, Type type, bool array, const kx::Variable& variable) {
    if (type < kx::ParameterTable::TypeInt || type > kx::ParameterTable::TypeObject) return false;
    const KindForm& form = formOf(type);
    // Shared on purpose: the script changes the variable's own value.
    auto* value = const_cast<kx::IValue*>(variable.value());
    if (array) {
        if (!form.list || !form.isList(value)) return false;
        pushValueUserdata(state, value, form.list, true);
        return true;
    }
    switch (type) {
        case kx::ParameterTable::TypeInt: {
            long long v = 0;
            if (!variable.get(v)) return false;
            lua_pushinteger(state, static_cast<lua_Integer>(v));
            return true;
        }
        case kx::ParameterTable::TypeReal: {
            double v = 0;
            if (!variable.get(v)) return false;
            lua_pushnumber(state, v);
            return true;
        }
        case kx::ParameterTable::TypeBool: {
            bool v = false;
            if (!variable.get(v)) return false;
            lua_pushboolean(state, v ? 1 : 0);
            return true;
        }
        case kx::ParameterTable::TypeString: {
            std::string v;
            if (!variable.get(v)) return false;
            lua_pushlstring(state, v.data(), v.size());
            return true;
        }
        default:
            break;
    }
    if (!form.single || !form.isSingle(value)) return false;
    pushValueUserdata(state, value, form.single, true);
    return true;
}

bool toVariable(lua_State* state, int index, bool output, Type type, bool array,
                kx::Variable& variable) {
    if (lua_type(state, index) == LUA_TNONE) return false;
    if (type < kx::ParameterTable::TypeInt || type > kx::ParameterTable::TypeObject) return false;
    const KindForm& form = formOf(type);
    if (array) {
        if (!form.list) return false;
        kx::IValue* value = testValue(state, index, form.list);
        if (!value) return false;
        variable.set(value);
    } else {
        switch (type) {
            case kx::ParameterTable::TypeInt: {
                long long v = 0;
                if (lua_isinteger(state, index)) {
                    v = static_cast<long long>(lua_tointeger(state, index));
                } else {
                    double number = 0;
                    if (!ioReadNumber(state, index, number) || !numberToInteger(number, v))
                        return false;
                }
                variable.set(v);
                break;
            }
            case kx::ParameterTable::TypeReal: {
                double number = 0;
                if (!ioReadNumber(state, index, number)) return false;
                variable.set(number);
                break;
            }
            case kx::ParameterTable::TypeBool:
                if (lua_type(state, index) != LUA_TBOOLEAN) return false;
                variable.set(lua_toboolean(state, index) != 0);
                break;
            case kx::ParameterTable::TypeString:
                if (!lua_isstring(state, index)) return false;
                variable.set(scriptText(state, index));
                break;
            case kx::ParameterTable::TypeObject: {
                const kx::DbObjectReader* reference = toObjectReader(state, index);
                if (!reference) return false;
                variable.set(static_cast<const kx::DbObject*>(reference->object()));
                break;
            }
            default: {
                if (!form.single) return false;
                kx::IValue* value = userdataValue(state, index, form.single);
                if (!value) return false;
                variable.set(value);
                value->dec();
                break;
            }
        }
    }
    if (output) variable.setOutput(true);
    return true;
}

bool appendVariable(lua_State* state, int index, std::vector<kx::Variable>& variables) {
    switch (lua_type(state, index)) {
        case LUA_TBOOLEAN:
            variables.emplace_back(lua_toboolean(state, index) != 0);
            return true;
        case LUA_TNUMBER:
            variables.emplace_back(static_cast<double>(lua_tonumber(state, index)));
            return true;
        case LUA_TSTRING:
            variables.emplace_back(scriptText(state, index));
            return true;
        default:
            break;
    }
    for (const char* typeName : {"Brush", "Color", "Font"}) {
        if (kx::IValue* value = testValue(state, index, typeName)) {
            variables.emplace_back(value);
            return true;
        }
    }
    if (const kx::DbObjectReader* reference = toObjectReader(state, index)) {
        variables.emplace_back(*reference);
        return true;
    }
    for (const char* typeName : kAppendTypesAfterObject) {
        if (kx::IValue* value = userdataValue(state, index, typeName)) {
            variables.emplace_back(value);
            value->dec();
            return true;
        }
    }
    variables.emplace_back();
    return false;
}

bool appendVariables(lua_State* state, int first, std::vector<kx::Variable>& variables) {
    first = lua_absindex(state, first);
    const int top = lua_gettop(state);
    bool allTaken = true;
    for (int i = first; i <= top; ++i) {
        switch (lua_type(state, i)) {
            case LUA_TBOOLEAN:
            case LUA_TNUMBER:
            case LUA_TSTRING:
                appendVariable(state, i, variables);
                break;
            case LUA_TUSERDATA:
                if (!appendVariable(state, i, variables)) {
                    allTaken = false;
                    kx::logWrite(L"lua_io",
                                 kx::logOrigin(kSource, __LINE__) +
                                     kx::formatWString(L"输出变量 %d 失败", i),
                                 3, true);
                }
                break;
            default:
                break;
        }
    }
    return allTaken;
}

}  // namespace lua
