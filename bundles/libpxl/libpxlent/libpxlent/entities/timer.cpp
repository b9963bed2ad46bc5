#include "libpxlent/entities/timer.h"

#include <climits>

#include "kx/value/variable.h"
#include "libpxlent/entities/designsupport.h"

namespace kx {

DbTimer::DbTimer(ClassDefine* classDefine, IObjectContainer* container)
    : DbDesignEntity(classDefine, container) {}

DbTimer::DbTimer(const DbTimer& other)
    : DbDesignEntity(const_cast<ClassDefine*>(other.classDefine()), nullptr),
      ITimerResponse(),
      interval_(other.interval_),
      singleshot_(other.singleshot_) {
    design::copyDesignPart(*this, other);
}

DbTimer& DbTimer::operator=(const DbTimer& other) {
    if (this == &other) return *this;
    design::copyDesignPart(*this, other);
    interval_ = other.interval_;
    singleshot_ = other.singleshot_;
    return *this;
}

DbTimer::~DbTimer() {
    deleteTimer(this, -1);
}

void DbTimer::onTimer(int) {
    sendSignal("timeout", {});
}

RESULT DbTimer::onSet(const std::string& name, const Variable& value, PropertyWriteReason reason) {
    const RESULT result = DbDesignEntity::onSet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    if (name == "interval") {
        long long interval = 0;
        if (!value.get(interval) || interval < INT_MIN || interval > INT_MAX) return RES_ERROR;
        interval_ = static_cast<int>(interval);
        return RES_SUCCESS;
    }
    if (name == "singleshot") return value.get(singleshot_) ? RES_SUCCESS : RES_ERROR;
    return RES_UNDEFINE_PROPERTY;
}

RESULT DbTimer::onGet(const std::string& name, Variable& value, PropertyReadReason reason) const {
    const RESULT result = DbDesignEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    // Defaults are left out of a saved drawing.
    if (name == "interval") {
        if (reason == PRR_NORMAL || interval_ != 0) value.set(static_cast<long long>(interval_));
        return RES_SUCCESS;
    }
    if (name == "singleshot") {
        if (reason == PRR_NORMAL || !singleshot_) value.set(singleshot_);
        return RES_SUCCESS;
    }
    return RES_UNDEFINE_PROPERTY;
}

RESULT DbTimer::onCommand(const std::string& name, const std::vector<Variable*>& args) {
    const RESULT result = DbDesignEntity::onCommand(name, args);
    if (result != RES_UNDEFINE_COMMAND) return result;
    if (name == "start") {
        createTimer(this, 0, interval_, singleshot_);
        return RES_SUCCESS;
    }
    if (name == "stop") {
        deleteTimer(this, -1);
        return RES_SUCCESS;
    }
    return RES_UNDEFINE_COMMAND;
}

const char* DbTimer::definitionText() {
    return R"d({ define{ signals{ timeout{} } color:"255,160,160" } interface{ properties{ )d"
           R"d(interval{ type="int" } singleshot{ type="bool" } } services{ start{} stop{} } )d"
           R"d(signals{ timeout{ type="timeout" } } } })d";
}

}  // namespace kx
