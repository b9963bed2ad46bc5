#pragma once
// The native classes and objects a host offers to a script engine state: class descriptions,
// the boxes behind object userdata, and the "_CLASS_" and "_OBJECT_" metatables.

#include <cstdint>
#include <map>
#include <string>

#include "kiv/script/luarunable.h"
#include "kiv/script/scriptobject.h"
#include "lua.hpp"

namespace kiv::lua {

class LuaObjectRegistry;

// The methods and attributes of one native class, learnt from the first object of it met.
struct LuaClassInfo {
    struct Attribute {
        uint8_t readable = 0;
        uint8_t writable = 0;
        int32_t index = -1;
    };

    LuaClassInfo(IScriptObject* classObject, LuaObjectRegistry* registry)
        : classObject(classObject), registry(registry) {}
    // Fills the two tables from the object once; a name listed twice keeps its later position.
    void build(IScriptObject* object);

    bool built = false;
    IScriptObject* classObject;
    LuaObjectRegistry* registry;
    std::map<std::string, int> methodIndex;
    std::map<std::string, Attribute> attributeTable;
};

// The target of every object userdata. An owned box lives while some userdata points to it and
// releases its object with the last one; global and self boxes live with the registry.
struct LuaObjectBox {
    enum Ownership : uint8_t { Owned = 0, Global = 2, Self = 4 };

    LuaObjectBox(LuaClassInfo* classInfo, IScriptObject* object, LuaObjectRegistry* registry,
                 Ownership ownership)
        : classInfo(classInfo), object(object), registry(registry), ownership(ownership) {}
    // Pushes a new userdata pointing to the box; nil when the box has no object.
    void push(lua_State* L);
    // The class name shown in script errors.
    const char* displayName() const;

    LuaClassInfo* classInfo;
    IScriptObject* object;
    LuaObjectRegistry* registry;
    Ownership ownership;
    int userdata = 0;  // live userdata pointing here
};

// The classes and globals of one engine's host, and the boxes of the objects scripts own.
class LuaObjectRegistry : public LuaObjectPusher {
public:
    LuaObjectRegistry() = default;
    ~LuaObjectRegistry();
    LuaObjectRegistry(const LuaObjectRegistry&) = delete;
    LuaObjectRegistry& operator=(const LuaObjectRegistry&) = delete;

    // Binds the host: its own class, its classes and its globals. Binding the bound host again
    // does nothing.
    void setContext(IScriptContext* context);
    // The first class of a name wins; false for a later one or a class without name.
    bool addClass(IScriptObject* classObject);
    // False, logged, for a name clash or an object of an unknown class.
    bool addGlobal(const ScriptGlobal& global);
    // Opens the two metatables and stores the host, the classes and the globals as globals.
    void publish(lua_State* L);
    // Deletes the class descriptions and the global boxes (their objects are not released).
    void clear();

    // Pushes the object for a script: the host's or a global's own box, the live box that
    // already owns it, or a new owned box (the script then releases it once). `classInfo`
    // defaults to the class named by the object. Pushes nil and answers false for a null
    // object or an object of no registered class.
    bool pushObject(lua_State* L, IScriptObject* object, LuaClassInfo* classInfo = nullptr);
    bool pushNative(lua_State* L, IScriptObject* object) override { return pushObject(L, object); }
    // Called when the last userdata of an owned box is finalised.
    void dropOwned(LuaObjectBox* box);

    IScriptContext* context() const { return context_; }
    LuaClassInfo* findClass(const char* name) const;
    size_t ownedCount() const { return owned_.size(); }

private:
    IScriptContext* context_ = nullptr;
    LuaClassInfo selfClass_{nullptr, this};
    LuaObjectBox selfBox_{&selfClass_, nullptr, this, LuaObjectBox::Self};
    std::map<std::string, LuaClassInfo*> classes_;
    std::map<std::string, LuaObjectBox*> globalBoxes_;
    std::map<IScriptObject*, LuaObjectBox*> owned_;
};

extern const char* const kClassMeta;   // "_CLASS_"
extern const char* const kObjectMeta;  // "_OBJECT_"

// The box of an object userdata at the index, or null.
LuaObjectBox* toObjectBox(lua_State* L, int index);
// The class of a class userdata at the index, or null.
LuaClassInfo* toClassInfo(lua_State* L, int index);

}  // namespace kiv::lua
