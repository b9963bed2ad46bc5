/*
 * Gives Lua scripts handles on kx::Data nodes, with methods that read, edit, copy, load and save
 * the trees. Each handle is a userdata block holding one reference to a kx::ValueData, which
 * either owns its node or is bound to a node that lives in another tree. A method call goes
 * through __index to the shared method table; the method then finds its receiver with self(),
 * checks its arguments and pushes the results. Every way to a node passes through nodeOf, which
 * swaps in the nil node once a tracked node is gone. Library and methods are registered by a
 * static initializer, and file names given by scripts go through resolveScriptFile before anything
 * is opened.
 */
#include "lua/luadata.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <climits>

#include "kx/base/appinfo.h"
#include "kx/base/encoding.h"
#include "kx/data/data.h"
#include "kx/data/dataref.h"
#include "kx/value/values.h"
#include "lua/scriptlibrary.h"

namespace lua {

namespace {

// The userdata block of a Data handle. value comes first, as in every value type. A handle
// bound to a node inside some tree also tracks that node, so that it reads as the nil node
// once the node is deleted instead of pointing at freed memory.
struct DataUserdata {
    // Holds one reference, dropped by dataCollect or by whichever function replaces the value. It
    // points to a kx::ValueData in every block filled here, and nodeOf relies on that for its
    // static_cast.
    kx::IValue* value = nullptr;
    // Owned by the block. Stays null when the value owns its node or stands for the nil node, so a
    // non-null tracker marks a handle bound into someone else's tree; toDataValue decides by this.
    kx::DataRef* tracker = nullptr;
};

ScriptMethodTable& dataMethods() {
    // Built on first use, so the table exists when the initializer of dataRegistered fills it at
    // load time; dataIndexMeta later reads the same table.
    static ScriptMethodTable methods(kDataType);
    return methods;
}

// A new empty handle block with the Data metatable; filled by the caller.
DataUserdata* newBlock(lua_State* state) {
    auto* block = static_cast<DataUserdata*>(lua_newuserdata(state, sizeof(DataUserdata)));
    // lua_newuserdata returns raw memory and runs no constructor, so the member defaults of
    // DataUserdata do not apply. Both fields must be null before the metatable is set, because
    // from then on __gc may run on the block.
    block->value = nullptr;
    block->tracker = nullptr;
    luaL_setmetatable(state, kDataType);
    return block;
}

// Gives the block the value (taking over one reference) and tracks a bound node.
void attach(DataUserdata* block, kx::ValueData* value) {
    block->value = value;
    kx::Data& node = value->payload();
    // A value with its own storage keeps its node alive as long as the reference is held, and the
    // nil node needs no watching. Only a valid node that belongs to another tree can vanish under
    // the handle.
    if (!value->status(kx::ValueOwnStorage) && node.isValid())
        block->tracker = new kx::DataRef(node);
}

// The node of the handle; a handle whose node is gone is rebound to the nil node first.
kx::Data* nodeOf(DataUserdata* block) {
    // A missing block or an emptied one also reads as the nil node, so the result is never null
    // and callers use it without a test.
    if (!block || !block->value) return &kx::Data::none();
    auto* value = static_cast<kx::ValueData*>(block->value);
    // Only the two addresses are compared; the node itself is not read here, since it may already
    // be freed. They differ as soon as the tracker no longer gives the node the value was bound
    // to.
    if (block->tracker && &block->tracker->data() != &value->payload()) {
        kx::IValue* stale = block->value;
        // The replacement is in place before the old reference is dropped, so the block never
        // holds a released value. With the tracker gone, later calls skip the test above and
        // return the nil node of the new value.
        block->value = new kx::ValueData(&kx::Data::none());
        delete block->tracker;
        block->tracker = nullptr;
        stale->dec();
        return &kx::Data::none();
    }
    return &value->payload();
}

DataUserdata* testBlock(lua_State* state, int index) {
    return static_cast<DataUserdata*>(luaL_testudata(state, index, kDataType));
}

// The node of a Data argument, or null when the argument is no Data.
kx::Data* testNode(lua_State* state, int index) {
    // Null means the argument has the wrong kind. A Data whose node was deleted still gives a
    // node, the nil one, so callers can tell the two apart.
    DataUserdata* block = testBlock(state, index);
    return block ? nodeOf(block) : nullptr;
}

// The receiver's node and the index of the first argument.
kx::Data* self(lua_State* state, int* first) {
    // The cast goes through void* because checkSelf does not return a DataUserdata pointer; it
    // depends on the receiver's userdata being laid out as one. Methods must read their arguments
    // from first onwards and not from a fixed index.
    auto* block =
        static_cast<DataUserdata*>(static_cast<void*>(checkSelf(state, kDataType, first)));
    return nodeOf(block);
}

// Pushes a handle owning a new free-standing node, filled by fill.
template <class Fill>
void pushOwned(lua_State* state, Fill fill) {
    // The block is made first because lua_newuserdata can raise a memory error, and a value
    // allocated before it would leak. The value is stored before fill runs, so the collector can
    // already reach it.
    DataUserdata* block = newBlock(state);
    auto* value = new kx::ValueData(static_cast<kx::Data*>(nullptr));
    block->value = value;
    fill(value->payload());
}

bool isString(lua_State* state, int index) {
    // lua_isstring also accepts numbers, so a name or keyword may be given as 5 and is read as
    // "5". Where a number has a meaning of its own, test the type first, as dataAt does.
    return lua_isstring(state, index) != 0;
}

bool isNumber(lua_State* state, int index) {
    // Stricter than lua_isnumber: the string "3" is not taken for a position or a numeric value.
    return lua_type(state, index) == LUA_TNUMBER;
}

bool isBoolean(lua_State* state, int index) {
    return lua_type(state, index) == LUA_TBOOLEAN;
}

std::string stringAt(lua_State* state, int index) {
    size_t length = 0;
    // The length is passed on so that text with embedded zero bytes stays whole. lua_tolstring
    // turns a number into a string in its stack slot, so a type test on the same index afterwards
    // sees a string.
    const char* text = lua_tolstring(state, index, &length);
    return text ? std::string(text, length) : std::string();
}

// A position argument; one beyond the int range names no position.
int positionAt(lua_State* state, int index) {
    const lua_Integer i = lua_tointegerx(state, index, nullptr);
    // Without this test the cast could wrap: with a 32-bit int, 4294967296 would become 0 and name
    // the first position.
    if (i < INT_MIN || i > INT_MAX) return -1;
    return static_cast<int>(i);
}

// The nil result of a method given an argument of the wrong kind.
int pushNil(lua_State* state) {
    lua_pushnil(state);
    return 1;
}

int pushNode(lua_State* state, kx::Data& node) {
    // pushData turns an invalid node into a handle on the nil node, so a failed lookup gives the
    // script a Data it can keep calling methods on. Lua nil is kept for arguments of the wrong
    // kind.
    pushData(state, &node);
    return 1;
}

int pushString(lua_State* state, const std::string& text) {
    lua_pushlstring(state, text.data(), text.size());
    return 1;
}

// ---- keyword and identity

int dataKeyword(lua_State* state) {
    int first = 1;
    return pushString(state, self(state, &first)->keyword());
}

int dataSetKeyword(lua_State* state) {
    int first = 1;
    kx::Data* node = self(state, &first);
    // An argument that is no string or number is ignored without an error, and the method returns
    // nothing either way.
    if (isString(state, first)) node->setKeyword(stringAt(state, first));
    return 0;
}

int dataIs(lua_State* state) {
    int first = 1;
    kx::Data* node = self(state, &first);
    kx::Data* other = testNode(state, first);
    if (!other) return pushNil(state);
    // The metatable sets no __eq, so == in a script compares the userdata blocks, and two handles
    // pushed separately for one node differ under it.
    lua_pushboolean(state, node->is(*other));
    return 1;
}

int dataIsValid(lua_State* state) {
    int first = 1;
    lua_pushboolean(state, self(state, &first)->isValid());
    return 1;
}

int dataIndex(lua_State* state) {
    int first = 1;
    lua_pushinteger(state, self(state, &first)->index());
    return 1;
}

int dataLevelTo(lua_State* state) {
    int first = 1;
    kx::Data* node = self(state, &first);
    kx::Data* ancestor = testNode(state, first);
    if (!ancestor) return pushNil(state);
    lua_pushinteger(state, node->levelTo(*ancestor));
    return 1;
}

// ---- navigation

int dataAt(lua_State* state) {
    int first = 1;
    kx::Data* node = self(state, &first);
    // Tests the exact type instead of using isString, which would accept a number and look up
    // position 2 as the keyword "2". Forms taken: at("k"), at("k", 1) and at(1).
    if (lua_type(state, first) == LUA_TSTRING) {
        const std::string keyword = stringAt(state, first);
        if (isNumber(state, first + 1))
            return pushNode(state, node->at(keyword, positionAt(state, first + 1)));
        return pushNode(state, node->at(keyword));
    }
    if (isNumber(state, first)) return pushNode(state, node->at(positionAt(state, first)));
    return pushNil(state);
}

int dataGet(lua_State* state) {
    int first = 1;
    kx::Data* node = self(state, &first);
    if (!isString(state, first)) return pushNil(state);
    return pushNode(state, node->get(stringAt(state, first)));
}

int dataFind(lua_State* state) {
    int first = 1;
    kx::Data* node = self(state, &first);
    if (!isString(state, first)) return pushNil(state);
    return pushNode(state, node->find(stringAt(state, first)));
}

int dataParent(lua_State* state) {
    int first = 1;
    return pushNode(state, self(state, &first)->parent());
}

int dataRoot(lua_State* state) {
    int first = 1;
    return pushNode(state, self(state, &first)->root());
}

int dataCount(lua_State* state) {
    int first = 1;
    lua_pushinteger(state, self(state, &first)->count());
    return 1;
}

int dataCountForKeyword(lua_State* state) {
    int first = 1;
    kx::Data* node = self(state, &first);
    if (!isString(state, first)) return pushNil(state);
    lua_pushinteger(state, node->countForKeyword(stringAt(state, first)));
    return 1;
}

int dataIndexOf(lua_State* state) {
    int first = 1;
    kx::Data* node = self(state, &first);
    if (!isString(state, first)) return pushNil(state);
    const std::string keyword = stringAt(state, first);
    const int position = isNumber(state, first + 1)
                             ? node->indexOf(keyword, positionAt(state, first + 1))
                             : node->indexOf(keyword);
    lua_pushinteger(state, position);
    return 1;
}

int dataAtPath(lua_State* state) {
    int first = 1;
    kx::Data* node = self(state, &first);
    if (!isString(state, first)) return pushNil(state);
    const std::string path = stringAt(state, first);
    // The flag is passed on only when it is a real boolean; otherwise the default of
    // kx::Data::atPath applies.
    if (isBoolean(state, first + 1))
        return pushNode(state, node->atPath(path, lua_toboolean(state, first + 1) != 0));
    return pushNode(state, node->atPath(path));
}

int dataAtIndexPath(lua_State* state) {
    int first = 1;
    kx::Data* node = self(state, &first);
    if (!isString(state, first)) return pushNil(state);
    return pushNode(state, node->atIndexPath(stringAt(state, first)));
}

int dataCreatePath(lua_State* state) {
    int first = 1;
    kx::Data* node = self(state, &first);
    // Unlike in atPath, the flag is required: without it nothing is created and the result is nil.
    if (!isString(state, first) || !isBoolean(state, first + 1)) return pushNil(state);
    return pushNode(state,
                    node->createPath(stringAt(state, first), lua_toboolean(state, first + 1) != 0));
}

int dataPath(lua_State* state) {
    int first = 1;
    return pushString(state, self(state, &first)->path('.'));
}

int dataIndexPath(lua_State* state) {
    int first = 1;
    return pushString(state, self(state, &first)->indexPath());
}

int dataPathTo(lua_State* state) {
    int first = 1;
    kx::Data* node = self(state, &first);
    kx::Data* descendant = testNode(state, first);
    if (!descendant) return pushNil(state);
    std::string path;
    const bool inside = node->pathTo(*descendant, path);
    // Both results are pushed even when the node is not inside, so the script must look at the
    // second before using the path. An argument that is no Data gives a single nil.
    pushString(state, path);
    lua_pushboolean(state, inside);
    return 2;
}

// ---- structure

int dataPush(lua_State* state) {
    int first = 1;
    kx::Data* node = self(state, &first);
    // A string or number is the keyword of a new child; only then is the argument tried as a Data.
    if (isString(state, first)) return pushNode(state, node->push(stringAt(state, first)));
    kx::Data* source = testNode(state, first);
    if (!source) return pushNil(state);
    return pushNode(state, node->push(*source));
}

int dataInsert(lua_State* state) {
    int first = 1;
    kx::Data* node = self(state, &first);
    if (!isNumber(state, first) || !isString(state, first + 1)) return pushNil(state);
    return pushNode(state, node->insert(positionAt(state, first), stringAt(state, first + 1)));
}

int dataRemove(lua_State* state) {
    int first = 1;
    kx::Data* node = self(state, &first);
    bool removed = false;
    // Any userdata is settled in this branch, so one of another type gives nil. A numeric string
    // matches neither branch and also gives nil.
    if (lua_isuserdata(state, first)) {
        kx::Data* descendant = testNode(state, first);
        if (!descendant) return pushNil(state);
        removed = node->remove(*descendant);
    } else if (isNumber(state, first)) {
        removed = node->remove(positionAt(state, first));
    } else {
        return pushNil(state);
    }
    lua_pushboolean(state, removed);
    return 1;
}

int dataRemoveFromParent(lua_State* state) {
    int first = 1;
    lua_pushboolean(state, self(state, &first)->removeFromParent());
    return 1;
}

// Moves a detached node into a new owning value held by block, so the detached tree is freed
// with its last handle instead of being lost. Other handles on the node then read nil.
void adoptDetached(DataUserdata* block, kx::Data& detached) {
    auto* owner = new kx::ValueData(static_cast<kx::Data*>(nullptr));
    // The swap moves the content into the node held by owner and leaves the detached node with the
    // fresh, empty content, which is all that is released next.
    owner->payload().swap(detached);
    kx::Data::release(&detached);
    kx::IValue* previous = block->value;
    block->value = owner;
    // The tracker belongs to the old node while the new value owns another one. If it stayed, the
    // address test in nodeOf would fail and rebind this handle to the nil node, losing the tree
    // just saved.
    delete block->tracker;
    block->tracker = nullptr;
    if (previous) previous->dec();
}

int dataTakeout(lua_State* state) {
    int first = 1;
    kx::Data* node = self(state, &first);
    // The result depends on the argument. Given a handle, the method returns a boolean and that
    // same handle becomes the owner of the detached tree; given a position, it returns a new
    // owning handle.
    if (lua_isuserdata(state, first)) {
        DataUserdata* block = testBlock(state, first);
        if (!block) return pushNil(state);
        kx::Data* child = nodeOf(block);
        const bool detached = node->takeout(*child);
        if (detached) adoptDetached(block, *child);
        lua_pushboolean(state, detached);
        return 1;
    }
    if (!isNumber(state, first)) return pushNil(state);
    kx::Data& child = node->takeout(positionAt(state, first));
    // An invalid result means nothing was detached. It must not reach the swap and release below,
    // which are meant for a node that now belongs to this call.
    if (!child.isValid()) return pushNode(state, kx::Data::none());
    DataUserdata* block = newBlock(state);
    block->value = new kx::ValueData(static_cast<kx::Data*>(nullptr));
    // As in adoptDetached, the content moves into the node owned by the new handle and the emptied
    // node is released, so the subtree lives until the last reference to its value is dropped.
    static_cast<kx::ValueData*>(block->value)->payload().swap(child);
    kx::Data::release(&child);
    return 1;
}

// True when either node lies inside the other's subtree.
bool related(const kx::Data& a, const kx::Data& b) {
    // Both directions are needed, because the caller may pass the ancestor as receiver or as
    // argument.
    return a.from(b) || b.from(a);
}

int dataSwap(lua_State* state) {
    int first = 1;
    kx::Data* node = self(state, &first);
    kx::Data* other = testNode(state, first);
    if (!other) return pushNil(state);
    // A node and its descendant cannot exchange children: one would become its own child.
    lua_pushboolean(state, !related(*node, *other) && node->swap(*other));
    return 1;
}

int dataSwapWithoutChild(lua_State* state) {
    int first = 1;
    kx::Data* node = self(state, &first);
    kx::Data* other = testNode(state, first);
    if (!other) return pushNil(state);
    lua_pushboolean(state, node->swapWithoutChild(*other));
    return 1;
}

int dataClone(lua_State* state) {
    int first = 1;
    kx::Data* node = self(state, &first);
    if (!node->isValid()) return pushNode(state, kx::Data::none());
    // The copy has its own storage and no tracker, so it stays usable after the original is
    // deleted. The keyword is copied too.
    pushOwned(state, [node](kx::Data& copy) { copy.copyFrom(*node, true); });
    return 1;
}

int dataCloneWithoutChild(lua_State* state) {
    int first = 1;
    kx::Data* node = self(state, &first);
    if (!node->isValid()) return pushNode(state, kx::Data::none());
    pushOwned(state, [node](kx::Data& copy) { copy.copyFromWithoutChild(*node, true); });
    return 1;
}

int copyFrom(lua_State* state, bool withChildren) {
    int first = 1;
    kx::Data* node = self(state, &first);
    kx::Data* source = testNode(state, first);
    if (!source) return pushNil(state);
    const bool withKeyword =
        isBoolean(state, first + 1) ? lua_toboolean(state, first + 1) != 0 : true;
    // A source inside the receiver's subtree would be deleted by clearing the receiver.
    bool copied = false;
    // With a as receiver and its child as source, the result is false and a stays unchanged. The
    // test guards both forms, with and without children.
    if (!source->from(*node)) {
        copied = withChildren ? node->copyFrom(*source, withKeyword)
                              : node->copyFromWithoutChild(*source, withKeyword);
    }
    lua_pushboolean(state, copied);
    return 1;
}

int dataCopyFrom(lua_State* state) {
    return copyFrom(state, true);
}

int dataCopyFromWithoutChild(lua_State* state) {
    return copyFrom(state, false);
}

int dataClear(lua_State* state) {
    int first = 1;
    self(state, &first)->clear();
    return 0;
}

int dataClearChildren(lua_State* state) {
    int first = 1;
    self(state, &first)->clearChildren();
    return 0;
}

// ---- properties

// Reads the property named by the first argument as T; nil and false without a name.
template <class T, class Push>
int getProperty(lua_State* state, Push push) {
    int first = 1;
    kx::Data* node = self(state, &first);
    if (!isString(state, first)) {
        // Two results are pushed here too, so a script can always read the flag second.
        lua_pushnil(state);
        lua_pushboolean(state, false);
        return 2;
    }
    T value{};
    const bool found = node->getValue(stringAt(state, first), value);
    // A property not found gives the empty value of the type and false, so getInt yields 0, false
    // for a missing name but 0, true for a stored 0. Whatever a failed getValue left in value does
    // not reach the script.
    push(state, found ? value : T{});
    lua_pushboolean(state, found);
    return 2;
}

int dataGetInt(lua_State* state) {
    return getProperty<long long>(
        state, [](lua_State* s, long long v) { lua_pushinteger(s, static_cast<lua_Integer>(v)); });
}

int dataGetReal(lua_State* state) {
    return getProperty<double>(state, [](lua_State* s, double v) { lua_pushnumber(s, v); });
}

int dataGetBool(lua_State* state) {
    return getProperty<bool>(state, [](lua_State* s, bool v) { lua_pushboolean(s, v); });
}

int dataGetString(lua_State* state) {
    return getProperty<std::string>(state,
                                    [](lua_State* s, const std::string& v) { pushString(s, v); });
}

int dataGetWString(lua_State* state) {
    // Lua strings are byte strings, so the wide text is converted to 8-bit text before it is
    // pushed.
    return getProperty<std::wstring>(
        state, [](lua_State* s, const std::wstring& v) { pushString(s, kx::toString(v)); });
}

int dataGetData(lua_State* state) {
    int first = 1;
    kx::Data* node = self(state, &first);
    if (!isString(state, first)) {
        lua_pushnil(state);
        lua_pushboolean(state, false);
        return 2;
    }
    const kx::DataVar& property = node->getValue(stringAt(state, first));
    // The handle is bound to the node that toDataPtr gives, not to a copy. A missing property, or
    // one without a valid subtree, gives the nil node and false; only a missing name gives Lua
    // nil.
    kx::Data* subtree = property.isValid() ? property.toDataPtr() : nullptr;
    const bool found = subtree && subtree->isValid();
    pushData(state, found ? subtree : nullptr);
    lua_pushboolean(state, found);
    return 2;
}

// Sets the property named by the first argument when the second passes check; the receiver's
// node as a new handle, or nil.
template <class Check, class Set>
int dataSetProperty(lua_State* state, Check check, Set set) {
    int first = 1;
    kx::Data* node = self(state, &first);
    // The check runs before set, so the setters below can convert their argument without testing
    // it again. On failure the node is untouched.
    if (!isString(state, first) || !check(state, first + 1)) return pushNil(state);
    set(*node, stringAt(state, first), first + 1);
    // Returning the receiver's node lets a script chain setters, while nil reveals a rejected
    // argument.
    return pushNode(state, *node);
}

int dataSetInt(lua_State* state) {
    return dataSetProperty(
        state, isNumber, [state](kx::Data& node, const std::string& name, int at) {
            node.setValue(name, static_cast<long long>(lua_tointegerx(state, at, nullptr)));
        });
}

int dataSetReal(lua_State* state) {
    return dataSetProperty(
        state, isNumber, [state](kx::Data& node, const std::string& name, int at) {
            node.setValue(name, static_cast<double>(lua_tonumberx(state, at, nullptr)));
        });
}

int dataSetBool(lua_State* state) {
    // Only true and false pass; 0, 1 or nil are refused instead of being read by Lua's truth
    // rules.
    return dataSetProperty(state, isBoolean,
                           [state](kx::Data& node, const std::string& name, int at) {
                               node.setValue(name, lua_toboolean(state, at) != 0);
                           });
}

int dataSetString(lua_State* state) {
    // Also registered as setWString, so both names store a std::string. A number passes isString
    // and is stored as its text.
    return dataSetProperty(state, isString,
                           [state](kx::Data& node, const std::string& name, int at) {
                               node.setValue(name, stringAt(state, at));
                           });
}

int dataSetData(lua_State* state) {
    auto isData = [](lua_State* s, int at) { return testBlock(s, at) != nullptr; };
    return dataSetProperty(state, isData, [state](kx::Data& node, const std::string& name, int at) {
        // Cannot be null here: isData has already accepted the argument, and nodeOf gives the nil
        // node for a handle whose node is gone.
        kx::Data* source = testNode(state, at);
        node.setValue(name, *source);
    });
}

int dataRemoveProperty(lua_State* state) {
    int first = 1;
    kx::Data* node = self(state, &first);
    // Without a name the result is false rather than nil, unlike in most methods here.
    lua_pushboolean(state, isString(state, first) && node->removeProperty(stringAt(state, first)));
    return 1;
}

int dataClearProperty(lua_State* state) {
    int first = 1;
    self(state, &first)->clearProperty();
    return 0;
}

int dataPropertyCount(lua_State* state) {
    int first = 1;
    lua_pushinteger(state, self(state, &first)->propertyCount());
    return 1;
}

// ---- text and files

int dataWriteToString(lua_State* state) {
    int first = 1;
    std::string text;
    const bool written = self(state, &first)->writeToString(text);
    // The flag comes first and the text second, the reverse of the property getters.
    lua_pushboolean(state, written);
    pushString(state, text);
    return 2;
}

int dataReadFromString(lua_State* state) {
    int first = 1;
    kx::Data* node = self(state, &first);
    if (!isString(state, first)) return pushNil(state);
    lua_pushboolean(state, node->readFromString(stringAt(state, first)));
    return 1;
}

int dataLoad(lua_State* state) {
    int first = 1;
    kx::Data* node = self(state, &first);
    if (!isString(state, first)) return pushNil(state);
    std::wstring path;
    // The tests run in this order so that the nil node never causes a file lookup and loadFile
    // sees only a resolved path. False does not tell which of the three steps failed.
    const bool loaded = node->isValid() && resolveScriptFile(stringAt(state, first), false, path) &&
                        node->loadFile(path);
    lua_pushboolean(state, loaded);
    return 1;
}

int dataSave(lua_State* state) {
    int first = 1;
    kx::Data* node = self(state, &first);
    if (!isString(state, first)) return pushNil(state);
    std::wstring path;
    // The true allows a new file, but its folder must already exist, as resolveScriptFile creates
    // none.
    const bool saved = resolveScriptFile(stringAt(state, first), true, path) && node->save(path);
    lua_pushboolean(state, saved);
    return 1;
}

// ---- metamethods and module

int dataIndexMeta(lua_State* state) {
    if (!testBlock(state, 1)) return luaL_argerror(state, 1, "must be a Data.");
    // Numbers pass lua_isstring, so data[1] is looked up as the name "1" and does not reach the
    // first child; scripts use at() for that.
    if (!lua_isstring(state, 2)) return raiseError(state, "invalid Data");
    return dispatchIndex(state, dataMethods(), lua_tostring(state, 2));
}

int dataToString(lua_State* state) {
    DataUserdata* block = testBlock(state, 1);
    if (!block) return 0;
    std::string text;
    nodeOf(block)->writeToString(text);
    return pushString(state, text);
}

int dataCollect(lua_State* state) {
    DataUserdata* block = testBlock(state, 1);
    if (!block) return 0;
    delete block->tracker;
    block->tracker = nullptr;
    if (kx::IValue* value = block->value) {
        // Each field is cleared as it is given up, so a second run on the same block finds nothing
        // left to drop.
        block->value = nullptr;
        value->dec();
    }
    return 0;
}

int dataNew(lua_State* state) {
    // A plain function, not a method: its argument is at index 1 and there is no receiver.
    // Anything but a string or number gives an empty keyword.
    const bool named = lua_isstring(state, 1) != 0;
    const std::string keyword = named ? stringAt(state, 1) : std::string();
    pushOwned(state, [&keyword](kx::Data& node) { node.setKeyword(keyword); });
    return 1;
}

int dataNone(lua_State* state) {
    return pushNode(state, kx::Data::none());
}

int openData(lua_State* state) {
    luaL_newmetatable(state, kDataType);
    lua_pushvalue(state, -1);
    lua_setfield(state, -2, "__index");
    static const luaL_Reg metamethods[] = {{"__tostring", dataToString},
                                           {"__index", dataIndexMeta},
                                           {"__gc", dataCollect},
                                           {nullptr, nullptr}};
    // Must follow the lua_setfield above, since it replaces that __index with dataIndexMeta. In
    // the other order lookups would end in the metatable, which holds no methods.
    luaL_setfuncs(state, metamethods, 0);
    static const luaL_Reg module[] = {{"new", dataNew}, {"none", dataNone}, {nullptr, nullptr}};
    luaL_newlib(state, module);
    // Only the module table on top is returned. The metatable below it stays in the registry under
    // kDataType, where newBlock and testBlock find it.
    return 1;
}

// Exists for its side effect when the library is loaded; the value itself is not read. A new
// method needs an entry in this table, as dispatchIndex is given no other.
[[maybe_unused]] const bool dataRegistered = [] {
    registerScriptLibrary(kDataType, openData);
    static const std::pair<const char*, lua_CFunction> methods[] = {
        {"keyword", dataKeyword},
        {"setKeyword", dataSetKeyword},
        {"is", dataIs},
        {"isValid", dataIsValid},
        {"index", dataIndex},
        {"levelTo", dataLevelTo},
        {"at", dataAt},
        {"get", dataGet},
        {"find", dataFind},
        {"parent", dataParent},
        {"root", dataRoot},
        {"count", dataCount},
        {"countForKeyword", dataCountForKeyword},
        {"indexOf", dataIndexOf},
        {"atPath", dataAtPath},
        {"atIndexPath", dataAtIndexPath},
        {"createPath", dataCreatePath},
        {"path", dataPath},
        {"indexPath", dataIndexPath},
        {"pathTo", dataPathTo},
        {"push", dataPush},
        {"insert", dataInsert},
        {"remove", dataRemove},
        {"removeFromParent", dataRemoveFromParent},
        {"takeout", dataTakeout},
        {"swap", dataSwap},
        {"swapWithoutChild", dataSwapWithoutChild},
        {"clone", dataClone},
        {"cloneWithoutChild", dataCloneWithoutChild},
        {"copyFrom", dataCopyFrom},
        {"copyFromWithoutChild", dataCopyFromWithoutChild},
        {"clear", dataClear},
        {"clearChildren", dataClearChildren},
        {"getInt", dataGetInt},
        {"getReal", dataGetReal},
        {"getBool", dataGetBool},
        {"getString", dataGetString},
        {"getWString", dataGetWString},
        {"getData", dataGetData},
        {"setInt", dataSetInt},
        {"setReal", dataSetReal},
        {"setBool", dataSetBool},
        {"setString", dataSetString},
        {"setWString", dataSetString},
        {"setData", dataSetData},
        {"removeProperty", dataRemoveProperty},
        {"clearProperty", dataClearProperty},
        {"propertyCount", dataPropertyCount},
        {"writeToString", dataWriteToString},
        {"readFromString", dataReadFromString},
        {"load", dataLoad},
        {"save", dataSave},
    };
    for (const auto& method : methods) dataMethods().add(method.first, method.second, false);
    return true;
}();

// The canonical forms of the folders scripts may read and write files in.
std::vector<QString> allowedFolders() {
    const kx::AppInfo& app = kx::appInfo();
    // The list is rebuilt for each check, so it follows the current application settings.
    std::vector<std::wstring> folders = {app.resourceRoot, app.configFolder};
    for (const auto& alias : app.resourceAliases) folders.push_back(alias.second);
    std::vector<QString> canonical;
    for (const std::wstring& folder : folders) {
        if (folder.empty()) continue;
        // canonicalFilePath resolves links and gives an empty string for a path that does not
        // exist, so missing folders drop out. File paths are made canonical too, which lets
        // insideFolder compare plain text.
        const QString path = QFileInfo(QString::fromStdWString(folder)).canonicalFilePath();
        if (!path.isEmpty()) canonical.push_back(path);
    }
    return canonical;
}

bool insideFolder(const QString& path, const QString& folder) {
    // The closing slash keeps sibling names apart: with folder "/a/res", "/a/res/x" is inside and
    // "/a/res2/x" is not. The size test excludes the folder itself.
    const QString prefix = folder.endsWith('/') ? folder : folder + '/';
    return path.startsWith(prefix) && path.size() > prefix.size();
}

}  // namespace

kx::Data* checkData(lua_State* state, int index) {
    return nodeOf(static_cast<DataUserdata*>(luaL_checkudata(state, index, kDataType)));
}

void pushData(lua_State* state, kx::Data* node) {
    // Every handle thus gets a value, even for null, and attach can read its payload without a
    // test.
    if (!node || !node->isValid()) node = &kx::Data::none();
    DataUserdata* block = newBlock(state);
    attach(block, new kx::ValueData(node));
}

void pushDataValue(lua_State* state, kx::IValue* value, bool addRef) {
    // A null value also fails the cast and gives nil. In that case the caller keeps its reference
    // even when addRef is false.
    auto* data = dynamic_cast<kx::ValueData*>(value);
    if (!data) {
        lua_pushnil(state);
        return;
    }
    DataUserdata* block = newBlock(state);
    // The reference is added only after newBlock, which can raise a Lua error and would otherwise
    // leave it undropped.
    if (addRef) data->inc();
    attach(block, data);
}

kx::IValue* toDataValue(lua_State* state, int index) {
    DataUserdata* block = testBlock(state, index);
    if (!block) return nullptr;
    // Called for its effect, not its result: a handle whose node is gone loses its tracker here.
    // It then takes the sharing path below with the nil value instead of cloning a value bound to
    // a freed node.
    nodeOf(block);
    if (block->tracker) return block->value->clone();
    block->value->inc();
    return block->value;
}

bool resolveScriptFile(const std::string& name, bool forWrite, std::wstring& out) {
    if (name.empty()) return false;
    QString url = QString::fromStdWString(kx::toWString(name));
    url.replace('\\', '/');
    const kx::AppInfo& app = kx::appInfo();
    QString candidate;
    if (url.startsWith(':')) {
        const int separator = url.indexOf('/', 1);
        // For ":skins/a/b" the separator is 6, the alias "skins" and the rest "a/b". ":skins"
        // gives -1 and ":/a" gives 1, so a name without a slash or with an empty alias is refused.
        if (separator <= 1) return false;
        const auto alias = app.resourceAliases.find(url.mid(1, separator - 1).toStdWString());
        if (alias == app.resourceAliases.end()) return false;
        candidate = QString::fromStdWString(alias->second) + '/' + url.mid(separator + 1);
    } else if (QDir::isRelativePath(url)) {
        if (app.resourceRoot.empty()) return false;
        candidate = QString::fromStdWString(app.resourceRoot) + '/' + url;
    } else {
        // An absolute path is accepted as a candidate, and like the others it must still lie in an
        // allowed folder at the end.
        candidate = url;
    }
    // Folds "." and ".." in the text: with root "/app/res", "../x" becomes "/app/x", which then
    // fails the folder check unless another allowed folder contains it.
    const QFileInfo info(QDir::cleanPath(candidate));
    QString resolved;
    if (info.exists()) {
        if (!info.isFile()) return false;
        resolved = info.canonicalFilePath();
    } else if (forWrite && !info.isSymLink()) {
        // A dangling link is not a new file: writing would follow it wherever it points.
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        if (folder.isEmpty() || info.fileName().isEmpty()) return false;
        resolved = folder + '/' + info.fileName();
    }
    // Still empty when a file to be read does not exist, or when the target is a dangling link.
    if (resolved.isEmpty()) return false;
    for (const QString& folder : allowedFolders()) {
        if (insideFolder(resolved, folder)) {
            // out is written only on success; on every false return it keeps the caller's value.
            out = resolved.toStdWString();
            return true;
        }
    }
    return false;
}

}  // namespace lua
