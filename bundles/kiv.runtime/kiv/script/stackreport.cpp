/*
 * Turns the call stack of a stopped Lua thread into nested records and hands them to the debug
 * front end. buildStackReport walks the frames from the innermost outwards and passes each local
 * to describeValue, which adds one child record holding a type code under "type" and, where there
 * is one, the value under "". Tables recurse through describeAny and describeTableIn, which share
 * a path of open tables to stop at cycles. The Lua stack is used as scratch space throughout, so
 * each pushed value has to be popped before the next step.
 */
#include "kiv/script/stackreport.h"

#include <cstring>
#include <set>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/base/textutils.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/script/debugger.h"
#include "kiv/script/lua/componentvalue.h"
#include "kiv/script/lua/dateboxes.h"
#include "kiv/script/lua/luaboxes.h"
#include "kiv/script/lua/storeboxes.h"
#include "kiv/script/luadebugthread.h"
#include "kiv/script/lualock.h"
#include "kiv/script/scriptcomponent.h"
#include "kiv/store/baseprovider.h"
#include "kiv/store/btable.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/btree.h"
#include "kiv/store/tableobjectimpl.h"

namespace kiv::lua {

namespace {

// Report type codes.
enum ReportType {
    // These numbers are stored in the report, so its reader depends on them. They are not Lua's
    // own type constants: LUA_TTABLE is 5, while a table is reported as 7.
    kNil = 16,
    kBoolean = 3,
    kInteger = 1,
    kFloat = 2,
    kString = 4,
    kTable = 7,
    kFunction = 15,
    kComponent = 5,
    kModule = 6,
    kByteArray = 8,
    kRecord = 9,
    kBTable = 10,
    kTime = 11,
    kDate = 12,
    kDateTime = 13,
    kTree = 14,
    kOtherUserdata = 100,
};

// Tables deeper than this are described by their type alone.
constexpr int kMaxDepth = 64;

// The tables being described, outermost first: a table met again inside itself is a cycle.
using TablePath = std::vector<const void*>;

// Declared ahead because describeTableIn and describeAny call each other.
void describeAny(lua_State* L, int index, const std::string& name, data::Record& parent,
                 TablePath& path);

void setOptionalText(data::Record& record, const char* name, const char* text) {
    if (text) {
        record.setValueByName(name, std::string(text));
    } else {
        // A std::string cannot be made from null, so a missing text is stored as an empty variant
        // and the field is still set.
        record.setValueByName(name, data::Variant());
    }
}

void describeTableIn(lua_State* L, int index, const std::string& name, data::Record& parent,
                     TablePath& path) {
    // The pushes below would shift a relative index such as the -1 that describeAny is given for
    // nested values.
    index = lua_absindex(L, index);
    data::Record& table = parent.push(name);
    table.setValueByName("type", static_cast<int>(kTable));
    const void* self = lua_topointer(L, index);
    // Only the tables now open are compared, so a table reached twice side by side is described
    // twice, and only one inside itself is marked as a cycle.
    for (const void* outer : path) {
        if (outer == self) {
            table.setValueByName("cycle", true);  // already being described further out
            return;
        }
    }
    // The type is already stored, so a table refused here still shows as a table. The outermost
    // table sees a path of 0, so 64 nested levels are listed and the 65th is not. The stack must
    // have room for the key, the value and the key's copy.
    if (static_cast<int>(path.size()) >= kMaxDepth || !lua_checkstack(L, 4)) return;
    path.push_back(self);
    try {
        lua_pushnil(L);
        while (lua_next(L, index) != 0) {
            int keyType = lua_type(L, -2);
            // Entries with other keys, such as booleans or tables, are left out of the report.
            if (keyType == LUA_TNUMBER || keyType == LUA_TSTRING) {
                lua_pushvalue(L, -2);  // a copy, so the traversal key stays untouched
                // lua_tostring changes a number into a string in place, which would confuse
                // lua_next if done on the key itself. The keys 1 and "1" both become the name "1".
                std::string key = lua_tostring(L, -1);
                lua_pop(L, 1);
                describeAny(L, -1, key, table, path);
            }
            // Removes the value and leaves the key, from which lua_next continues.
            lua_pop(L, 1);
        }
    } catch (...) {
        // What was described so far stays.
    }
    // Also reached after a caught exception, so the path again matches the tables still open and a
    // sibling may describe this table anew.
    path.pop_back();
}

// Trees deeper than this are cut off in the report.
constexpr int kMaxTreeDepth = 512;

// The nodes of the subtree, the node itself included.
int countNodes(const BTree& node, int depth) {
    int count = 1;
    if (depth >= kMaxTreeDepth) return count;
    for (unsigned i = 0; i < node.count(); ++i) {
        const BTree& child = node.at(i);
        if (!child.isEmpty()) count += countNodes(child, depth + 1);
    }
    return count;
}

void describeTableValue(const BTable* table, data::Record& out) {
    out.setValueByName("type", static_cast<int>(kBTable));
    // Without data only the type is reported, with no size or metaid, unlike an absent tree.
    if (!table || !table->hasData()) return;
    ByteArray bytes;
    table->write(bytes);
    IProvider* store = table->data()->store();
    out.setValueByName("", bytes);
    out.setValueByName("handle", static_cast<long long>(table->handle()));
    // A table can have data but no store; it then reports an empty metaid and size 0.
    out.setValueByName("metaid", store ? store->metaDefine().id() : std::wstring());
    out.setValueByName("size", store ? store->count() : 0);
}

void describeTreeValue(const BTree* tree, data::Record& out) {
    out.setValueByName("type", static_cast<int>(kTree));
    // A nil or empty tree still gets size 0 and an empty metaid, but no content under "".
    const bool present = tree && !tree->isNil() && !tree->isEmpty();
    out.setValueByName("size", present ? countNodes(*tree, 0) : 0);
    out.setValueByName("metaid", present ? tree->metaDefine().id() : std::wstring());
    if (!present) return;
    data::Record exported;
    tree->exportToRecord(exported, true);
    ByteArray bytes;
    exported.write(bytes);
    out.setValueByName("", bytes);
}

// Adds one child to the parent whatever the type, so even nil or an index without a value shows up
// by name.
void describeAny(lua_State* L, int index, const std::string& name, data::Record& parent,
                 TablePath& path) {
    switch (lua_type(L, index)) {
        case LUA_TNIL:
        case LUA_TNONE:
            parent.push(name).setValueByName("type", static_cast<int>(kNil));
            break;
        case LUA_TBOOLEAN:
            parent.push(name)
                .setValueByName("type", static_cast<int>(kBoolean))
                .setValueByName("", lua_toboolean(L, index) != 0);
            break;
        case LUA_TNUMBER:
            // Lua keeps integers and floats apart within one type: 3 is reported with code 1, 3.0
            // with code 2.
            if (lua_isinteger(L, index)) {
                parent.push(name)
                    .setValueByName("type", static_cast<int>(kInteger))
                    .setValueByName("", static_cast<long long>(lua_tointeger(L, index)));
            } else {
                parent.push(name)
                    .setValueByName("type", static_cast<int>(kFloat))
                    .setValueByName("", static_cast<double>(lua_tonumber(L, index)));
            }
            break;
        case LUA_TSTRING: {
            size_t length = 0;
            // Taken with its length, since a Lua string may contain zero bytes.
            const char* text = lua_tolstring(L, index, &length);
            parent.push(name)
                .setValueByName("type", static_cast<int>(kString))
                .setValueByName("", std::string(text, length));
            break;
        }
        case LUA_TTABLE:
            describeTableIn(L, index, name, parent, path);
            break;
        case LUA_TFUNCTION:
            parent.push(name).setValueByName("type", static_cast<int>(kFunction));
            break;
        case LUA_TUSERDATA:
            describeUserdata(L, index, name, parent);
            break;
        default:  // light handles and threads
            // The one case where "type" is a text and not a number; a reader of the report must
            // accept both.
            parent.push(name).setValueByName("type", std::string("no value"));
            break;
    }
}

}  // namespace

// The value at the index must be a table, as lua_next requires; describeValue takes any type. Each
// call starts with an empty path, so the depth counts from here.
void describeTable(lua_State* L, int index, const std::string& name, data::Record& parent) {
    TablePath path;
    describeTableIn(L, index, name, parent, path);
}

void describeValue(lua_State* L, int index, const std::string& name, data::Record& parent) {
    TablePath path;
    describeAny(L, index, name, parent, path);
}

// Tries the known userdata kinds one after another and stops at the first match, adding one child
// in each case. luaL_testudata answers null for a foreign type and raises no Lua error, which is
// what lets the tests be chained. An object whose content is gone is still reported by its type.
void describeUserdata(lua_State* L, int index, const std::string& name, data::Record& parent) {
    index = lua_absindex(L, index);
    if (luaL_testudata(L, index, kComponentType)) {
        data::Record& out = parent.push(name);
        out.setValueByName("type", static_cast<int>(kComponent));
        if (IComponent* component = toComponent(L, index)) {
            out.setValueByName("", component->metaObject().componentClass());
        }
        return;
    }
    if (luaL_testudata(L, index, kModuleType)) {
        data::Record& out = parent.push(name);
        out.setValueByName("type", static_cast<int>(kModule));
        if (IComponent* component = toComponent(L, index)) {
            out.setValueByName("", component->metaObject().componentClass());
        }
        return;
    }
    if (ByteArrayBox* box = toByteArrayBox(L, index)) {
        data::Record& out = parent.push(name);
        out.setValueByName("type", static_cast<int>(kByteArray));
        // Only the length is reported, not the bytes; a box without an array counts as 0.
        out.setValueByName("size", static_cast<int>(box->array() ? box->array()->getLength() : 0));
        return;
    }
    if (RecordBox* box = toRecordBox(L, index)) {
        data::Record& out = parent.push(name);
        out.setValueByName("type", static_cast<int>(kRecord));
        // The script's box can outlast the record it refers to, so the record is read only while
        // its weak reference is alive.
        if (!box->ref.isEmpty() && box->ref.weakRef()->alive()) {
            const data::Record& record = box->ref.record();
            ByteArray bytes;
            record.write(bytes);
            out.setValueByName("", bytes);
            out.setValueByName("size", static_cast<int>(record.count()));
        }
        return;
    }
    if (luaL_testudata(L, index, kTableType)) {
        describeTableValue(checkTable(L, index), parent.push(name));
        return;
    }
    if (luaL_testudata(L, index, kDateType)) {
        data::Record& out = parent.push(name);
        out.setValueByName("type", static_cast<int>(kDate));
        if (const Date* date = checkDate(L, index)) out.setValueByName("", *date);
        return;
    }
    if (luaL_testudata(L, index, kTimeType)) {
        data::Record& out = parent.push(name);
        out.setValueByName("type", static_cast<int>(kTime));
        if (const Time* time = checkTime(L, index)) out.setValueByName("", *time);
        return;
    }
    if (luaL_testudata(L, index, kDateTimeType)) {
        data::Record& out = parent.push(name);
        out.setValueByName("type", static_cast<int>(kDateTime));
        if (const DateTime* stamp = checkDateTime(L, index)) out.setValueByName("", *stamp);
        return;
    }
    if (luaL_testudata(L, index, kTreeType)) {
        describeTreeValue(checkTree(L, index), parent.push(name));
        return;
    }
    parent.push(name).setValueByName("type", static_cast<int>(kOtherUserdata));
}

void buildStackReport(lua_State* L, int breakLine, data::Record& report, std::string& warning) {
    // Held for the whole walk, as the frames and the values pushed for them belong to the running
    // Lua state.
    ScriptLockGuard hold;
    report.setValueByName("breakline", breakLine);
    lua_Debug frame;
    // Level 0 is the function that is running; lua_getstack answers 0 once the level is past the
    // outermost call, which ends the loop.
    for (int level = 0; lua_getstack(L, level, &frame); ++level) {
        // S fills the source and the defined lines, l the current line, n the name and its kind, u
        // the upvalue and parameter counts.
        if (!lua_getinfo(L, "Slnu", &frame)) break;
        data::Record& out = report.push("stack");
        setOptionalText(out, "namewhat", frame.namewhat);
        setOptionalText(out, "what", frame.what);
        setOptionalText(out, "name", frame.name);
        setOptionalText(out, "source", frame.source);
        out.setValueByName("linedefined", frame.linedefined);
        out.setValueByName("lastlinedefined", frame.lastlinedefined);
        out.setValueByName("currentline", frame.currentline);
        // Only the innermost frame, where the thread stopped, gives the debugger its line range.
        if (level == 0) {
            if (IDebugVM* debugger = getDebugVM()) {
                debugger->setLineRange(frame.linedefined, frame.lastlinedefined);
            }
        }
        // Made anew for each frame, so the same name in two functions is no repeat.
        std::set<std::string> seen;
        for (int n = 1;; ++n) {
            // Locals count from 1. The call pushes the value and returns its name, or returns null
            // and pushes nothing after the last one, so the loop must pop on every path except the
            // break.
            const char* local = lua_getlocal(L, &frame, n);
            if (!local) break;
            std::string localName = local;
            if (strcasecmp(local, "(*temporary)") == 0) {
                lua_pop(L, 1);
                continue;
            }
            // Lua allows `local x = 1; local x = 2` in one scope, and both are then active: the
            // second adds a warning line but is described all the same. "_" may repeat without a
            // warning.
            if (localName != "_" && !seen.insert(localName).second) {
                warning += "局部变量 \"" + localName + "\" 出现重复 !!!\n";
            }
            describeValue(L, -1, localName, out);
            lua_pop(L, 1);
        }
    }
}

void sendStackReport(ILuaDebugThread& thread, lua_Debug* stop) {
    data::Record report;
    std::string warning;
    // Without a stop record the break line is -1. The report is built before the front end is
    // looked up, so the debugger gets its line range even when nobody receives the report.
    buildStackReport(thread.state(), stop ? stop->currentline : -1, report, warning);
    IDebugExecuter* executer = debugExecuter();
    if (!executer) return;
    if (!warning.empty()) {
        executer->log(L"调试日志", toWString(warning));
    }
    executer->onStackReport(thread.file(), report);
}

}  // namespace kiv::lua
