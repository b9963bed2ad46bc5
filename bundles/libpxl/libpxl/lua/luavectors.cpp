/*
 * Gives scripts fifteen list types out of one class template. A small struct per type names the
 * value class that holds the list, the family of functions that moves items to and from Lua, and a
 * table of texts and checking rules. A method call fetches the list inside the counted value,
 * checks the kind of the argument, reads it and only then changes the list, so holders of the same
 * value see the change. Static initialisers register the types, and the exported functions at the
 * end wrap existing values or hand out the list behind a userdata.
 */
#include "lua/luavectors.h"

#include <QString>
#include <cmath>
#include <cstdint>

#include "kx/value/valuearrays.h"
#include "lua/luabrush.h"
#include "lua/luacalendar.h"
#include "lua/luacolor.h"
#include "lua/luafont.h"
#include "lua/luageometry.h"
#include "lua/luaobject.h"
#include "lua/luapen.h"
#include "lua/scriptlibrary.h"

namespace lua {

namespace {

// How the value argument of setAt, insert and push_back is checked and read.
enum class Rule {
    Boolean,          // Lua boolean only
    Real,             // Lua number only, read as a real
    NumberOrNumeric,  // number or numeric string, read as a real
    AnyReal,          // anything; what is no number reads as 0
    Integer,          // Lua number only, read with lua_tointegerx (0 without an exact value)
    Conversion,       // anything with an exact integer conversion
    AnyInteger,       // anything; what has no integer conversion reads as 0
    Text,             // string or number
    UserdataElement,  // a userdata, then the element type's check
    Element,          // the element type's check at once
    ObjectHandle,     // an Object handle or `this`
};

// The kind check made before anything is read.
bool passesKind(lua_State* state, int index, Rule rule) {
    switch (rule) {
        case Rule::Boolean:
            return lua_type(state, index) == LUA_TBOOLEAN;
        case Rule::Real:
        case Rule::Integer:
            return lua_type(state, index) == LUA_TNUMBER;
        case Rule::NumberOrNumeric:
            // lua_isnumber also accepts a string that converts to a number, so "2.5" passes here
            // but fails under Real, which looks at the type alone.
            return lua_isnumber(state, index) != 0;
        case Rule::Text:
            return lua_isstring(state, index) != 0;
        case Rule::UserdataElement:
        case Rule::ObjectHandle:
            return lua_isuserdata(state, index) != 0;
        case Rule::AnyReal:
        case Rule::Conversion:
        case Rule::AnyInteger:
        case Rule::Element:
            // These rules leave the decision to the read step: Conversion can still refuse there,
            // AnyReal and AnyInteger fall back to 0, and Element relies on the type's own check.
            return true;
    }
    return false;
}

// A real truncated toward zero when it fits a 64-bit integer; false for NaN, infinities and
// values beyond the range.
bool realToInt64(double v, long long& out) {
    // A comparison with NaN is false, so testing for the accepted range and negating the result
    // rejects NaN along with the infinities.
    if (!(v > -9223372036854775808.0 - 1.0 && v < 9223372036854775808.0)) return false;
    const double truncated = std::trunc(v);
    if (truncated < -9223372036854775808.0 || truncated >= 9223372036854775808.0) return false;
    // The cast is defined only for values inside the 64-bit range, so it has to follow both tests.
    // For example, 3.9 becomes 3 and -2.7 becomes -2.
    out = static_cast<long long>(truncated);
    return true;
}

// ---- element families: how items are read from and pushed to Lua

struct BoolItems {
    static bool read(lua_State* state, int index, Rule, bool& out) {
        out = lua_toboolean(state, index) != 0;
        return true;
    }
    static void push(lua_State* state, bool item) { lua_pushboolean(state, item); }
    // Takes arguments from the bottom of the stack and stops at the first that is no boolean:
    // new(true, false, 1, true) gives a list of two items.
    static void fillNew(lua_State* state, std::vector<bool>& list) {
        for (int i = 1, top = lua_gettop(state); i <= top; ++i) {
            if (lua_type(state, i) != LUA_TBOOLEAN) break;
            list.push_back(lua_toboolean(state, i) != 0);
        }
    }
};

struct RealItems {
    static bool read(lua_State* state, int index, Rule, double& out) {
        // lua_tonumberx gives 0 for what is no number. Only AnyReal lets such an argument come
        // this far, because passesKind screens the other two rules for reals.
        out = lua_tonumberx(state, index, nullptr);
        return true;
    }
    static void push(lua_State* state, double item) { lua_pushnumber(state, item); }
    static void fillNew(lua_State* state, std::vector<double>& list) {
        for (int i = 1, top = lua_gettop(state); i <= top; ++i) {
            // Numeric strings count as numbers here, so new(1, "2.5", "x", 4) yields 1 and 2.5 and
            // ends at "x".
            if (!lua_isnumber(state, i)) break;
            list.push_back(lua_tonumberx(state, i, nullptr));
        }
    }
};

struct IntItems {
    static bool read(lua_State* state, int index, Rule rule, long long& out) {
        int exact = 0;
        const lua_Integer value = lua_tointegerx(state, index, &exact);
        // The rules part ways for a value without an exact integer, such as 3.5. Under Conversion,
        // setAt refuses it and the old item stays; under Integer and AnyInteger, insert and
        // push_back store 0. A value like 3.0 is exact and becomes 3 under each of them.
        if (rule == Rule::Conversion && !exact) return false;
        out = exact ? static_cast<long long>(value) : 0;
        return true;
    }
    static void push(lua_State* state, long long item) { lua_pushinteger(state, item); }
    static void fillNew(lua_State* state, std::vector<long long>& list) {
        for (int i = 1, top = lua_gettop(state); i <= top; ++i) {
            if (!lua_isnumber(state, i)) break;
            // A real without a 64-bit integer value (NaN, infinities, beyond the range) ends
            // the list like any other argument that is no number.
            long long item = 0;
            // Reals are truncated here and not tested for exactness: new(3.9) stores 3, whereas
            // push_back(3.9) stores 0 through read.
            if (!realToInt64(lua_tonumberx(state, i, nullptr), item)) break;
            list.push_back(item);
        }
    }
};

struct TextItems {
    static bool read(lua_State* state, int index, Rule, std::string& out) {
        // lua_tolstring turns a number argument into a string in place on the stack and returns
        // memory owned by Lua, so the text is copied into out at once.
        const char* text = lua_tolstring(state, index, nullptr);
        if (!text) return false;
        out = text;  // up to the first zero byte
        return true;
    }
    static void push(lua_State* state, const std::string& item) {
        lua_pushstring(state, item.c_str());
    }
    static void fillNew(lua_State* state, std::vector<std::string>& list) {
        for (int i = 1, top = lua_gettop(state); i <= top; ++i) {
            if (!lua_isstring(state, i)) break;
            list.emplace_back(lua_tolstring(state, i, nullptr));
        }
    }
};

// Items of a script value type: read through its check, pushed as a new value holding a copy.
template <class Item, Item* (*check)(lua_State*, int), void (*pushCopy)(lua_State*, const Item&)>
struct ValueItems {
    static bool read(lua_State* state, int index, Rule, Item& out) {
        // A null from the check means there is no item to copy; the calling method then leaves the
        // list as it was.
        const Item* item = check(state, index);
        if (!item) return false;
        out = *item;
        return true;
    }
    static void push(lua_State* state, const Item& item) { pushCopy(state, item); }
    // new ignores its arguments for these types and starts with an empty list, which the script
    // fills with push_back.
    static void fillNew(lua_State*, std::vector<Item>&) {}
};

struct ObjectItems {
    static bool read(lua_State* state, int index, Rule, kx::DbObjectReader& out) {
        const kx::DbObjectReader* reference = toObjectReader(state, index);
        if (!reference) return false;
        out = *reference;
        return true;
    }
    static void push(lua_State* state, const kx::DbObjectReader& item) { pushObject(state, item); }
    static void fillNew(lua_State*, std::vector<kx::DbObjectReader>&) {}
};

// ---- the fifteen vector types

struct VectorInfo {
    // Serves as script library name, metatable name and method table name at once, so the three
    // cannot drift apart.
    const char* name;
    // What tostring shows, with %1 replaced by the number of items: an IntVector of three gives
    // "vector<kx::Int> size:3".
    const char* text;
    const char* invalidKey;  // null: such a key reads as nil
    // Message of the argument error raised when a key is looked up on a receiver of another type.
    const char* receiverCheck;
    // Each writing method has its own rule because they differ within a type. For DoubleVector,
    // setAt wants a real Lua number, insert also takes "2.5", and push_back takes anything.
    Rule setAtRule;
    Rule insertRule;
    Rule pushRule;
    // When false, at converts its index and does not insist on a number. For ColorVector, at("1")
    // reads item 1, and an argument that cannot be converted reads item 0.
    bool atChecksIndex;
};

// The struct name is also the name scripts see, so renaming a struct changes the script interface.
// The remaining arguments fill VectorInfo in the order its fields are declared, so that order and
// the uses below must change together.
#define KX_VECTOR_TYPE(Type, ValueClass, Items, ...)             \
    struct Type {                                                \
        using Value = kx::ValueClass;                            \
        using Elements = Items;                                  \
        static constexpr VectorInfo info = {#Type, __VA_ARGS__}; \
    };

using R = Rule;
using BrushItems = ValueItems<kx::KxBrush, checkBrush, pushBrush>;
using ColorItems = ValueItems<kx::KxColor, checkColor, pushColor>;
using DateItems = ValueItems<kx::Date, checkDate, pushDate>;
using DateTimeItems = ValueItems<kx::DateTime, checkDateTime, pushDateTime>;
using FontItems = ValueItems<QFont, checkFont, pushFont>;
using PenItems = ValueItems<kx::KxPen, checkPen, pushPen>;
using PointItems = ValueItems<QPointF, checkPoint, pushPoint>;
using RectItems = ValueItems<QRectF, checkRect, pushRect>;
using SizeItems = ValueItems<QSizeF, checkSize, pushSize>;
using TimeItems = ValueItems<kx::Time, checkTime, pushTime>;

// The arguments after the item family are the tostring text, the message for an unusable key, the
// message for a wrong receiver, the rules for setAt, insert and push_back, and whether at checks
// its index type.
KX_VECTOR_TYPE(BoolVector, ValueBoolArray, BoolItems, "vector<bool> size:%1", "invalid BoolVector",
               "must be a vector<Bool>.", R::Boolean, R::Boolean, R::Boolean, true)
KX_VECTOR_TYPE(BrushVector, ValueBrushArray, BrushItems, "vector<Brush> size:%1", nullptr,
               "must be a vector<Brush>.", R::UserdataElement, R::UserdataElement,
               R::UserdataElement, true)
KX_VECTOR_TYPE(ColorVector, ValueColorArray, ColorItems, "vector<Color> size:%1",
               "invalid ColorVector", "must be a vector<Color>.", R::Element, R::UserdataElement,
               R::UserdataElement, false)
KX_VECTOR_TYPE(DateVector, ValueDateArray, DateItems, "vector<Date> size:%1", "invalid DateVector",
               "must be a vector<DateVector>.", R::Element, R::UserdataElement, R::UserdataElement,
               true)
KX_VECTOR_TYPE(DateTimeVector, ValueDateTimeArray, DateTimeItems, "vector<DateTime> size:%1",
               "invalid DateTimeVector", "must be a Vector<DateTime>.", R::Element,
               R::UserdataElement, R::UserdataElement, true)
KX_VECTOR_TYPE(DoubleVector, ValueRealArray, RealItems, "vector<kx::Real> size:%1",
               "invalid RealVector", "must be a vector<double>.", R::Real, R::NumberOrNumeric,
               R::AnyReal, true)
KX_VECTOR_TYPE(FontVector, ValueFontArray, FontItems, "vector<Font> size:%1", "invalid FontVector",
               "must be a vector<Font>.", R::UserdataElement, R::UserdataElement,
               R::UserdataElement, true)
KX_VECTOR_TYPE(IntVector, ValueIntArray, IntItems, "vector<kx::Int> size:%1", "invalid IntVector",
               "must be a vector<kx::Int>.", R::Conversion, R::Integer, R::AnyInteger, true)
KX_VECTOR_TYPE(ObjectVector, ValueObjectArray, ObjectItems, "vector<kx::DbObject> size:%1",
               "invalid ObjectVector", "must be a vector<kx::DbObject>.", R::ObjectHandle,
               R::ObjectHandle, R::ObjectHandle, true)
KX_VECTOR_TYPE(PenVector, ValuePenArray, PenItems, "vector<Pen> size:%1", "invalid PenVector",
               "must be a vector<PenVector>.", R::UserdataElement, R::UserdataElement, R::Element,
               true)
KX_VECTOR_TYPE(PointVector, ValuePointArray, PointItems, "vector<Point> size:%1",
               "invalid PointVector", "must be a Vector<Point>.", R::UserdataElement,
               R::UserdataElement, R::Element, true)
KX_VECTOR_TYPE(RectVector, ValueRectArray, RectItems, "vector<Rect> size:%1", "invalid RectVector",
               "must be a vector<Rect>.", R::UserdataElement, R::UserdataElement, R::Element, true)
KX_VECTOR_TYPE(SizeVector, ValueSizeArray, SizeItems, "vector<Size> size:%1", "invalid SizeVector",
               "must be a Vector<Size>.", R::UserdataElement, R::UserdataElement, R::Element, true)
KX_VECTOR_TYPE(StringVector, ValueStringArray, TextItems, "vector<string> size:%1",
               "invalid StringVector", "must be a vector<string>.", R::Text, R::Text, R::Text, true)
KX_VECTOR_TYPE(TimeVector, ValueTimeArray, TimeItems, "vector<Time> size:%1", "invalid TimeVector",
               "must be a vector<Time>.", R::UserdataElement, R::UserdataElement, R::Element, true)

#undef KX_VECTOR_TYPE

// The methods, metamethods and opener of one vector type T.
template <class T>
struct Vector {
    using List = typename T::Value::Payload;
    using Item = typename List::value_type;
    using Elements = typename T::Elements;

    // A static inside the function is built on first use, so registration during static
    // initialisation finds the table ready whatever the order of initialisers.
    static ScriptMethodTable& table() {
        static ScriptMethodTable methods(T::info.name);
        return methods;
    }

    // The cast is unchecked and relies on the metatable name: pushValue and create attach this
    // type's name only to an instance of its value class. The result points into the value's own
    // payload, which is why changes through it are shared.
    static List* listOf(kx::IValue* value) {
        return value ? &static_cast<typename T::Value*>(value)->payload() : nullptr;
    }

    // The receiver's list (null when it holds none) and the index of the first argument.
    static List* self(lua_State* state, int* first) {
        return listOf(checkSelf(state, T::info.name, first)->value);
    }

    // The index argument as a signed 32-bit number (the low 32 bits of the Lua integer).
    static int readIndex(lua_State* state, int index) {
        // Going through the unsigned type keeps just the low half: 4294967297 becomes 1. -1 stays
        // -1 and is then refused by validIndex, and an argument without an integer value counts as
        // index 0.
        const auto low = static_cast<uint32_t>(lua_tointegerx(state, index, nullptr));
        return static_cast<int32_t>(low);
    }

    static bool validIndex(const List& list, int i) {
        // Indexes start at 0, so the list's size itself is out of range. The sign is tested first
        // because the cast would turn a negative index into a huge one.
        return i >= 0 && static_cast<size_t>(i) < list.size();
    }

    static bool readItem(lua_State* state, int index, Rule rule, Item& out) {
        return Elements::read(state, index, rule, out);
    }

    static int size(lua_State* state) {
        int first = 1;
        List* list = self(state, &first);
        lua_pushinteger(state, list ? static_cast<lua_Integer>(list->size()) : 0);
        return 1;
    }

    static int at(lua_State* state) {
        int first = 1;
        List* list = self(state, &first);
        // The list is dereferenced below only when this is true, so a userdata without a value
        // gives nil like an index out of range.
        const bool indexed =
            list && (!T::info.atChecksIndex || lua_type(state, first) == LUA_TNUMBER);
        const int i = indexed ? readIndex(state, first) : -1;
        if (!indexed || !validIndex(*list, i)) {
            lua_pushnil(state);
            return 1;
        }
        // Copying the item into a plain variable matters for vector<bool>, whose element access
        // returns a proxy object and not a bool.
        const Item item = (*list)[static_cast<size_t>(i)];
        Elements::push(state, item);
        return 1;
    }

    static int setAt(lua_State* state) {
        int first = 1;
        List* list = self(state, &first);
        const int valueIndex = first + 1;
        bool replaced = false;
        if (list && lua_type(state, first) == LUA_TNUMBER &&
            passesKind(state, valueIndex, T::info.setAtRule)) {
            const int i = readIndex(state, first);
            Item item{};
            // The value is read before the index is tested, so the element type's check runs even
            // when the index is out of range. insert does it the other way round.
            const bool obtained = readItem(state, valueIndex, T::info.setAtRule, item);
            if (obtained && validIndex(*list, i)) {
                (*list)[static_cast<size_t>(i)] = item;
                replaced = true;
            }
        }
        // The script gets true only when an item was really replaced; a bad index, a wrong kind or
        // a missing list all give false.
        lua_pushboolean(state, replaced);
        return 1;
    }

    static int pushBack(lua_State* state) {
        int first = 1;
        List* list = self(state, &first);
        // A value of the wrong kind is dropped without a result, so the script can notice it only
        // by the unchanged size.
        if (!list || !passesKind(state, first, T::info.pushRule)) return 0;
        Item item{};
        if (readItem(state, first, T::info.pushRule, item)) list->push_back(item);
        return 0;
    }

    static int popBack(lua_State* state) {
        int first = 1;
        List* list = self(state, &first);
        // Calling pop_back on an empty std::vector is undefined, so an empty list is left alone.
        if (list && !list->empty()) list->pop_back();
        return 0;
    }

    static int insert(lua_State* state) {
        int first = 1;
        List* list = self(state, &first);
        const int valueIndex = first + 1;
        if (!list || lua_type(state, first) != LUA_TNUMBER ||
            !passesKind(state, valueIndex, T::info.insertRule))
            return 0;
        const int i = readIndex(state, first);
        // The position must be that of an existing item. Inserting at the size is ignored, so an
        // empty list can only be started with push_back; in a list of three, positions 0 to 2
        // work.
        if (!validIndex(*list, i)) return 0;
        Item item{};
        if (readItem(state, valueIndex, T::info.insertRule, item))
            list->insert(list->begin() + i, item);
        return 0;
    }

    static int remove(lua_State* state) {
        int first = 1;
        List* list = self(state, &first);
        if (!list || lua_type(state, first) != LUA_TNUMBER) return 0;
        const int i = readIndex(state, first);
        // Later items move down by one: after remove(0) on a, b, c, item 0 is b. A script that
        // removes while counting upwards has to allow for that.
        if (validIndex(*list, i)) list->erase(list->begin() + i);
        return 0;
    }

    static int index(lua_State* state) {
        if (!luaL_testudata(state, 1, T::info.name))
            return luaL_argerror(state, 1, T::info.receiverCheck);
        // lua_isstring is also true for numbers, so v[1] enters this branch and luaL_checktype
        // raises a type error. Items are reached through at, not through brackets. Keys of other
        // kinds, such as a boolean, fall through to the code below.
        if (lua_isstring(state, 2)) {
            luaL_checktype(state, 2, LUA_TSTRING);
            return dispatchIndex(state, table(), lua_tostring(state, 2));
        }
        // Returning no result from __index makes the lookup give nil.
        if (!T::info.invalidKey) return 0;
        return raiseError(state, T::info.invalidKey);
    }

    static int toString(lua_State* state) {
        List* list = listOf(testValue(state, 1, T::info.name));
        if (!list) return 0;
        const QByteArray text =
            QString::fromUtf8(T::info.text).arg(static_cast<qlonglong>(list->size())).toUtf8();
        lua_pushlstring(state, text.constData(), static_cast<size_t>(text.size()));
        return 1;
    }

    static int collect(lua_State* state) {
        // An argument of another type is ignored, so collectValue only sees userdata carrying this
        // type's metatable.
        if (!luaL_testudata(state, 1, T::info.name)) return 0;
        return collectValue(state);
    }

    // Arguments are read from stack position 1, so scripts call it with a dot. With a colon the
    // module table would be the first argument, and collecting would stop there with an empty
    // list.
    static int create(lua_State* state) {
        auto* value = new typename T::Value(static_cast<List*>(nullptr));
        try {
            Elements::fillNew(state, value->payload());
        } catch (...) {
            // Growing the list can throw while no userdata holds the value yet, so its only
            // reference has to be given back here.
            value->dec();
            throw;
        }
        // False for addRef hands the creating reference over to the userdata; adding another would
        // keep the value alive after collection.
        pushValueUserdata(state, value, T::info.name, false);
        return 1;
    }

    static int open(lua_State* state) {
        luaL_newmetatable(state, T::info.name);
        lua_pushvalue(state, -1);
        lua_setfield(state, -2, "__index");
        static const luaL_Reg metamethods[] = {
            {"__tostring", toString}, {"__index", index}, {"__gc", collect}, {nullptr, nullptr}};
        luaL_setfuncs(state, metamethods, 0);
        static const luaL_Reg module[] = {{"new", create}, {nullptr, nullptr}};
        // The table with new is the opener's single result. The metatable remains reachable
        // through the registry, where luaL_newmetatable stored it.
        luaL_newlib(state, module);
        return 1;
    }

    static void pushValue(lua_State* state, kx::IValue* value, bool addRef) {
        // This test is what makes the unchecked cast in listOf valid later on. It also turns a
        // null value into nil, and on this path a caller passing addRef false still owns its
        // reference.
        if (!dynamic_cast<typename T::Value*>(value)) {
            lua_pushnil(state);
            return;
        }
        pushValueUserdata(state, value, T::info.name, addRef);
    }

    static List* check(lua_State* state, int index) {
        auto* block = static_cast<ValueUserdata*>(luaL_checkudata(state, index, T::info.name));
        return listOf(block->value);
    }

    // Registers the library and fills the method table, in the builder's order.
    static bool registerType() {
        // The return value is always true, so the chain of && below runs through every type and
        // does not stop early.
        registerScriptLibrary(T::info.name, open);
        ScriptMethodTable& methods = table();
        methods.add("size", size, false);
        methods.add("at", at, false);
        methods.add("setAt", setAt, false);
        methods.add("push_back", pushBack, false);
        methods.add("pop_back", popBack, false);
        methods.add("insert", insert, false);
        methods.add("remove", remove, false);
        return true;
    }
};

[[maybe_unused]] const bool vectorsRegistered =
    Vector<BoolVector>::registerType() && Vector<BrushVector>::registerType() &&
    Vector<ColorVector>::registerType() && Vector<DateVector>::registerType() &&
    Vector<DateTimeVector>::registerType() && Vector<DoubleVector>::registerType() &&
    Vector<FontVector>::registerType() && Vector<IntVector>::registerType() &&
    Vector<ObjectVector>::registerType() && Vector<PenVector>::registerType() &&
    Vector<PointVector>::registerType() && Vector<RectVector>::registerType() &&
    Vector<SizeVector>::registerType() && Vector<StringVector>::registerType() &&
    Vector<TimeVector>::registerType();

}  // namespace

// The template lives in an unnamed namespace, so these generated functions are how other sources
// reach it.
#define KX_VECTOR_PUSH(Type)                                                   \
    void push##Type##Value(lua_State* state, kx::IValue* value, bool addRef) { \
        Vector<Type>::pushValue(state, value, addRef);                         \
    }

KX_VECTOR_PUSH(BoolVector)
KX_VECTOR_PUSH(BrushVector)
KX_VECTOR_PUSH(ColorVector)
KX_VECTOR_PUSH(DateVector)
KX_VECTOR_PUSH(DateTimeVector)
KX_VECTOR_PUSH(DoubleVector)
KX_VECTOR_PUSH(FontVector)
KX_VECTOR_PUSH(IntVector)
KX_VECTOR_PUSH(ObjectVector)
KX_VECTOR_PUSH(PenVector)
KX_VECTOR_PUSH(PointVector)
KX_VECTOR_PUSH(RectVector)
KX_VECTOR_PUSH(SizeVector)
KX_VECTOR_PUSH(StringVector)
KX_VECTOR_PUSH(TimeVector)

#undef KX_VECTOR_PUSH

std::vector<kx::KxColor>* checkColorVector(lua_State* state, int index) {
    // The list belongs to the value behind the userdata. The pointer is good only while something
    // keeps that value referenced, such as the userdata staying on the stack.
    return Vector<ColorVector>::check(state, index);
}

std::vector<double>* checkDoubleVector(lua_State* state, int index) {
    return Vector<DoubleVector>::check(state, index);
}

std::vector<std::string>* checkStringVector(lua_State* state, int index) {
    return Vector<StringVector>::check(state, index);
}

}  // namespace lua
