#pragma once
// The Lua script machine of a graphic class: one state serving every drawing of the class.

#include <lua.hpp>

#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/object/ivm.h"

namespace kx {
class ValueObject;
}

namespace lua {

class KIV_API PxlVM : public kx::IVM {
public:
    PxlVM();
    // Closes the state first: the userdata inside it point to the machine.
    ~PxlVM() override;
    PxlVM(const PxlVM&) = delete;
    PxlVM& operator=(const PxlVM&) = delete;

    bool init(kx::ClassDefine* classDefine) override;
    // Inside a running hook the close waits until the outermost hook returns.
    bool close() override;
    kx::BlockRef* bindObject(kx::BlockRef* object) override;
    void restoreObject(kx::BlockRef* object) override;
    // Starts from a fresh state; inside a running hook the reload waits until the outermost
    // hook returns (answers true then; the log tells a later failure).
    bool load(const std::string& code) override;
    bool requestCreate() override;
    bool requestInit() override;
    bool requestRun() override;
    kx::RESULT requestCommand(const std::string& name,
                              const std::vector<kx::Variable*>& parameters) override;
    kx::RESULT requestSet(const std::string& name, const kx::Variable& value, kx::Variable& result,
                          kx::PropertyWriteReason reason) override;
    kx::RESULT requestGet(const std::string& name, kx::Variable& value,
                          kx::PropertyReadReason reason) override;
    bool callCommand(const std::string& name, const std::vector<kx::Variable*>& arguments,
                     std::vector<kx::Variable>& results) override;
    bool onDataInit(const std::string& name, const kx::IDataSource::Field& field) override;
    bool onDataChanged(const std::string& field, const kx::Variable& value, const kx::DateTime& dt,
                       char alarmCode, const std::string& vformat) override;
    bool onDataQuery(const kx::Data& data) override;
    void requestTranslate() override;
    void onViewVisibleChanged(bool visible) override;

    // Null before a successful load, after a failed load and after close.
    lua_State* state() const { return state_; }
    // The bound drawing; null when none is bound or the bound one is gone meanwhile.
    kx::BlockRef* object() const;
    kx::ClassDefine* classDefine() const { return classDefine_; }
    // Follows the insert that shows the bound drawing (the script's `insert`).
    kx::ValueObject* insertValue() const { return insertValue_; }
    // Follows the bound drawing itself (what `this` stands for as an object argument).
    kx::ValueObject* objectValue() const { return objectValue_; }

    // The machine that owns a state (or one of its threads); null for any other state.
    static PxlVM* fromState(lua_State* state);

    // Instructions a hook call (with the calls nested in it) may run before it is stopped with
    // an error; 0 = no limit. Taken from the configuration at each load, see configure().
    long long instructionBudget() const { return budget_; }
    void setInstructionBudget(long long instructions);

    // The configuration node "script": fullLibraries=1 opens every standard Lua library
    // (otherwise the safe set), instructionBudget=N limits each hook call.
    static constexpr const char* configNode = "script";

private:
    struct CallScope;

    void bindTo(kx::BlockRef* object);
    bool ready(bool needObject) const;
    bool setUp(const std::string& code);
    void openStandardLibraries();
    // lua_pcall with the budget counted and deferred close/reload after the outermost call.
    int protectedCall(int arguments, int results);
    void finishCall();
    void log(int level, int line, const std::string& message, bool withClass = true) const;
    std::string errorText() const;
    static void countHook(lua_State* state, lua_Debug* debug);

    lua_State* state_ = nullptr;
    kx::BlockRef* object_ = nullptr;
    kx::ClassDefine* classDefine_ = nullptr;
    kx::ValueObject* insertValue_ = nullptr;
    kx::ValueObject* objectValue_ = nullptr;

    int depth_ = 0;
    bool pendingClose_ = false;
    bool pendingLoad_ = false;
    std::string pendingCode_;
    long long budget_ = 0;
    long long used_ = 0;
    bool budgetSet_ = false;
};

}  // namespace lua
