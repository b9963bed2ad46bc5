#include "kiv/script/lua/recordmethods.h"

#include <cmath>
#include <memory>
#include <string>

#include "kiv/data/record.h"
#include "kiv/script/lua/luaboxes.h"
#include "kiv/script/lua/recorddump.h"

namespace kiv::lua {

namespace {

data::Record& recordOf(RecordBox* box) {
    return box->ref.isEmpty() ? data::Record::nil() : box->ref.record();
}

// The record of a leading-form method; `first` is set to its first own argument.
data::Record& leading(lua_State* L, int& first) {
    return recordOf(static_cast<RecordBox*>(boundOrPlain(L, kRecordType, first)));
}

// The record of a trailing-form method (bound only; may be the nil record).
data::Record& trailing(lua_State* L) {
    return recordOf(static_cast<RecordBox*>(boundOnly(L, kRecordType)));
}

// The last call argument's index (1 when there is none, so that checks name position 1).
int lastArgument(lua_State* L) {
    return lua_gettop(L) > 0 ? lua_gettop(L) : 1;
}

// A number argument: an integral value as that integer, any other float as 0.
bool recordNumberArgument(lua_State* L, int index, lua_Integer& out) {
    if (lua_type(L, index) != LUA_TNUMBER) return false;
    if (!lua_isinteger(L, index)) {
        lua_Number n = lua_tonumber(L, index);
        if (std::floor(n) != n || !lua_numbertointeger(n, &out)) out = 0;
        return true;
    }
    out = lua_tointeger(L, index);
    return true;
}

bool flagArgument(lua_State* L, int index, bool fallback) {
    return lua_type(L, index) == LUA_TBOOLEAN ? lua_toboolean(L, index) != 0 : fallback;
}

data::Record* recordArgument(lua_State* L, int index) {
    return toRecord(L, index);
}

std::string stringArgument(lua_State* L, int index) {
    size_t length = 0;
    const char* text = luaL_checklstring(L, index, &length);
    return std::string(text, length);
}

int pushChild(lua_State* L, data::Record& record) {
    pushRecord(L, record, false);
    return 1;
}

int pushText(lua_State* L, const std::string& text) {
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

void requireValid(lua_State* L, const data::Record& record) {
    if (!record.isValid()) luaL_error(L, "无效record");
}

// Identity and naming.

int isValid(lua_State* L) {
    int first = 0;
    lua_pushboolean(L, leading(L, first).isValid());
    return 1;
}

int keyword(lua_State* L) {
    int first = 0;
    return pushText(L, leading(L, first).keyword());
}

int setKeyword(lua_State* L) {
    int first = 0;
    data::Record& record = leading(L, first);
    std::string name = stringArgument(L, first);
    requireValid(L, record);
    record.setKeyword(name);
    return 0;
}

int index(lua_State* L) {
    int first = 0;
    data::Record& record = leading(L, first);
    int position = record.isValid() && record.parent().isValid() ? record.index() : 0;
    lua_pushinteger(L, position < 0 ? 0 : position);
    return 1;
}

int path(lua_State* L) {
    int first = 0;
    data::Record& record = leading(L, first);
    return pushText(L, record.isValid() ? record.path('.') : std::string());
}

int indexPath(lua_State* L) {
    int first = 0;
    data::Record& record = leading(L, first);
    return pushText(L, record.isValid() ? record.indexPath() : std::string());
}

int pathTo(lua_State* L) {
    int first = 0;
    data::Record& record = leading(L, first);
    data::Record* other = recordArgument(L, first);
    std::string out;
    if (!record.isValid() || !other || !other->isValid() ||
        (other != &record && !other->from(record)) || !record.pathTo(*other, out)) {
        lua_pushboolean(L, false);
        return 1;
    }
    lua_pushboolean(L, true);
    pushText(L, out);
    return 2;
}

// Navigation.

int parent(lua_State* L) {
    int first = 0;
    data::Record& record = leading(L, first);
    return pushChild(L, record.isValid() ? record.parent() : data::Record::nil());
}

int at(lua_State* L) {
    data::Record& record = trailing(L);
    const int last = lastArgument(L);
    lua_Integer position = 0;
    if (recordNumberArgument(L, last, position)) {
        bool inside = position >= 0 && position < static_cast<lua_Integer>(record.count());
        return pushChild(L,
                         inside ? record.at(static_cast<unsigned>(position)) : data::Record::nil());
    }
    return pushChild(L, record.at(stringArgument(L, last)));
}

int sortedAt(lua_State* L) {
    data::Record& record = trailing(L);
    lua_Integer position = 0;
    bool inside = recordNumberArgument(L, lastArgument(L), position) && position >= 0 &&
                  position < static_cast<lua_Integer>(record.count());
    return pushChild(
        L, inside ? record.sortedAt(static_cast<unsigned>(position)) : data::Record::nil());
}

int get(lua_State* L) {
    data::Record& record = trailing(L);
    const int last = lastArgument(L);
    if (lua_type(L, last) != LUA_TSTRING || !record.isValid()) {
        return pushChild(L, data::Record::nil());
    }
    return pushChild(L, record.get(lua_tostring(L, last)));
}

int atPath(lua_State* L) {
    int first = 0;
    data::Record& record = leading(L, first);
    std::string text = stringArgument(L, first);
    bool create = flagArgument(L, first + 1, false);
    return pushChild(L, record.isValid() ? record.atPath(text, create) : data::Record::nil());
}

int createByPath(lua_State* L) {
    data::Record& record = trailing(L);
    std::string text = stringArgument(L, lastArgument(L));
    return pushChild(L, record.isValid() ? record.atPath(text, true) : data::Record::nil());
}

int atIndexPath(lua_State* L) {
    int first = 0;
    data::Record& record = leading(L, first);
    std::string text = stringArgument(L, first);
    return pushChild(L, record.isValid() ? record.atIndexPath(text) : data::Record::nil());
}

// Building and reshaping.

int push(lua_State* L) {
    data::Record& record = trailing(L);
    requireValid(L, record);
    const int last = lastArgument(L);
    if (lua_type(L, last) == LUA_TSTRING) return pushChild(L, record.push(lua_tostring(L, last)));
    if (lua_type(L, last) == LUA_TUSERDATA) {
        auto* box = static_cast<RecordBox*>(luaL_checkudata(L, last, kRecordType));
        const data::Record& source = recordOf(box);
        // The copy is read before the new child joins, so a source above this record is safe.
        std::unique_ptr<data::Record> copy(new data::Record(source.keyword()));
        copy->copyFrom(source, false);
        data::Record& added = record.pushWithoutClone(*copy);
        if (added.isValid()) copy.release();
        return pushChild(L, added);
    }
    return pushChild(L, data::Record::nil());
}

int insert(lua_State* L) {
    int first = 0;
    data::Record& record = leading(L, first);
    requireValid(L, record);
    lua_Integer position = 0;
    if (!recordNumberArgument(L, first, position) || lua_type(L, first + 1) != LUA_TSTRING) {
        return pushChild(L, data::Record::nil());
    }
    if (position < 0) position = 0;
    if (position > static_cast<lua_Integer>(record.count())) position = record.count();
    return pushChild(L, record.insert(static_cast<int>(position), lua_tostring(L, first + 1)));
}

int setParent(lua_State* L) {
    int first = 0;
    data::Record& record = leading(L, first);
    data::Record* other = recordArgument(L, first);
    bool moved = record.isValid() && other && other->isValid() && other != &record &&
                 &record.parent() != other && !other->from(record) && record.setParent(*other);
    lua_pushboolean(L, moved);
    return 1;
}

int recordCopyFrom(lua_State* L) {
    int first = 0;
    data::Record& record = leading(L, first);
    data::Record* other = recordArgument(L, first);
    bool withKeyword = flagArgument(L, first + 1, true);
    // A source below this record would be destroyed by the copy before it is read.
    bool copied = record.isValid() && other && other->isValid() && other != &record &&
                  !other->from(record) && record.copyFrom(*other, withKeyword);
    lua_pushboolean(L, copied);
    return 1;
}

int swap(lua_State* L) {
    int first = 0;
    data::Record& record = leading(L, first);
    requireValid(L, record);
    data::Record* other = recordArgument(L, first);
    lua_pushboolean(L, other && record.swap(*other));
    return 1;
}

int sort(lua_State* L) {
    data::Record& record = trailing(L);
    bool recursive = lua_gettop(L) > 0 && flagArgument(L, lua_gettop(L), false);
    lua_pushboolean(L, record.isValid() && record.sort(nullptr, recursive));
    return 1;
}

// Removing.

int remove(lua_State* L) {
    data::Record& record = trailing(L);
    requireValid(L, record);
    const int last = lastArgument(L);
    data::Record* selected = nullptr;
    lua_Integer position = 0;
    if (recordNumberArgument(L, last, position)) {
        if (position >= 0 && position < static_cast<lua_Integer>(record.count())) {
            selected = &record.at(static_cast<unsigned>(position));
        }
    } else if (lua_type(L, last) == LUA_TSTRING) {
        selected = &record.at(std::string(lua_tostring(L, last)));
    } else {
        selected = &recordOf(static_cast<RecordBox*>(luaL_checkudata(L, last, kRecordType)));
    }
    lua_pushboolean(L, selected && selected->isValid() && record.remove(*selected));
    return 1;
}

int removeFromParent(lua_State* L) {
    int first = 0;
    data::Record& record = leading(L, first);
    lua_pushboolean(L, record.isValid() && record.parent().isValid() && record.removeFromParent());
    return 1;
}

int removeProperty(lua_State* L) {
    int first = 0;
    data::Record& record = leading(L, first);
    requireValid(L, record);
    int kind = lua_type(L, first);
    bool removed = false;
    if (kind == LUA_TSTRING || kind == LUA_TNUMBER) {
        removed = record.removeProperty(lua_tostring(L, first));
    }
    lua_pushboolean(L, removed);
    return 1;
}

int recordClear(lua_State* L) {
    int first = 0;
    data::Record& record = leading(L, first);
    if (record.isValid()) record.clear();
    return 0;
}

int clearChildren(lua_State* L) {
    int first = 0;
    data::Record& record = leading(L, first);
    if (record.isValid()) record.clearChildren();
    return 0;
}

int clearProperty(lua_State* L) {
    int first = 0;
    data::Record& record = leading(L, first);
    if (record.isValid()) record.clearProperty();
    return 0;
}

// Comparing and listing.

int as(lua_State* L) {
    int first = 0;
    data::Record& record = leading(L, first);
    requireValid(L, record);
    data::Record* other = recordArgument(L, first);
    lua_pushboolean(L, other && record.as(*other));
    return 1;
}

int keys(lua_State* L) {
    data::Record& record = trailing(L);
    lua_newtable(L);
    lua_Integer n = 0;
    for (auto it = record.const_property_begin(); !it.atEnd(); ++it) {
        pushText(L, it.name());
        lua_rawseti(L, -2, ++n);
    }
    return 1;
}

int types(lua_State* L) {
    data::Record& record = trailing(L);
    lua_newtable(L);
    for (auto it = record.const_property_begin(); !it.atEnd(); ++it) {
        lua_pushinteger(L, static_cast<int>(it.value().type()));
        lua_setfield(L, -2, it.name().c_str());
    }
    return 1;
}

}  // namespace

data::Record& validRecord(lua_State* L) {
    data::Record& record = recordOf(static_cast<RecordBox*>(boundOnly(L, kRecordType)));
    if (!record.isValid()) luaL_error(L, "无效record");
    return record;
}

int recordNew(lua_State* L) {
    const char* keyword = luaL_checkstring(L, lua_gettop(L) > 0 ? lua_gettop(L) : 1);
    pushRecord(L, *new data::Record(keyword), true);
    return 1;
}

int recordNil(lua_State* L) {
    pushRecord(L, data::Record::nil(), false);
    return 1;
}

int recordByString(lua_State* L) {
    size_t length = 0;
    const char* text = luaL_checklstring(L, lua_gettop(L) > 0 ? lua_gettop(L) : 1, &length);
    auto record = std::make_unique<data::Record>();
    if (!record->loadFromString(std::string(text, length))) {
        record.reset();
        lua_pushstring(L, "record文本格式解析错误");
        return lua_error(L);
    }
    pushRecord(L, *record.release(), true);
    return 1;
}

int recordLength(lua_State* L) {
    int first = 0;
    auto* box = static_cast<RecordBox*>(boundOrPlain(L, kRecordType, first));
    lua_pushinteger(L, recordOf(box).count());
    return 1;
}

int recordToString(lua_State* L) {
    auto* box = static_cast<RecordBox*>(luaL_checkudata(L, 1, kRecordType));
    std::string dump;
    dumpRecord(recordOf(box), dump, true, "");
    dump = "Record : " + dump + "\n";
    lua_pushlstring(L, dump.data(), dump.size());
    return 1;
}

void fillRecordMethods(MethodTable& table) {
    static const std::pair<const char*, lua_CFunction> kStructure[] = {
        {"isValid", isValid},
        {"keyword", keyword},
        {"setKeyword", setKeyword},
        {"index", index},
        {"path", path},
        {"indexPath", indexPath},
        {"pathTo", pathTo},
        {"parent", parent},
        {"at", at},
        {"sortedAt", sortedAt},
        {"get", get},
        {"atPath", atPath},
        {"createByPath", createByPath},
        {"atIndexPath", atIndexPath},
        {"push", push},
        {"insert", insert},
        {"setParent", setParent},
        {"copyFrom", recordCopyFrom},
        {"swap", swap},
        {"sort", sort},
        {"remove", remove},
        {"removeFromParent", removeFromParent},
        {"removeProperty", removeProperty},
        {"clear", recordClear},
        {"clearChildren", clearChildren},
        {"clearProperty", clearProperty},
        {"as", as},
        {"keys", keys},
        {"types", types},
        {"count", recordLength}};
    for (const auto& entry : kStructure) table[entry.first] = entry.second;
    fillRecordValueMethods(table);
}

}  // namespace kiv::lua
