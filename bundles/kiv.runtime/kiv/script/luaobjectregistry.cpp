#include "kiv/script/luaobjectregistry.h"

#include <cstdarg>
#include <exception>
#include <memory>
#include <vector>

#include "kiv/script/lualock.h"
#include "kiv/script/luarunable.h"
#include "kiv/support/format.h"

namespace kiv::lua {

const char* const kClassMeta = "_CLASS_";
const char* const kObjectMeta = "_OBJECT_";

namespace {

[[noreturn]] void raise(lua_State* L, const char* format, ...) {
    va_list args;
    va_start(args, format);
    lua_pushvfstring(L, format, args);
    va_end(args);
    lua_error(L);
    __builtin_unreachable();
}

std::string keyAt(lua_State* L, int index) {
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return std::string(text, length);
}

void pushClass(lua_State* L, LuaClassInfo* info) {
    if (!info->classObject) {
        lua_pushnil(L);
        return;
    }
    auto** slot = static_cast<LuaClassInfo**>(lua_newuserdata(L, sizeof(LuaClassInfo*)));
    *slot = info;
    luaL_setmetatable(L, kClassMeta);
}

// "new" of a class: a new owned instance, initialised with the further values when there are.
int classNew(lua_State* L) {
    LuaClassInfo* info = toClassInfo(L, 1);
    if (!info) {
        logLuaScript("ERROR:create method must be look like type:new()");
        return 0;
    }
    if (!info->classObject) return 0;
    const int arguments = lua_gettop(L);
    IScriptObject* instance = nullptr;
    {
        ScriptUnlock unlock;
        instance = info->classObject->create(nullptr);
        if (instance) info->build(instance);
    }
    if (!instance) return 0;
    info->registry->pushObject(L, instance, info);
    if (arguments > 1) {
        LuaRunable runable(L, info->registry, LuaRunable::Construct, std::string(), -1, 2, 3,
                           arguments);
        ScriptRunable handle(&runable);
        ScriptUnlock unlock;
        instance->create(&handle);
    }
    return 1;
}

int classToString(lua_State* L) {
    LuaClassInfo* info = toClassInfo(L, 1);
    if (!info) return 0;
    const char* name = info->classObject ? info->classObject->className() : nullptr;
    lua_pushstring(L, name ? name : "unknown class");
    return 1;
}

int classGc(lua_State*) {
    return 0;
}

// A method bound by name; the index is looked up in the class of the object it is called on,
// so a member read between the look-up and the call cannot change which method runs.
int invokeObjectMethod(lua_State* L) {
    LuaObjectBox* box = toObjectBox(L, 1);
    if (!box) return 0;
    const std::string name = keyAt(L, lua_upvalueindex(1));
    auto method = box->classInfo->methodIndex.find(name);
    if (method == box->classInfo->methodIndex.end() || method->second < 0) {
        raise(L, "ERROR: invalid function or attribute %s.%s", box->displayName(), name.c_str());
    }
    if (!box->object) return 0;
    const int count = lua_gettop(L);
    LuaRunable runable(L, box->registry, LuaRunable::Call, name, method->second, 2, count, count);
    ScriptRunable handle(&runable);
    bool ok = false;
    try {
        ScriptUnlock unlock;
        ok = box->object->call(handle);
    } catch (const std::exception&) {
        if (lua_type(L, -1) == LUA_TSTRING) logLuaScript(lua_tostring(L, -1));
        return 0;
    }
    return ok ? runable.written() : 0;
}

// Answers whether the key at 2 is a name; a number raises the argument error.
bool checkKey(lua_State* L) {
    const int type = lua_type(L, 2);
    if (type == LUA_TNUMBER) luaL_checktype(L, 2, LUA_TSTRING);
    return type == LUA_TSTRING;
}

// Reads (results: the values the getter wrote) or assigns the named attribute.
int accessAttribute(lua_State* L, LuaObjectBox* box, const std::string& key, bool write) {
    const char* name = box->displayName();
    auto& table = box->classInfo->attributeTable;
    auto attribute = table.find(key);
    if (attribute == table.end()) {
        raise(
            L,
            write ? "ERROR: invalid attribute %s.%s" : "ERROR: invalid function or attribute %s.%s",
            name, key.c_str());
    }
    if (!(write ? attribute->second.writable : attribute->second.readable)) {
        raise(L, write ? "ERROR: attribute unwriteable %s.%s" : "ERROR: attribute unreadable %s.%s",
              name, key.c_str());
    }
    const int count = lua_gettop(L);
    LuaRunable runable(L, box->registry, write ? LuaRunable::Set : LuaRunable::Get, key,
                       attribute->second.index, 3, count, count);
    bool ok = false;
    if (box->object) {
        ScriptRunable handle(&runable);
        ScriptUnlock unlock;
        ok = write ? box->object->set(handle) : box->object->get(handle);
    }
    if (!ok) {
        raise(L, write ? "ERROR: write attribute %s.%s" : "ERROR: read attribute %s.%s", name,
              key.c_str());
    }
    return write ? 0 : runable.written();
}

int registryObjectIndex(lua_State* L) {
    LuaObjectBox* box = toObjectBox(L, 1);
    if (!box || !checkKey(L)) return 0;
    const std::string key = keyAt(L, 2);
    LuaClassInfo* info = box->classInfo;
    auto method = info->methodIndex.find(key);
    if (method != info->methodIndex.end() && method->second >= 0) {
        lua_pushvalue(L, 2);
        lua_pushcclosure(L, invokeObjectMethod, 1);
        return 1;
    }
    return accessAttribute(L, box, key, false);
}

int objectNewIndex(lua_State* L) {
    LuaObjectBox* box = toObjectBox(L, 1);
    if (!box || !checkKey(L)) return 0;
    return accessAttribute(L, box, keyAt(L, 2), true);
}

// Each userdata counts once: the slot is cleared, so a second call on it does nothing.
int registryObjectGc(lua_State* L) {
    auto** slot = static_cast<LuaObjectBox**>(luaL_testudata(L, 1, kObjectMeta));
    if (!slot || !*slot) return 0;
    LuaObjectBox* box = *slot;
    *slot = nullptr;
    --box->userdata;
    if (box->ownership == LuaObjectBox::Owned && box->userdata <= 0) box->registry->dropOwned(box);
    return 0;
}

int registryObjectToString(lua_State* L) {
    LuaObjectBox* box = toObjectBox(L, 1);
    if (!box) return 0;
    lua_pushfstring(L, "%s", box->object ? box->object->className() : nullptr);
    return 1;
}

int openClassType(lua_State* L) {
    luaL_checkversion(L);
    static const luaL_Reg methods[] = {
        {"new", classNew}, {"__tostring", classToString}, {"__gc", classGc}, {nullptr, nullptr}};
    luaL_newmetatable(L, kClassMeta);
    luaL_setfuncs(L, methods, 0);
    lua_pushvalue(L, -1);
    lua_setfield(L, -2, "__index");
    lua_pop(L, 1);
    lua_newtable(L);
    return 1;
}

int openObjectType(lua_State* L) {
    luaL_checkversion(L);
    static const luaL_Reg methods[] = {{"__index", registryObjectIndex},
                                       {"__newindex", objectNewIndex},
                                       {"__gc", registryObjectGc},
                                       {"__tostring", registryObjectToString},
                                       {nullptr, nullptr}};
    luaL_newmetatable(L, kObjectMeta);
    luaL_setfuncs(L, methods, 0);
    lua_pop(L, 1);
    lua_newtable(L);
    return 1;
}

}  // namespace

LuaObjectBox* toObjectBox(lua_State* L, int index) {
    auto** slot = static_cast<LuaObjectBox**>(luaL_testudata(L, index, kObjectMeta));
    return slot ? *slot : nullptr;
}

LuaClassInfo* toClassInfo(lua_State* L, int index) {
    auto** slot = static_cast<LuaClassInfo**>(luaL_testudata(L, index, kClassMeta));
    return slot ? *slot : nullptr;
}

void LuaClassInfo::build(IScriptObject* object) {
    if (built || !object) return;
    std::vector<std::string> names;
    object->methods(names);
    for (size_t i = 0; i < names.size(); ++i) methodIndex[names[i]] = static_cast<int>(i);
    std::vector<ScriptAttribute> attributes;
    object->attributes(attributes);
    for (size_t i = 0; i < attributes.size(); ++i) {
        Attribute& entry = attributeTable[attributes[i].name];
        entry.readable = attributes[i].readable;
        entry.writable = attributes[i].writable;
        entry.index = static_cast<int32_t>(i);
    }
    built = true;
}

void LuaObjectBox::push(lua_State* L) {
    if (!object) {
        lua_pushnil(L);
        return;
    }
    auto** slot = static_cast<LuaObjectBox**>(lua_newuserdata(L, sizeof(LuaObjectBox*)));
    *slot = this;
    ++userdata;
    luaL_setmetatable(L, kObjectMeta);
}

const char* LuaObjectBox::displayName() const {
    const char* name = nullptr;
    if (object) {
        name = object->className();
    } else if (classInfo && classInfo->classObject) {
        name = classInfo->classObject->className();
    }
    return name ? name : "(null)";
}

LuaObjectRegistry::~LuaObjectRegistry() {
    clear();
}

void LuaObjectRegistry::setContext(IScriptContext* context) {
    if (context == context_) return;
    clear();
    context_ = context;
    selfClass_ = LuaClassInfo(context, this);
    selfBox_.object = context;
    if (!context) return;
    selfClass_.build(context);
    std::vector<IScriptObject*> classObjects;
    context->classes(classObjects);
    for (IScriptObject* classObject : classObjects) addClass(classObject);
    std::vector<ScriptGlobal> globals;
    context->globals(globals);
    for (const ScriptGlobal& global : globals) addGlobal(global);
}

bool LuaObjectRegistry::addClass(IScriptObject* classObject) {
    const char* name = classObject ? classObject->className() : nullptr;
    if (!name || classes_.count(name)) return false;
    classes_[name] = new LuaClassInfo(classObject, this);
    return true;
}

bool LuaObjectRegistry::addGlobal(const ScriptGlobal& global) {
    const std::string name = global.name ? global.name : "";
    const char* failure = nullptr;
    LuaClassInfo* info = nullptr;
    if (classes_.count(name)) {
        failure = "全局对象名称不能与类型重名: %s";
    } else if (globalBoxes_.count(name)) {
        failure = "全局对象名称重名: %s";
    } else {
        const char* className = global.object ? global.object->className() : nullptr;
        info = findClass(className);
        if (!info) failure = "未定义类型的全局对象: %s";
    }
    if (failure) {
        logLuaScript(formatString(failure, name.c_str()));
        return false;
    }
    info->build(global.object);
    globalBoxes_[name] = new LuaObjectBox(info, global.object, this, LuaObjectBox::Global);
    return true;
}

void LuaObjectRegistry::publish(lua_State* L) {
    if (!context_) return;
    luaL_requiref(L, kClassMeta, openClassType, 1);
    lua_pop(L, 1);
    luaL_requiref(L, kObjectMeta, openObjectType, 1);
    lua_pop(L, 1);
    if (context_->className()) {
        selfBox_.push(L);
        lua_setglobal(L, context_->selfName().c_str());
    }
    for (auto& entry : classes_) {
        pushClass(L, entry.second);
        lua_setglobal(L, entry.first.c_str());
    }
    for (auto& entry : globalBoxes_) {
        entry.second->push(L);
        lua_setglobal(L, entry.first.c_str());
    }
}

void LuaObjectRegistry::clear() {
    for (auto& entry : classes_) delete entry.second;
    classes_.clear();
    for (auto& entry : globalBoxes_) delete entry.second;
    globalBoxes_.clear();
}

LuaClassInfo* LuaObjectRegistry::findClass(const char* name) const {
    if (!name) return nullptr;
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second;
}

bool LuaObjectRegistry::pushObject(lua_State* L, IScriptObject* object, LuaClassInfo* classInfo) {
    if (!object) {
        lua_pushnil(L);
        return false;
    }
    if (context_ && object == static_cast<IScriptObject*>(context_) && context_->className()) {
        selfBox_.push(L);
        return true;
    }
    for (auto& entry : globalBoxes_) {
        if (entry.second->object == object) {
            entry.second->push(L);
            return true;
        }
    }
    auto owned = owned_.find(object);
    if (owned != owned_.end()) {
        owned->second->push(L);
        return true;
    }
    if (!classInfo) classInfo = findClass(object->className());
    if (!classInfo) {
        lua_pushnil(L);
        return false;
    }
    if (!classInfo->built) {
        ScriptUnlock unlock;
        classInfo->build(object);
    }
    // The userdata first: a failed allocation then leaves no box behind.
    auto** slot = static_cast<LuaObjectBox**>(lua_newuserdata(L, sizeof(LuaObjectBox*)));
    *slot = nullptr;
    luaL_setmetatable(L, kObjectMeta);
    auto box = std::make_unique<LuaObjectBox>(classInfo, object, this, LuaObjectBox::Owned);
    owned_[object] = box.get();
    box->userdata = 1;
    *slot = box.release();
    return true;
}

void LuaObjectRegistry::dropOwned(LuaObjectBox* box) {
    auto it = owned_.find(box->object);
    if (it != owned_.end() && it->second == box) owned_.erase(it);
    IScriptObject* object = box->object;
    delete box;
    if (object) {
        ScriptUnlock unlock;
        object->release();
    }
}

}  // namespace kiv::lua
