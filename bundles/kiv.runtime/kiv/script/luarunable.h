#pragma once
// The runable of a native object call from a script engine state: reads the call's Lua
// arguments and pushes the native results.

#include <climits>
#include <string>
#include <vector>

#include "kiv/script/scriptobject.h"
#include "lua.hpp"

namespace kiv::lua {

// Where native objects are pushed onto a Lua stack as script objects: the engine's registry.
class LuaObjectPusher {
public:
    virtual bool pushNative(lua_State* L, IScriptObject* object) = 0;

protected:
    ~LuaObjectPusher() = default;
};

// One per call, attribute access or construction; lives on the stack of the Lua function that
// serves it. Reads take argument i from stack position i + base; writes push results.
class LuaRunable : public IScriptRunable {
public:
    enum Mode { Call = 0, Get = 1, Set = 2, Construct = 3, Idle = 4 };

    LuaRunable() = default;
    LuaRunable(lua_State* L, LuaObjectPusher* registry, Mode mode, const std::string& name,
               int index, int base, int count, int lastArgument);

    const std::string& name() override { return name_; }
    int index() override { return index_; }
    bool read(int index, std::vector<ScriptValue>& out) override;
    bool read(int index, IScriptObject*& out) override;
    bool read(int index, std::string& out) override;
    bool read(int index, double& out) override;
    bool read(int index, bool& out) override;
    bool read(int index, long long& out) override;
    void write(const std::vector<ScriptValue>& values) override;
    void write(IScriptObject* object) override;
    void write(const char* text) override;
    void write(const std::string& text) override;
    void write(const double& value) override;
    void write(const bool& value) override;
    void write(const long long& value) override;
    void writenil() override;
    void error(const char* text) override;

    Mode mode() const { return mode_; }
    // The number of values written: the results of the Lua call.
    int written() const { return written_; }

private:
    // The stack position of argument i; 0 when the read fails quietly (Construct) and a raised
    // error for a strict read beyond the call's values.
    int position(int index, const char* kind);
    // The Lua type at the position, "no value" past the call's own arguments.
    int typeAt(int position) const;
    [[noreturn]] void readError(const char* kind);
    // Makes room for one more result; false when this mode writes nothing. In Get mode a
    // scalar after a written value raises the multi-value error for `kind`.
    bool beginWrite(const char* kind);

    std::string name_;
    int index_ = -1;
    lua_State* state_ = nullptr;
    LuaObjectPusher* registry_ = nullptr;
    int base_ = 0;
    int count_ = 0;
    int written_ = 0;
    Mode mode_ = Idle;
    int lastArgument_ = INT_MAX;
};

// The boolean, number or text at the index (a text borrowed from the state); false, with
// `out` unchanged, for other values.
bool toScriptValue(lua_State* L, int index, ScriptValue& out);
// Pushes the value: an object as pushObject boxes it, nil for Nil, a null text or an object
// that cannot be boxed (false).
bool pushScriptValue(lua_State* L, LuaObjectPusher* registry, const ScriptValue& value);

// Appends the booleans, numbers and texts of the table at `position` (texts borrowed from the
// table); other values and all keys are skipped.
void readScriptArray(lua_State* L, int position, std::vector<ScriptValue>& out);
// Pushes a table holding the values under the keys 1..n; values with nothing to show (nil, null
// texts, objects that cannot be boxed) leave their keys unset.
void pushScriptArray(lua_State* L, LuaObjectPusher* registry,
                     const std::vector<ScriptValue>& values);

// Writes the text to the log channel "LuaScript" at level 1, not kept.
void logLuaScript(const std::string& text);

}  // namespace kiv::lua
