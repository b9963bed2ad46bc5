/*
 * Implements the methods scripts call on a table value, plus its constructor, text form, length
 * and positional access. A method resolves its table through tableSelf, which also finds where the
 * arguments start, converts those arguments with the shared helpers, calls the store and pushes
 * the answer. Unsuitable arguments mostly give false, nil, -1 or an empty string instead of a Lua
 * error. The methods reach scripts through fillTableMethods, which a static object registers under
 * the type name during start-up.
 */
#include "kiv/script/lua/tablemethods.h"

#include <climits>
#include <cstdint>
#include <string>

#include "kiv/base/codepage.h"
#include "kiv/data/numberconversion.h"
#include "kiv/data/variant.h"
#include "kiv/script/lua/objectmethods.h"
#include "kiv/script/lua/storevalues.h"
#include "kiv/store/bfield.h"
#include "kiv/store/bobject.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/tablemetamanager.h"
#include "kiv/store/tablemetametadefine.h"

namespace kiv::lua {

namespace {

// The method's own table handle; `first` is the stack index of the method's first argument.
BTable& tableSelf(lua_State* L, int& first) {
    // A method can be called bound or with the table as a plain argument, which shifts its
    // arguments. The call sets first, which the callers start at 0, so the table must be resolved
    // before an argument is read.
    auto** slot = static_cast<BTable**>(boundOrPlain(L, kTableType, first));
    // An emptied slot falls back to the shared nil table, so callers get a usable reference.
    // Several methods therefore test hasData or isNil before changing anything.
    return *slot != nullptr ? **slot : BTable::nil();
}

// The number of arguments from `first` on.
int argumentCount(lua_State* L, int first) {
    // With the arguments starting at index 2 and a stack top of 4, this gives 4 - 2 + 1 = 3.
    return lua_gettop(L) - first + 1;
}

// A Lua integer within int; false for anything else.
bool intArgument(lua_State* L, int index, int& out) {
    // Stricter than numberArgument: 3.0 and the string "3" are both refused.
    if (!lua_isinteger(L, index)) return false;
    const lua_Integer value = lua_tointeger(L, index);
    // Must precede the cast, which would otherwise turn a large value into some other
    // valid-looking row.
    if (value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

// An integer is an index, a text an object id; -1 for anything else or an absent id.
int rowArgument(lua_State* L, int index, const BTable& table) {
    if (lua_isinteger(L, index)) {
        int row = -1;
        // An integer outside int ends here as -1 and is not tried as an id.
        return intArgument(L, index, row) ? row : -1;
    }
    std::string id;
    // The string "2" is looked up as an id, never as row 2. A float lands here too, so 2.0 is
    // searched for as the id "2.0".
    return textArgument(L, index, id) ? table.objectIndex(id) : -1;
}

int pushBool(lua_State* L, bool value) {
    // The pushing helpers return 1, Lua's count of results, so that a method can return their call
    // directly.
    lua_pushboolean(L, value);
    return 1;
}

int pushInteger(lua_State* L, lua_Integer value) {
    lua_pushinteger(L, value);
    return 1;
}

int pushNil(lua_State* L) {
    lua_pushnil(L);
    return 1;
}

// A new table value at the arguments from `first`: an empty handle unless the first is true.
int makeTable(lua_State* L, int first) {
    const bool flagged = lua_type(L, first) == LUA_TBOOLEAN;
    const bool withData = flagged && lua_toboolean(L, first) != 0;
    // The flag is optional: for (true, "a") the name is the second argument, for ("a") the first.
    const int nameAt = flagged ? first + 1 : first;
    std::wstring name;
    const bool named = lua_type(L, nameAt) == LUA_TSTRING && wideArgument(L, nameAt, name);
    void** slot = newValueSlot(L, kTableType);
    auto* handle = new BTable;
    *slot = handle;
    // The handle is already in its slot, so the value owns it whatever happens here. The name is
    // set just when data was asked for and created; ("a") alone yields an empty, unnamed handle,
    // and a failed create still returns a value.
    if (withData && handle->create(BTABLE_BASE) && named) handle->setName(name);
    return 1;
}

int create(lua_State* L) {
    int first = 0;
    // Called for the argument position it finds; the table itself plays no part in the new one.
    tableSelf(L, first);
    return makeTable(L, first);
}

int tableIsValid(lua_State* L) {
    int first = 0;
    return pushBool(L, tableSelf(L, first).hasData());
}

int handle(lua_State* L) {
    int first = 0;
    return pushInteger(L, static_cast<lua_Integer>(tableSelf(L, first).handle()));
}

int count(lua_State* L) {
    int first = 0;
    return pushInteger(L, tableSelf(L, first).count());
}

int fieldCount(lua_State* L) {
    int first = 0;
    return pushInteger(L, tableSelf(L, first).fieldCount());
}

int getMetaId(lua_State* L) {
    int first = 0;
    pushWide(L, tableSelf(L, first).metaId());
    return 1;
}

int setMetaId(lua_State* L) {
    int first = 0;
    BTable& table = tableSelf(L, first);
    std::wstring id;
    // True therefore means that the table had data and the argument was text, not that the id was
    // known.
    if (!table.hasData() || !wideArgument(L, first, id)) return pushBool(L, false);
    table.setMetaDefine(id);  // an unknown id leaves the fields as they are
    return pushBool(L, true);
}

int getAttrMetaId(lua_State* L) {
    int first = 0;
    pushWide(L, tableSelf(L, first).attrMetaId());
    return 1;
}

int setAttrMetaId(lua_State* L) {
    int first = 0;
    BTable& table = tableSelf(L, first);
    std::wstring id;
    // Unlike setMetaId, the store's own answer is passed on, and the checks before it keep it from
    // being called without data or an id.
    return pushBool(L,
                    table.hasData() && wideArgument(L, first, id) && table.setAttrMetaDefine(id));
}

// The default of a new field read from the script value at `index` for the value type;
// false for value types that take no default.
bool fieldDefault(lua_State* L, int index, type::DATA_TYPE kind, data::Variant& out) {
    lua_Integer integer = 0;
    // The integer types share this one read, and the second switch then narrows the result to the
    // exact type.
    switch (kind) {
        case type::TYPE_CHAR:
        case type::TYPE_BYTE:
        case type::TYPE_UINT16:
        case type::TYPE_INT16:
        case type::TYPE_UINT32:
        case type::TYPE_INT32:
        case type::TYPE_UINT64:
        case type::TYPE_INT64: {
            int exact = 0;
            // Integral floats and numeric strings convert too: 3.0 gives 3 and "12" gives 12,
            // while 3.5, nil or a table give 0.
            integer = lua_tointegerx(L, index, &exact);
            if (!exact) integer = 0;
            break;
        }
        default:
            break;
    }
    switch (kind) {
        case type::TYPE_CHAR:
            out = data::Variant(static_cast<char>(integer));
            return true;
        case type::TYPE_BYTE:
            // Narrowing keeps the low bits without a range check: 300 becomes 300 - 256 = 44.
            out = data::Variant(static_cast<unsigned char>(integer));
            return true;
        case type::TYPE_UINT16:
            out = data::Variant(static_cast<unsigned short>(integer));
            return true;
        case type::TYPE_INT16:
            out = data::Variant(static_cast<short>(integer));
            return true;
        case type::TYPE_UINT32:
            out = data::Variant(static_cast<unsigned int>(integer));
            return true;
        case type::TYPE_INT32:
            out = data::Variant(static_cast<int>(integer));
            return true;
        case type::TYPE_UINT64:
            out = data::Variant(static_cast<unsigned long long>(integer));
            return true;
        case type::TYPE_INT64:
            out = data::Variant(static_cast<long long>(integer));
            return true;
        case type::TYPE_BOOL:
            // Lua truth applies: 0 and the empty string count as true, nil and false as false.
            out = data::Variant(lua_toboolean(L, index) != 0);
            return true;
        case type::TYPE_DOUBLE:
        case type::TYPE_FLOAT: {
            int isNumber = 0;
            // A numeric string is accepted here as well; anything else becomes 0.
            lua_Number number = lua_tonumberx(L, index, &isNumber);
            if (!isNumber) number = 0;
            out = kind == type::TYPE_DOUBLE ? data::Variant(static_cast<double>(number))
                                            : data::Variant(static_cast<float>(number));
            return true;
        }
        case type::TYPE_STR:
        case type::TYPE_WSTR: {
            std::string text;
            if (!textArgument(L, index, text)) {
                out = data::Variant();  // neither text nor number: no default
                return true;
            }
            out = kind == type::TYPE_STR ? data::Variant(text) : data::Variant(toWide(text));
            return true;
        }
        case type::TYPE_DATE:
        case type::TYPE_TIME:
        case type::TYPE_DATETIME: {
            int64_t packed = 0;
            // Integers are taken directly, since a detour through a double would lose low bits
            // beyond 2^53. A value that is no number leaves packed at 0.
            if (lua_isinteger(L, index)) {
                packed = lua_tointeger(L, index);
            } else if (lua_type(L, index) == LUA_TNUMBER) {
                packed = truncToInt64(lua_tonumber(L, index));
            }
            if (kind == type::TYPE_DATE) {
                // Dates and times keep the low 32 bits of the packed value; a DateTime takes all
                // 64.
                out = data::Variant(Date(static_cast<int32_t>(packed)));
            } else if (kind == type::TYPE_TIME) {
                out = data::Variant(Time(static_cast<int32_t>(packed)));
            } else {
                out = data::Variant(DateTime(packed));
            }
            return true;
        }
        default:
            // Types without a case, such as tables, records and byte arrays, end here, and
            // setField then refuses an explicit default for them.
            return false;
    }
}

int setField(lua_State* L) {
    int first = 0;
    BTable& table = tableSelf(L, first);
    std::wstring name;
    if (!wideArgument(L, first, name)) return pushBool(L, false);
    // There are two call forms: a name with a table value, or a name with a type id, an optional
    // default and an optional category.
    if (lua_type(L, first + 1) == LUA_TUSERDATA) {
        // Raises a Lua error for a userdata of another kind, where other bad arguments to this
        // method give false.
        auto** other = static_cast<BTable**>(luaL_checkudata(L, first + 1, kTableType));
        return pushBool(L, *other != nullptr && table.setObjectField(name, **other));
    }
    std::wstring typeId;
    if (!table.hasData() || !wideArgument(L, first + 1, typeId)) return pushBool(L, false);
    // The definition is looked up first because its data type decides how the default argument is
    // read.
    const BTableMetaMetaDefine& valueType = getMetaManager().getMetaMetaDefine(typeId);
    if (!valueType.isValid()) return pushBool(L, false);
    std::wstring category;
    // The result is ignored on purpose of being optional: without a category the text stays empty.
    wideArgument(L, first + 3, category);
    // A missing default differs from an explicit nil. A nil passed for an integer field goes
    // through fieldDefault and becomes 0, while for a text field it means no default.
    if (lua_isnone(L, first + 2)) {
        return pushBool(L, table.setField(name, typeId, data::Variant::nil(), category));
    }
    data::Variant value;
    if (!fieldDefault(L, first + 2, valueType.dataType(), value)) return pushBool(L, false);
    // A variant of unknown type stands for no default and is replaced by the shared nil, as in the
    // branch for a missing argument.
    const data::Variant& given = value.type() == type::TYPE_UNKNOW ? data::Variant::nil() : value;
    return pushBool(L, table.setField(name, typeId, given, category));
}

// The definition of a field named by the text argument; nil for anything else.
const BFieldDefine& statusField(lua_State* L, int first, const BTable& table) {
    std::wstring field;
    std::string key;
    // "editable" is the one status key recognised; another key gives the nil definition, which the
    // callers reject through isValid.
    if (!wideArgument(L, first, field) || !textArgument(L, first + 1, key) || key != "editable") {
        return BFieldDefine::nil();
    }
    return table.metaDefine().findWithRef(field);
}

int getFieldStatus(lua_State* L) {
    int first = 0;
    const BFieldDefine& define = statusField(L, first, tableSelf(L, first));
    return pushBool(L, define.isValid() && define.define().editable());
}

int setFieldStatus(lua_State* L) {
    int first = 0;
    const BFieldDefine& define = statusField(L, first, tableSelf(L, first));
    // The new status must be a real boolean; nil or 0 is refused, not read as a truth value.
    if (!define.isValid() || lua_type(L, first + 2) != LUA_TBOOLEAN) return pushBool(L, false);
    // the definition belongs to the table's store, which the script may change
    const_cast<BFieldDefine&>(define).setEditable(lua_toboolean(L, first + 2) != 0);
    return pushBool(L, true);
}

int append(lua_State* L) {
    int first = 0;
    return pushInteger(L, tableSelf(L, first).append());
}

int appendObjectById(lua_State* L) {
    int first = 0;
    BTable& table = tableSelf(L, first);
    std::string id;
    // A number is accepted as its text form, so 12 appends under the id "12". The -1 marks an
    // argument that is neither text nor number.
    return pushInteger(L, textArgument(L, first, id) ? table.appendObjectById(id) : -1);
}

int appendTable(lua_State* L) {
    int first = 0;
    BTable& table = tableSelf(L, first);
    // checkTable does not raise, so a value of another type gives false here, unlike in setField.
    const BTable* other = checkTable(L, first);
    return pushBool(L, other != nullptr && other->hasData() && table.append(*other));
}

int tableObjectIndex(lua_State* L) {
    int first = 0;
    const BTable& table = tableSelf(L, first);
    std::string id;
    // A number is taken as an id here, not as a row: 12 searches for the id "12".
    return pushInteger(L, textArgument(L, first, id) ? table.objectIndex(id) : -1);
}

int tableObjectId(lua_State* L) {
    int first = 0;
    const BTable& table = tableSelf(L, first);
    int index = -1;
    // A bad argument gives an empty string, not nil, so scripts get a string either way.
    pushNarrow(L, intArgument(L, first, index) ? table.objectId(index) : std::string());
    return 1;
}

// The object at the index as a script object, or nil.
int pushObjectAt(lua_State* L, const BTable& table, lua_Integer index) {
    // Comparing as lua_Integer before the cast below means that a huge index is refused, not cut
    // down to a valid row.
    if (!table.hasData() || index < 0 || index >= table.count()) return pushNil(L);
    const std::string id = table.objectId(static_cast<int>(index));
    if (id.empty()) return pushNil(L);
    // The script object is given the id and not the position it was found at.
    pushObject(L, table, id);
    return 1;
}

int getObject(lua_State* L) {
    int first = 0;
    const BTable& table = tableSelf(L, first);
    lua_Integer index = 0;
    // A numeric string is refused, and a fraction such as 3.5 is read as index 0.
    if (!numberArgument(L, first, index)) return pushNil(L);
    // Just a real string selects the path form; with any other second argument the object at the
    // index itself is returned.
    if (lua_type(L, first + 1) == LUA_TSTRING) {
        std::wstring path;
        BObject object;
        // The path form has no check against count here, so the index must be shown to fit an int
        // before the cast. The conditions run in order, and the lookup sees a path that has been
        // converted.
        if (index < INT_MIN || index > INT_MAX || !wideArgument(L, first + 1, path) ||
            !table.getObject(static_cast<int>(index), path, object)) {
            return pushNil(L);
        }
        // Uses the table and id the lookup stored in the object, which need not be those of the
        // table it started from.
        pushObject(L, object.table(), object.objectId());
        return 1;
    }
    return pushObjectAt(L, table, index);
}

int tableRemove(lua_State* L) {
    int first = 0;
    BTable& table = tableSelf(L, first);
    const int row = rowArgument(L, first, table);
    // The flag is on unless the third argument is exactly false; nil, 0 or a missing argument
    // leave it on.
    const bool deleted = !(lua_type(L, first + 2) == LUA_TBOOLEAN && !lua_toboolean(L, first + 2));
    return pushBool(L, table.remove(row, deleted));
}

int tableClear(lua_State* L) {
    int first = 0;
    tableSelf(L, first).clear();
    return 0;
}

int clearObject(lua_State* L) {
    int first = 0;
    tableSelf(L, first).clearObject();
    return 0;
}

int resize(lua_State* L) {
    int first = 0;
    BTable& table = tableSelf(L, first);
    int size = 0;
    // The store is not called unless the size is an integer that fits an int.
    return pushBool(L, intArgument(L, first, size) && table.resize(size));
}

int clone(lua_State* L) {
    int first = 0;
    const BTable& table = tableSelf(L, first);
    // A table without data clones to nil, not to an empty handle.
    if (!table.hasData()) return pushNil(L);
    void** slot = newValueSlot(L, kTableType);
    auto* copy = new BTable;
    *slot = copy;
    // Fills the new handle with copyFrom, where pushTable attaches to the existing table. The slot
    // already holds the handle, so the collector can free it if the copy throws.
    copy->copyFrom(table);
    return 1;
}

// The row and field of getValue and setValue: with `full` arguments the row comes first, else
// the row is the attribute row. False when the field is not text.
bool cellArguments(lua_State* L, int first, bool full, const BTable& table, int& row,
                   std::wstring& field) {
    // getValue("a") reads the attribute row, getValue(2, "a") row 2. A row that cannot be resolved
    // becomes -1 and is left to the store to judge.
    row = full ? rowArgument(L, first, table) : BTable::kAttributeRow;
    return wideArgument(L, full ? first + 1 : first, field);
}

int tableGetValue(lua_State* L) {
    int first = 0;
    const BTable& table = tableSelf(L, first);
    int row = -1;
    std::wstring name;
    BField field;
    // On a failed lookup the field stays as constructed, and pushGetValueAnswers does not read it
    // when found is false.
    const bool found = cellArguments(L, first, argumentCount(L, first) >= 2, table, row, name) &&
                       table.getValue(row, name, field);
    return pushGetValueAnswers(L, found, field);
}

int getValueString(lua_State* L) {
    int first = 0;
    const BTable& table = tableSelf(L, first);
    int row = -1;
    std::wstring name;
    BField field;
    // Always takes the row first; there is no short form for the attribute row. A failed lookup
    // gives the same empty string as an empty value, so scripts that must tell them apart need
    // getValue.
    if (!cellArguments(L, first, true, table, row, name) || !table.getValue(row, name, field)) {
        lua_pushliteral(L, "");
        return 1;
    }
    pushWide(L, field.getValueString());
    return 1;
}

int setValue(lua_State* L) {
    int first = 0;
    BTable& table = tableSelf(L, first);
    // The argument count picks the form. setValue(2, "a") has two arguments, so it is the short
    // form: it writes the text "a" to the attribute field named "2".
    const bool full = argumentCount(L, first) >= 3;
    int row = -1;
    std::wstring name;
    const int valueAt = full ? first + 2 : first + 1;
    // A value left out is refused, so clearing a cell takes an explicit nil.
    if (!cellArguments(L, first, full, table, row, name) || lua_isnone(L, valueAt)) {
        return pushBool(L, false);
    }
    // Has to be handled before storeScriptValue, which answers false for nil without writing.
    if (lua_isnil(L, valueAt)) return pushBool(L, table.setValue(row, name, BField::nil()));
    // The generic lambda lets each C++ type select its own setValue overload. Numbers arrive as
    // doubles, and the false argument makes an unsupported userdata answer false without raising.
    return pushBool(L, storeScriptValue(L, valueAt, false, [&](const auto& value) {
                        return table.setValue(row, name, value);
                    }));
}

int getVersion(lua_State* L) {
    int first = 0;
    const BTable& table = tableSelf(L, first);
    int index = -1;
    unsigned information = 0;
    if (!intArgument(L, first, index) || !table.getObjectInformation(index, information)) {
        // Cannot be mistaken for a version, because the information word is unsigned and is pushed
        // as a value from 0 up.
        return pushInteger(L, -1);
    }
    return pushInteger(L, information);
}

// A version from 0 up keeps its unsigned low 32 bits; a negative one the magnitude of its
// signed low 32 bits.
unsigned versionWord(lua_Integer version) {
    // Going through unsigned types makes the cut well defined: 4294967297 leaves 1, and -5 leaves
    // the bit pattern that reads back as -5 below.
    const auto low = static_cast<uint32_t>(static_cast<uint64_t>(version));
    if (version >= 0) return low;
    const auto signedLow = static_cast<int32_t>(low);
    // -5 becomes 5. Negating in 64 bits matters for -2147483648, whose magnitude 2147483648 does
    // not fit a signed 32-bit integer. A negative input can also have a positive low half:
    // -4294967295 leaves 1, which is kept.
    return signedLow < 0 ? static_cast<uint32_t>(-static_cast<int64_t>(signedLow)) : low;
}

int setVersion(lua_State* L) {
    int first = 0;
    BTable& table = tableSelf(L, first);
    int index = -1;
    // Rows are given by index here; an object id is not accepted.
    if (!intArgument(L, first, index) || !lua_isinteger(L, first + 1)) return pushBool(L, false);
    return pushBool(L, table.setObjectInformation(index, versionWord(lua_tointeger(L, first + 1))));
}

int setAsCreator(lua_State* L) {
    int first = 0;
    tableSelf(L, first).setAsCreator();
    return 0;
}

// The byte array of the argument, or null for anything but a byte array value holding one.
ByteArray* byteArrayArgument(lua_State* L, int index) {
    ByteArray* bytes = toByteArray(L, index);
    return bytes != nullptr && bytes->isValid() ? bytes : nullptr;
}

int tableRead(lua_State* L) {
    int first = 0;
    BTable& table = tableSelf(L, first);
    const ByteArray* bytes = byteArrayArgument(L, first);
    // The isNil test keeps the shared nil table, which tableSelf returns for an emptied slot, from
    // being read into.
    return pushBool(L, bytes != nullptr && !table.isNil() && table.read(*bytes, true));
}

int tableWrite(lua_State* L) {
    int first = 0;
    const BTable& table = tableSelf(L, first);
    ByteArray* bytes = byteArrayArgument(L, first);
    // Writes into the script's own byte array, so the caller sees the result in the value it
    // passed.
    return pushBool(L, bytes != nullptr && table.write(*bytes));
}

}  // namespace

int newTable(lua_State* L) {
    // A module function has no table before its arguments, so they start at index 1.
    return makeTable(L, 1);
}

int tableToString(lua_State* L) {
    auto** slot = static_cast<BTable**>(luaL_checkudata(L, 1, kTableType));
    const BTable& table = *slot != nullptr ? **slot : BTable::nil();
    std::string metaId;
    unicodeToAnsi(table.metaId(), metaId);
    const std::string text =
        "BTable[" + metaId + "] count: " + std::to_string(table.count()) + "\n";
    pushNarrow(L, text);
    return 1;
}

int tableLength(lua_State* L) {
    // Lua passes the operand as the first argument, so count can resolve it like a plain call.
    return count(L);
}

int tableObjectAt(lua_State* L) {
    auto** slot = static_cast<BTable**>(luaL_checkudata(L, 1, kTableType));
    lua_Integer index = 0;
    // The key is at index 2. String keys were already turned into methods by tableIndex, so what
    // fails here is a key such as a boolean, which gives nil.
    if (*slot == nullptr || !numberArgument(L, 2, index)) return pushNil(L);
    return pushObjectAt(L, **slot, index);
}

void fillTableMethods(MethodTable& table) {
    // Assigning replaces whatever the table held. The strings are the names scripts use, and a new
    // method becomes callable by being added here.
    table = {{"create", create},
             {"isValid", tableIsValid},
             {"handle", handle},
             {"count", count},
             {"fieldCount", fieldCount},
             {"getMetaId", getMetaId},
             {"setMetaId", setMetaId},
             {"getAttrMetaId", getAttrMetaId},
             {"setAttrMetaId", setAttrMetaId},
             {"setField", setField},
             {"getFieldStatus", getFieldStatus},
             {"setFieldStatus", setFieldStatus},
             {"append", append},
             {"appendObjectById", appendObjectById},
             {"appendTable", appendTable},
             {"objectIndex", tableObjectIndex},
             {"objectId", tableObjectId},
             {"getObject", getObject},
             {"remove", tableRemove},
             {"clear", tableClear},
             {"clearObject", clearObject},
             {"resize", resize},
             {"clone", clone},
             {"getValue", tableGetValue},
             {"getValueString", getValueString},
             {"setValue", setValue},
             {"getVersion", getVersion},
             {"setVersion", setVersion},
             {"setAsCreator", setAsCreator},
             {"read", tableRead},
             {"write", tableWrite}};
}

namespace {

// The table type's methods live with the type.
struct TableRegistration {
    // Runs during static initialization. kTableType is defined in another source file, but it is a
    // constant pointer to a literal and so is set before any constructor runs.
    TableRegistration() { setMethodFill(kTableType, fillTableMethods); }
} tableRegistration;

}  // namespace

}  // namespace kiv::lua
