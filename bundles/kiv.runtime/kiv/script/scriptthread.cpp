#include "kiv/script/scriptthread.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <mutex>
#include <shared_mutex>

#include "kiv/script/luadebugger.h"
#include "kiv/script/scriptcomponent.h"
#include "kiv/script/stackreport.h"

namespace kiv::lua {

ScriptThread::ScriptThread(const std::string& name, const std::wstring& file)
    : name_(name), file_(file) {}

ScriptThread::~ScriptThread() {
    if (state_) LuaDebugger::instance().detachThread(this);
}

bool ScriptThread::onHook(int, lua_Debug* record) {
    BreakpointFile* file = breakpointFile_;
    IDebugVM* debugger = getDebugVM();
    IDebugExecuter* executer = debugExecuter();
    if (!file || !debugger || !executer) return false;
    int line = record->currentline;
    if (line < 0) return false;
    bool stop = false;
    switch (debugger->mode()) {
        case IDebugVM::StepRange:
            stop = (debugger->isCurrentFile(file_) && debugger->inLineRange(line)) ||
                   file->hasLine(line - 1);
            break;
        case IDebugVM::Breakpoints:
            stop = file->hasLine(line - 1);
            break;
        case IDebugVM::EveryLine:
            stop = true;
            break;
        default:
            break;
    }
    if (!stop) return false;
    executer->onStop(file_, line - 1);
    sendStackReport(*this, record);
    return true;
}

uint32_t currentThreadId() {
    return static_cast<uint32_t>(::syscall(SYS_gettid));
}

ThreadLease::ThreadLease(Script& script)
    : script_(script), thread_(nullptr), id_(currentThreadId()) {
    thread_ = script_.acquireThread(id_);
}

ThreadLease::~ThreadLease() {
    script_.releaseThread(id_);
}

lua_State* ThreadLease::state() const {
    return thread_ ? thread_->state() : nullptr;
}

}  // namespace kiv::lua
