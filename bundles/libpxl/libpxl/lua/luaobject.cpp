#include "lua/luaobject.h"

#include <QMatrix>
#include <string>
#include <vector>

#include "kx/base/log.h"
#include "kx/entity/ecs.h"
#include "kx/entity/entity.h"
#include "kx/entity/set.h"
#include "kx/object/classdefine.h"
#include "kx/object/dbobject.h"
#include "kx/source/runlater.h"
#include "kx/value/values.h"
#include "kx/value/variable.h"
#include "lua/luageometry.h"
#include "lua/luaio.h"
#include "lua/luamethodcall.h"
#include "lua/luathis.h"
#include "lua/scriptlibrary.h"

namespace lua {

namespace {

ScriptMethodTable objectMethods(kObjectType);

constexpr const char kObjectSource[] = "bundles/libpxl/libpxl/lua_object";

kx::ValueObject* handleValue(lua_State* state, int index) {
    return dynamic_cast<kx::ValueObject*>(testValue(state, index, kObjectType));
}

// The reference of the receiver of a built-in entry.
kx::DbObjectReader& selfReference(lua_State* state, int* first) {
    ValueUserdata* block = checkSelf(state, kObjectType, first);
    // Every Object userdata holds a kx::ValueObject (pushObject, pushObjectValue).
    return static_cast<kx::ValueObject*>(block->value)->payload();
}

kx::DbObject* selfObject(lua_State* state, int* first) {
    return selfReference(state, first).object();
}

kx::DbEntity* selfEntity(lua_State* state, int* first) {
    return selfReference(state, first).entity();
}

std::string classNameOf(const kx::DbObject* object) {
    return object ? object->className() : std::string();
}

// ---- deferred release ----

// Lives as long as the process, so a run-later code never outlives it.
class PendingReleases : public kx::IRunlaterResponse {
public:
    void add(kx::DbObject* object) {
        objects_.emplace_back(object);
        schedule();
    }

    // With the run-later queue the objects go when the event loop comes round, after every
    // hook and the native frames around it have returned. Without one (the work would run at
    // once, inside the hook) they go when the outermost script call ends.
    bool schedule() {
        if (!kx::runlaterQueue().append) return false;
        kx::appendRunlater(this, 0);
        return true;
    }

    // Nothing while a script call runs (an event loop inside a hook); its end schedules again.
    void flush() {
        if (ScriptCallScope::active()) return;
        while (!objects_.empty()) {
            std::vector<kx::DbObjectReader> batch;
            batch.swap(objects_);
            for (kx::DbObjectReader& reference : batch) {
                // A released set may already have taken released members with it.
                if (kx::DbObject* object = reference.object()) object->erase();
            }
        }
    }

    int count() const { return static_cast<int>(objects_.size()); }

    void onRunlater(const std::set<int>&) override { flush(); }

private:
    std::vector<kx::DbObjectReader> objects_;
};

PendingReleases& pendingReleases() {
    static auto* pending = new PendingReleases;
    return *pending;
}

int scopeDepth = 0;

// ---- arguments ----

double numberArgument(lua_State* state, int index) {
    return lua_tonumber(state, index);
}

// ---- built-in entries ----

int objectClassName(lua_State* state) {
    const std::string name = classNameOf(selfObject(state, nullptr));
    lua_pushlstring(state, name.data(), name.size());
    return 1;
}

int objectSize(lua_State* state) {
    kx::DbEntity* entity = selfEntity(state, nullptr);
    if (!entity) {
        lua_pushnil(state);
        return 1;
    }
    QSizeF size = entity->boundRect().size();
    if (auto* frame = dynamic_cast<kx::DbECSEntity*>(entity)) {
        size.setWidth(size.width() * frame->ecs().scaleX());
        size.setHeight(size.height() * frame->ecs().scaleY());
    }
    pushSize(state, size);
    return 1;
}

int objectRect(lua_State* state) {
    kx::DbEntity* entity = selfEntity(state, nullptr);
    if (!entity) {
        lua_pushnil(state);
        return 1;
    }
    QRectF rect = entity->boundRect();
    const auto* parent = dynamic_cast<const kx::DbSet*>(entity->parentEntity(false));
    QMatrix matrix;
    if (entity->mapToParent(parent, matrix, false)) rect = matrix.mapRect(rect);
    pushRect(state, rect);
    return 1;
}

bool readProperty(lua_State* state, kx::DbObject* object, const kx::ClassDefine* classDefine,
                  const std::string& name) {
    if (!classDefine) return false;
    const kx::ParameterTable::Property& property = classDefine->findPropertyDefine(name);
    if (!property.isValid()) return false;
    kx::Variable value;
    if (object->get(name, value, kx::PRR_NORMAL) == kx::RES_ERROR ||
        !pushVariable(state, property.type(),
                      property.hasAccess(kx::ParameterTable::Property::AccessArray), value))
        lua_pushnil(state);
    return true;
}

int objectGet(lua_State* state) {
    int first = 0;
    kx::DbObject* object = selfObject(state, &first);
    if (!object) return raiseError(state, "lua_object: invalid object");
    std::string name;
    if (!textArgument(state, first, name))
        return raiseError(state, "lua_object: invalid property name");
    if (readProperty(state, object, object->classDefine(), name)) return 1;
    if (readProperty(state, object, &object->agentClassDefine(), name)) return 1;
    lua_pushnil(state);
    return 1;
}

bool writeProperty(lua_State* state, int index, kx::DbObject* object,
                   const kx::ClassDefine* classDefine, const std::string& name) {
    if (!classDefine) return false;
    const kx::ParameterTable::Property& property = classDefine->findPropertyDefine(name);
    if (!property.isValid()) return false;
    kx::Variable value;
    if (!toVariable(state, index, false, property.type(),
                    property.hasAccess(kx::ParameterTable::Property::AccessArray), value))
        return false;
    return object->set(name, value, kx::PWR_NORMAL) != kx::RES_ERROR;
}

int objectSet(lua_State* state) {
    int first = 0;
    kx::DbObject* object = selfObject(state, &first);
    if (!object) {
        lua_pushboolean(state, 0);
        return 1;
    }
    std::string name;
    if (!textArgument(state, first, name))
        return raiseError(state, "lua_object: invalid property name");
    const int value = first + 1;
    const kx::DbObjectReader keep(object);
    bool done = writeProperty(state, value, object, object->classDefine(), name);
    if (!done && keep.isValid())
        done = writeProperty(state, value, object, &object->agentClassDefine(), name);
    lua_pushboolean(state, done);
    return 1;
}

int objectSendSignal(lua_State* state) {
    int first = 0;
    kx::DbObject* object = selfObject(state, &first);
    std::string signal;
    bool sent = false;
    if (object && textArgument(state, first, signal) && object->isSignalConnected(signal))
        sent = sendSignalWith(state, object, signal, first + 1);
    lua_pushboolean(state, sent);
    return 1;
}

int objectConnectSignal(lua_State* state) {
    int first = 0;
    kx::DbObject* object = selfObject(state, &first);
    std::string signal, slot;
    kx::DbObjectReader* target = toObjectReader(state, first + 1);
    const bool ok = object && textArgument(state, first, signal) && target && target->isValid() &&
                    textArgument(state, first + 2, slot) &&
                    object->connect(signal, target->object(), slot);
    lua_pushboolean(state, ok);
    return 1;
}

int objectSetDelegate(lua_State* state) {
    int first = 0;
    kx::DbObject* object = selfObject(state, &first);
    std::string name, method;
    kx::DbObjectReader* target = toObjectReader(state, first + 1);
    const bool ok = object && textArgument(state, first, name) && target && target->isValid() &&
                    textArgument(state, first + 2, method) &&
                    object->setDelegate(name, target->object(), method);
    lua_pushboolean(state, ok);
    return 1;
}

int objectRedraw(lua_State* state) {
    if (kx::DbObject* object = selfObject(state, nullptr)) object->requestModel(kx::RMA_UPDATE);
    return 0;
}

int objectGrabMouse(lua_State* state) {
    if (kx::DbEntity* entity = selfEntity(state, nullptr)) entity->grabMouse();
    return 0;
}

int objectIsGrabMouse(lua_State* state) {
    kx::DbEntity* entity = selfEntity(state, nullptr);
    lua_pushboolean(state, entity && entity->isGrabMouse());
    return 1;
}

int objectRelease(lua_State* state) {
    kx::DbObjectReader& reference = selfReference(state, nullptr);
    kx::DbObject* object = reference.object();
    if (!object || object->isBlockRef()) return 0;
    object->requestModel(kx::RMA_UPDATE);
    releaseObjectLater(object);
    // The handle reads as empty at once, though the object goes only after the hook.
    reference = static_cast<const kx::DbObject*>(nullptr);
    return 0;
}

int objectMove(lua_State* state) {
    int first = 0;
    if (kx::DbEntity* entity = selfEntity(state, &first))
        entity->translate(numberArgument(state, first), numberArgument(state, first + 1));
    return 0;
}

// The optional centre at index: (0, 0) unless it is a userdata, which must be a Point.
QPointF centreArgument(lua_State* state, int index) {
    if (lua_type(state, index) != LUA_TUSERDATA) return QPointF();
    return *checkPoint(state, index);
}

int objectRotate(lua_State* state) {
    int first = 0;
    kx::DbEntity* entity = selfEntity(state, &first);
    if (!entity) return 0;
    const double angle = numberArgument(state, first);
    const QPointF centre = centreArgument(state, first + 1);
    entity->rotate(centre, angle);
    return 0;
}

int objectScale(lua_State* state) {
    int first = 0;
    kx::DbEntity* entity = selfEntity(state, &first);
    if (!entity) return 0;
    const double sx = numberArgument(state, first);
    const double sy = numberArgument(state, first + 1);
    const QPointF centre = centreArgument(state, first + 2);
    entity->scale(centre, sx, sy);
    return 0;
}

int objectOrderZ(lua_State* state) {
    kx::DbEntity* entity = selfEntity(state, nullptr);
    lua_pushinteger(state, entity ? static_cast<lua_Integer>(entity->index()) : -1);
    return 1;
}

int objectToParent(lua_State* state) {
    int first = 0;
    kx::DbEntity* entity = selfEntity(state, &first);
    if (!entity) {
        lua_pushnil(state);
        return 1;
    }
    const QPointF in = *checkPoint(state, first);
    QPointF out;
    entity->toParent(in, out);
    pushPoint(state, out);
    return 1;
}

int objectSubmit(lua_State* state) {
    int first = 0;
    kx::DbObject* object = selfObject(state, &first);
    lua_pushboolean(state, submitValue(state, object, first));
    return 1;
}

// ---- metamethods ----

int objectToString(lua_State* state) {
    kx::ValueObject* value = handleValue(state, 1);
    kx::DbObject* object = value ? value->payload().object() : nullptr;
    if (object)
        lua_pushstring(state, classNameOf(object).c_str());
    else
        lua_pushliteral(state, "empty object");
    return 1;
}

// A property or method of one class definition; false when it defines neither.
bool indexClass(lua_State* state, kx::DbObject* object, const kx::ClassDefine* classDefine,
                const std::string& key) {
    if (!classDefine || !classDefine->isValid()) return false;
    const kx::ParameterTable::Property& property = classDefine->findPropertyDefine(key);
    if (property.isValid()) {
        kx::Variable value;
        if (object->get(key, value, kx::PRR_NORMAL) == kx::RES_ERROR)
            raiseError(state,
                       "lua_object: get property " + classDefine->name() + "." + key + " failed");
        if (!pushVariable(state, property.type(),
                          property.hasAccess(kx::ParameterTable::Property::AccessArray), value))
            lua_pushnil(state);
        return true;
    }
    if (classDefine->findServiceDefine(key).isValid()) {
        lua_pushvalue(state, 1);
        lua_pushlstring(state, key.data(), key.size());
        lua_pushcclosure(state, callObjectMethod, 2);
        return true;
    }
    return false;
}

int objectIndex(lua_State* state) {
    auto* block = static_cast<ValueUserdata*>(luaL_checkudata(state, 1, kObjectType));
    auto* value = dynamic_cast<kx::ValueObject*>(block->value);
    kx::DbObject* object = value ? value->payload().object() : nullptr;

    const int keyType = lua_type(state, 2);
    if (keyType == LUA_TNUMBER) {
        auto* set = dynamic_cast<kx::DbSet*>(object);
        int isInteger = 0;
        const lua_Integer position = lua_tointegerx(state, 2, &isInteger);
        kx::DbObjectReader member;
        if (set && isInteger && position >= 0 && position < set->count() &&
            set->at(static_cast<int>(position), member))
            pushObject(state, member);
        else
            lua_pushnil(state);
        return 1;
    }
    if (keyType != LUA_TSTRING) {
        lua_pushnil(state);
        return 1;
    }
    const std::string key = lua_tostring(state, 2);
    if (!object) {
        if (key == "valid") {
            lua_pushboolean(state, 0);
            return 1;
        }
        return raiseError(state, std::string("lua_object: empty object ") + kObjectType);
    }
    if (key == "valid") {
        lua_pushboolean(state, 1);
        return 1;
    }
    if (const ScriptMethod* method = objectMethods.find(key)) {
        if (!method->isProperty) {
            lua_pushvalue(state, 1);
            lua_pushcclosure(state, method->function, 1);
            return 1;
        }
        const int top = lua_gettop(state);
        const int results = method->function(state);
        if (results > 0) return results;
        lua_settop(state, top);
    }
    if (indexClass(state, object, object->classDefine(), key)) return 1;
    if (indexClass(state, object, &object->agentClassDefine(), key)) return 1;
    if (auto* set = dynamic_cast<kx::DbSet*>(object)) {
        kx::DbObjectReader member;
        if (set->find(key, member)) {
            pushObject(state, member);
            return 1;
        }
    }
    return raiseError(state,
                      std::string("lua_object: invalid function ") + kObjectType + "." + key);
}

int objectNewIndex(lua_State* state) {
    auto* block = static_cast<ValueUserdata*>(luaL_checkudata(state, 1, kObjectType));
    auto* value = dynamic_cast<kx::ValueObject*>(block->value);
    kx::DbObject* object = value ? value->payload().object() : nullptr;
    if (!object) return raiseError(state, "empty Object");
    const std::string key = luaL_checkstring(state, 2);
    const kx::DbObjectReader keep(object);
    if (writeProperty(state, 3, object, object->classDefine(), key)) return 0;
    if (keep.isValid() && writeProperty(state, 3, object, &object->agentClassDefine(), key))
        return 0;
    return raiseError(
        state, "lua_object: write invalid property " + classNameOf(keep.object()) + "." + key);
}

int openObject(lua_State* state) {
    static const luaL_Reg metamethods[] = {{"__tostring", objectToString},
                                           {"__index", objectIndex},
                                           {"__newindex", objectNewIndex},
                                           {"__gc", collectValue},
                                           {nullptr, nullptr}};
    return openValueType(state, kObjectType, metamethods, nullptr);
}

const bool objectRegistered = [] {
    registerScriptLibrary(kObjectType, openObject);
    objectMethods.add("className", objectClassName, true);
    objectMethods.add("set", objectSet, false);
    objectMethods.add("get", objectGet, false);
    objectMethods.add("sendSignal", objectSendSignal, false);
    objectMethods.add("connectSignal", objectConnectSignal, false);
    objectMethods.add("setDelegate", objectSetDelegate, false);
    objectMethods.add("redraw", objectRedraw, false);
    objectMethods.add("size", objectSize, true);
    objectMethods.add("rect", objectRect, true);
    objectMethods.add("grabMouse", objectGrabMouse, false);
    objectMethods.add("isGrabMouse", objectIsGrabMouse, false);
    objectMethods.add("release", objectRelease, false);
    objectMethods.add("move", objectMove, false);
    objectMethods.add("rotate", objectRotate, false);
    objectMethods.add("scale", objectScale, false);
    objectMethods.add("orderZ", objectOrderZ, false);
    objectMethods.add("toParent", objectToParent, false);
    objectMethods.add("submit", objectSubmit, false);
    return true;
}();

}  // namespace

// ---- shared with the this table ----

bool textArgument(lua_State* state, int index, std::string& out) {
    const int type = lua_type(state, index);
    if (type != LUA_TSTRING && type != LUA_TNUMBER) return false;
    size_t length = 0;
    // A copy, so that a number argument stays a number on the stack.
    lua_pushvalue(state, index);
    const char* text = lua_tolstring(state, -1, &length);
    out.assign(text, length);
    lua_pop(state, 1);
    return true;
}

bool linkTarget(lua_State* state, kx::DbObject* object, int first, LinkKind kind) {
    std::string name, member;
    kx::DbObjectReader* target = toObjectReader(state, first + 1);
    if (!object || !textArgument(state, first, name) || !target || !target->isValid() ||
        !textArgument(state, first + 2, member))
        return false;
    return kind == LinkKind::Signal ? object->connect(name, target->object(), member)
                                    : object->setDelegate(name, target->object(), member);
}

bool sendSignalWith(lua_State* state, kx::DbObject* object, const std::string& signal, int first) {
    std::vector<kx::Variable> variables;
    if (first <= lua_gettop(state) && !appendVariables(state, first, variables)) return false;
    std::vector<kx::Variable*> arguments;
    arguments.reserve(variables.size());
    for (kx::Variable& variable : variables) arguments.push_back(&variable);
    return object->sendSignal(signal, arguments);
}

bool submitValue(lua_State* state, kx::DbObject* object, int first) {
    std::string name;
    // Nothing to submit to, or no name: a failure, never a silent success.
    if (!object || !textArgument(state, first, name)) return false;
    const int value = first + 1;
    if (value > lua_gettop(state)) return object->submit(name, kx::Variable::none());
    switch (lua_type(state, value)) {
        case LUA_TBOOLEAN:
            return object->submit(name, kx::Variable(lua_toboolean(state, value) != 0));
        case LUA_TNUMBER: {
            int isInteger = 0;
            const lua_Integer integer = lua_tointegerx(state, value, &isInteger);
            if (isInteger)
                return object->submit(name, kx::Variable(static_cast<long long>(integer)));
            return object->submit(name,
                                  kx::Variable(static_cast<double>(lua_tonumber(state, value))));
        }
        case LUA_TSTRING: {
            size_t length = 0;
            const char* text = lua_tolstring(state, value, &length);
            return object->submit(name, kx::Variable(std::string(text, length)));
        }
        default:
            return true;
    }
}

int runClassMethod(lua_State* state, kx::DbObject* object, const kx::ParameterTable& definition,
                   const std::string& name, const char* source) {
    const int count = definition.count();
    std::vector<kx::Variable> variables(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const kx::ParameterTable::Item& item = definition.at(i);
        const bool output = parameterIsOutput(item);
        if (!toVariable(state, i + 1, output, item.type, parameterIsArray(item),
                        variables[static_cast<size_t>(i)]) &&
            !output) {
            kx::logWrite(L"", kx::logOrigin(source, __LINE__), 3, false);
            lua_pushboolean(state, 0);
            return 1;
        }
    }
    std::vector<kx::Variable*> arguments;
    arguments.reserve(variables.size());
    for (kx::Variable& variable : variables) arguments.push_back(&variable);
    if (object->runCommand(name, arguments) != kx::RES_SUCCESS) return -1;
    luaL_checkstack(state, count + 1, "too many results");
    lua_pushinteger(state, 1);
    int results = 1;
    for (int i = 0; i < count; ++i) {
        const kx::ParameterTable::Item& item = definition.at(i);
        if (!parameterIsOutput(item)) continue;
        const kx::Variable& variable = variables[static_cast<size_t>(i)];
        if (!variable.value() || !pushVariable(state, item.type, parameterIsArray(item), variable))
            lua_pushnil(state);
        ++results;
    }
    return results;
}

int callObjectMethod(lua_State* state) {
    kx::DbObjectReader* reference = toObjectReader(state, lua_upvalueindex(1));
    kx::DbObject* object = reference ? reference->object() : nullptr;
    const std::string name = lua_tostring(state, lua_upvalueindex(2));
    if (!object) {
        lua_pushboolean(state, 0);
        return 1;
    }
    const kx::ParameterTable* definition = nullptr;
    if (const kx::ClassDefine* own = object->classDefine())
        definition = &own->findServiceDefine(name);
    if (!definition || !definition->isValid())
        definition = &object->agentClassDefine().findServiceDefine(name);
    if (!definition->isValid()) {
        lua_pushboolean(state, 0);
        return 1;
    }
    const int results = runClassMethod(state, object, *definition, name, kObjectSource);
    if (results >= 0) return results;
    lua_pushboolean(state, 0);
    return 1;
}

// ---- handles ----

void pushObject(lua_State* state, const kx::DbObjectReader& reference) {
    pushValueUserdata(state, new kx::ValueObject(reference), kObjectType, false);
}

void pushObjectValue(lua_State* state, kx::IValue* value, bool addRef) {
    if (!dynamic_cast<kx::ValueObject*>(value)) {
        lua_pushnil(state);
        return;
    }
    pushValueUserdata(state, value, kObjectType, addRef);
}

kx::DbObjectReader* toObjectReader(lua_State* state, int index) {
    if (kx::ValueObject* value = handleValue(state, index)) return &value->payload();
    if (PxlVM* vm = testThisTable(state, index)) return boundReference(vm);
    return nullptr;
}

// ---- deferred release ----

void releaseObjectLater(kx::DbObject* object) {
    if (object) pendingReleases().add(object);
}

void releasePendingObjects() {
    pendingReleases().flush();
}

int pendingReleaseCount() {
    return pendingReleases().count();
}

ScriptCallScope::ScriptCallScope() {
    ++scopeDepth;
}

ScriptCallScope::~ScriptCallScope() {
    if (--scopeDepth > 0 || pendingReleases().count() == 0) return;
    if (!pendingReleases().schedule()) pendingReleases().flush();
}

bool ScriptCallScope::active() {
    return scopeDepth > 0;
}

}  // namespace lua
