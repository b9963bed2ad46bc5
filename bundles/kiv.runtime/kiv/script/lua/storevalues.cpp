/*
 * Converts between Lua stack values and the field types of the table store. Outgoing values pass
 * through pushFieldValue, which picks the Lua form by the field's type and sends text through the
 * push helpers below. Incoming arguments pass through textArgument, wideArgument and
 * numberArgument, which report a wrong type by returning false instead of raising, and leave the
 * stack as they found it.
 */
#include "kiv/script/lua/storevalues.h"

#include <climits>

#include "kiv/base/codepage.h"
#include "kiv/store/bfield.h"

namespace kiv::lua {

void pushFieldValue(lua_State* L, const BField& field) {
    // Needed for byte arrays and records, which are taken by reference: without a value the shared
    // nil object stands in for the cell.
    const bool hasValue = field.isBound() && field.editStatus() != 0;
    switch (field.type()) {
        case type::TYPE_CHAR:
        case type::TYPE_BYTE:
        case type::TYPE_UINT16:
        case type::TYPE_INT16:
        case type::TYPE_UINT32:
        case type::TYPE_INT32:
        case type::TYPE_UINT64:
        case type::TYPE_INT64:
            lua_pushinteger(L, field.toInt64());
            break;
        case type::TYPE_BOOL:
            lua_pushboolean(L, field.toBool());
            break;
        case type::TYPE_DOUBLE:
        case type::TYPE_FLOAT:
            lua_pushnumber(L, field.toDouble());
            break;
        case type::TYPE_STR:
            pushNarrow(L, field.toString());
            break;
        case type::TYPE_WSTR:
            pushWide(L, field.toWString());
            break;
        case type::TYPE_BYTEARRAY:
            // a copy: the value stays sound when the cell is rewritten or the table destroyed
            pushByteArray(
                L, const_cast<ByteArray*>(hasValue ? &field.toByteArray() : &ByteArray::nil()),
                false);
            break;
        case type::TYPE_RECORD:
            pushRecord(L,
                       const_cast<data::Record&>(hasValue ? field.toRecord() : data::Record::nil()),
                       false);
            break;
        case type::TYPE_TABLE:
            pushTable(L, field.toTable());
            break;
        case type::TYPE_DATE:
            pushDate(L, field.toDate());
            break;
        case type::TYPE_TIME:
            pushTime(L, field.toTime());
            break;
        case type::TYPE_DATETIME:
            pushDateTime(L, field.toDateTime());
            break;
        default:
            lua_pushnil(L);
            break;
    }
}

int pushGetValueAnswers(lua_State* L, bool found, const BField& field) {
    // Testing found first keeps a field that no lookup has filled from being asked for its state.
    if (found && field.isValueValid()) {
        pushFieldValue(L, field);
    } else {
        lua_pushnil(L);
    }
    lua_pushboolean(L, found);
    return 2;
}

bool textArgument(lua_State* L, int index, std::string& out) {
    const int kind = lua_type(L, index);
    if (kind != LUA_TSTRING && kind != LUA_TNUMBER) return false;
    lua_pushvalue(L, index);  // a number is turned into text on the copy only
    size_t length = 0;
    const char* text = lua_tolstring(L, -1, &length);
    // The copy must precede the pop, since Lua guarantees the pointer only while the string is on
    // the stack. The explicit length keeps embedded zero bytes.
    out.assign(text, length);
    lua_pop(L, 1);
    return true;
}

bool wideArgument(lua_State* L, int index, std::wstring& out) {
    size_t length = 0;
    if (lua_type(L, index) == LUA_TSTRING) {
        // Read in place (only a number needs a copy to become text); the local code page is
        // UTF-8.
        const char* text = lua_tolstring(L, index, &length);
        // The guard keeps the cast to int from overflowing; a longer string takes the copying path
        // below. Here the conversion's own result is the answer.
        if (length <= INT_MAX) return utf8ToUnicode(text, static_cast<int>(length), out);
    }
    std::string text;
    if (!textArgument(L, index, text)) return false;
    out = toWide(text);
    return true;
}

bool numberArgument(lua_State* L, int index, lua_Integer& out) {
    if (lua_type(L, index) != LUA_TNUMBER) return false;
    int exact = 0;
    // With 3.0 this gives 3. With 3.5 exact stays 0, so out becomes 0 and the answer is still
    // true: indexing a table value with 3.5 reads position 0.
    out = lua_tointegerx(L, index, &exact);
    if (!exact) out = 0;
    return true;
}

std::wstring toWide(const std::string& text) {
    std::wstring out;
    ansiToUnicode(text, out);
    return out;
}

void pushNarrow(lua_State* L, const std::string& text) {
    // Passing the length keeps zero bytes inside the text, where a C string would end.
    lua_pushlstring(L, text.data(), text.size());
}

void pushWide(lua_State* L, const std::wstring& text) {
    std::string out;
    unicodeToAnsi(text, out);
    lua_pushlstring(L, out.data(), out.size());
}

}  // namespace kiv::lua
