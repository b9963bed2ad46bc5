#include "lua/luadb.h"

#include <cmath>
#include <string>
#include <vector>

#include "kx/base/datetime.h"
#include "kx/data/data.h"
#include "kx/object/dbobject.h"
#include "kx/source/datacache.h"
#include "kx/source/datasourcemanager.h"
#include "kx/source/datasubscriber.h"
#include "kx/value/objectref.h"
#include "kx/value/parametertable.h"
#include "kx/value/variable.h"
#include "lua/luadata.h"
#include "lua/luaio.h"
#include "lua/luaobject.h"
#include "lua/luavectors.h"
#include "lua/scriptlibrary.h"

namespace lua {

namespace {

std::string nameAt(lua_State* state, int index) {
    size_t length = 0;
    const char* text = lua_tolstring(state, index, &length);
    return text ? std::string(text, length) : std::string();
}

// The cache of a source that has a valid data source, or null.
kx::data::Cache* usableCache(const std::string& source) {
    kx::data::Cache* cache = kx::findDataCache(source);
    return cache && cache->source().isValid() ? cache : nullptr;
}

bool isFieldKind(long long type) {
    using T = kx::ParameterTable;
    switch (type) {
        case T::TypeInt:
        case T::TypeReal:
        case T::TypeBool:
        case T::TypeString:
        case T::TypeTime:
        case T::TypeDate:
        case T::TypeDateTime:
            return true;
        default:
            return false;
    }
}

// A number for an int or real field must be finite and, when the field declares a range
// (minValue below maxValue), lie within it.
bool withinLimits(const kx::IDataSource::Field& field, const kx::Variable& value) {
    if (field.type != kx::ParameterTable::TypeInt && field.type != kx::ParameterTable::TypeReal)
        return true;
    double number = 0;
    if (!value.get(number) || !std::isfinite(number)) return false;
    if (field.minValue < field.maxValue)
        return number >= field.minValue && number <= field.maxValue;
    return true;
}

int dbHas(lua_State* state) {
    kx::data::Cache* cache = usableCache(nameAt(state, 1));
    bool found = cache != nullptr;
    if (found && lua_type(state, 2) == LUA_TSTRING)
        found = cache->source().getFieldMap().count(nameAt(state, 2)) > 0;
    lua_pushboolean(state, found);
    return 1;
}

int dbGet(lua_State* state) {
    const std::string source = nameAt(state, 1);
    if (usableCache(source) && lua_type(state, 2) == LUA_TSTRING) {
        kx::Variable value;
        if (kx::getData(source, nameAt(state, 2), value, nullptr, nullptr) &&
            pushVariable(state, value.type(), false, value)) {
            lua_pushboolean(state, true);
            return 2;
        }
    }
    lua_pushnil(state);
    lua_pushboolean(state, false);
    return 2;
}

int dbSet(lua_State* state) {
    bool accepted = false;
    kx::data::Cache* cache = usableCache(nameAt(state, 1));
    kx::DataSourceManager* manager = kx::dataSourceManager();
    if (cache && manager) {
        const std::string name = nameAt(state, 2);
        const auto& fields = cache->source().getFieldMap();
        const auto field = fields.find(name);
        if (field != fields.end()) {
            const auto type = static_cast<kx::ParameterTable::Type>(
                isFieldKind(field->second.type) ? field->second.type : 0);
            kx::Variable value;
            if (toVariable(state, 3, false, type, false, value) &&
                withinLimits(field->second, value)) {
                accepted = manager->requestSet(cache, name, value, kx::DateTime::currentValue());
            }
        }
    }
    lua_pushboolean(state, accepted);
    return 1;
}

int dbQuery(lua_State* state) {
    bool passed = false;
    const kx::DbObjectReader* reference = toObjectReader(state, 1);
    kx::DbObject* object = reference ? reference->object() : nullptr;
    auto* subscriber = dynamic_cast<kx::IDataSubscriber*>(object);
    if (subscriber) {
        const std::vector<std::string>* names = checkStringVector(state, 3);
        kx::data::Cache* cache = usableCache(nameAt(state, 2));
        if (names && !names->empty() && cache) {
            const long long from = lua_tointegerx(state, 4, nullptr);
            const long long to = lua_tointegerx(state, 5, nullptr);
            passed = cache->source().requestQuery(subscriber, *names, from, to);
        }
    }
    lua_pushboolean(state, passed);
    return 1;
}

int dbCreate(lua_State* state) {
    const kx::Data* definition = checkData(state, 1);
    std::string name;
    const bool created = definition->getValue("name", name) && !name.empty() &&
                         !kx::findDataCache(name) && kx::registerDataSource(name, *definition);
    lua_pushboolean(state, created);
    return 1;
}

int dbAdd(lua_State* state) {
    lua_pushboolean(state, false);
    return 1;
}

int openDb(lua_State* state) {
    static const luaL_Reg functions[] = {{"has", dbHas},     {"get", dbGet},       {"set", dbSet},
                                         {"query", dbQuery}, {"create", dbCreate}, {"add", dbAdd},
                                         {nullptr, nullptr}};
    luaL_newlib(state, functions);
    return 1;
}

[[maybe_unused]] const bool dbRegistered = [] {
    registerScriptLibrary(kDbLibrary, openDb);
    return true;
}();

}  // namespace

}  // namespace lua
