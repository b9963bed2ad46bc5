#include "kiv/script/lua/objectmethods.h"

#include <string>

#include "kiv/base/codepage.h"
#include "kiv/script/lua/storevalues.h"
#include "kiv/store/bfield.h"
#include "kiv/store/bobject.h"

namespace kiv::lua {

namespace {

BObject& objectSelf(lua_State* L, int& first) {
    auto** slot = static_cast<BObject**>(boundOrPlain(L, kObjectType, first));
    static BObject unbound;  // stands in for a value already collected; never bound
    return *slot != nullptr ? **slot : unbound;
}

int objectTable(lua_State* L) {
    int first = 0;
    const BObject& object = objectSelf(L, first);
    if (!object.table().hasData()) {
        lua_pushnil(L);
    } else {
        pushTable(L, object.table());
    }
    return 1;
}

int objectId(lua_State* L) {
    int first = 0;
    pushNarrow(L, objectSelf(L, first).objectId());
    return 1;
}

int objectIsValid(lua_State* L) {
    int first = 0;
    lua_pushboolean(L, objectSelf(L, first).table().hasData());
    return 1;
}

int objectGetValue(lua_State* L) {
    int first = 0;
    const BObject& object = objectSelf(L, first);
    const int index = object.index();
    BField field;
    std::string name;
    if (lua_type(L, first) != LUA_TSTRING || !textArgument(L, first, name) || index < 0 ||
        !object.table().getValue(index, toWide(name), field)) {
        lua_pushnil(L);
        return 1;
    }
    pushFieldValue(L, field);
    return 1;
}

int objectSetValue(lua_State* L) {
    int first = 0;
    BObject& object = objectSelf(L, first);
    std::string name;
    if (lua_type(L, first) != LUA_TSTRING || !textArgument(L, first, name) || object.index() < 0) {
        lua_pushboolean(L, false);
        return 1;
    }
    const std::wstring field = toWide(name);
    lua_pushboolean(L, storeScriptValue(L, first + 1, true, [&](const auto& value) {
                        return object.setValue(field, value);
                    }));
    return 1;
}

BField& fieldSelf(lua_State* L) {
    int first = 0;
    auto** slot = static_cast<BField**>(boundOrPlain(L, kFieldType, first));
    return *slot != nullptr ? **slot : const_cast<BField&>(BField::nil());
}

int fieldTable(lua_State* L) {
    fieldSelf(L);
    lua_pushnil(L);
    return 1;
}

int fieldId(lua_State* L) {
    pushNarrow(L, fieldSelf(L).objectId());
    return 1;
}

int fieldIsValid(lua_State* L) {
    lua_pushboolean(L, fieldSelf(L).isValid());
    return 1;
}

int fieldGetValue(lua_State* L) {
    const BField& field = fieldSelf(L);
    if (!field.isValid()) {
        lua_pushnil(L);
    } else {
        pushFieldValue(L, field);
    }
    return 1;
}

}  // namespace

void pushObject(lua_State* L, const BTable& table, const std::string& id) {
    void** slot = newValueSlot(L, kObjectType);
    *slot = new BObject(table, id);
}

int newObject(lua_State* L) {
    void** slot = newValueSlot(L, kObjectType);
    *slot = new BObject;
    return 1;
}

int objectToString(lua_State* L) {
    auto** slot = static_cast<BObject**>(luaL_checkudata(L, 1, kObjectType));
    std::string name;
    std::string id;
    if (*slot != nullptr) {
        if ((*slot)->table().hasData() && !unicodeToAnsi((*slot)->table().name(), name)) {
            name.clear();
        }
        id = (*slot)->objectId();
    }
    pushNarrow(L, "bobject[table(" + name + ")." + id + "]");
    return 1;
}

int objectGc(lua_State* L) {
    auto** slot = static_cast<BObject**>(luaL_checkudata(L, 1, kObjectType));
    if (BObject* object = *slot) {
        object->table().detachKeepingData();
        delete object;
    }
    *slot = nullptr;
    return 0;
}

void fillObjectMethods(MethodTable& table) {
    table = {{"table", objectTable},
             {"id", objectId},
             {"isValid", objectIsValid},
             {"getValue", objectGetValue},
             {"setValue", objectSetValue}};
}

int fieldToString(lua_State* L) {
    auto** slot = static_cast<BField**>(luaL_checkudata(L, 1, kFieldType));
    pushNarrow(L, "bfield[" + (*slot != nullptr ? (*slot)->objectId() : std::string()) + "]");
    return 1;
}

int fieldGc(lua_State* L) {
    auto** slot = static_cast<BField**>(luaL_checkudata(L, 1, kFieldType));
    delete *slot;
    *slot = nullptr;
    return 0;
}

void fillFieldMethods(MethodTable& table) {
    table = {{"table", fieldTable},
             {"id", fieldId},
             {"isValid", fieldIsValid},
             {"getValue", fieldGetValue}};
}

namespace {

// The object and field types' methods live with the types.
struct Registration {
    Registration() {
        setMethodFill(kObjectType, fillObjectMethods);
        setMethodFill(kFieldType, fillFieldMethods);
    }
} registration;

}  // namespace

}  // namespace kiv::lua
