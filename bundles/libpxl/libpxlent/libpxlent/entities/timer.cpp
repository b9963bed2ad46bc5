/*
 * Turns timer callbacks into a "timeout" signal on the entity. The start command hands interval_
 * and singleshot_ to createTimer, onTimer sends the signal when the callback arrives, and the stop
 * command or the destructor ends the run with deleteTimer. The settings go through one property
 * table, which also supplies the class definition text and the copying done by assignment.
 */
#include "libpxlent/entities/timer.h"

#include <climits>

#include "kx/value/variable.h"
#include "libpxlent/entities/designsupport.h"
#include "libpxlent/entities/propertytable.h"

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
    properties().copy(*this, other);
    return *this;
}

DbTimer::~DbTimer() {
    // The callback arrives through this object's pointer, so the timer has to be gone before the
    // object is.
    deleteTimer(this, -1);
}

void DbTimer::onTimer(int) {
    sendSignal("timeout", {});
}

RESULT DbTimer::onSet(const std::string& name, const Variable& value, PropertyWriteReason reason) {
    const RESULT result = DbDesignEntity::onSet(name, value, reason);
    // Only a name unknown to the base goes on to the table; any other result, a refusal included,
    // is final.
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().set(*this, name, value);
}

RESULT DbTimer::onGet(const std::string& name, Variable& value, PropertyReadReason reason) const {
    const RESULT result = DbDesignEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().get(*this, name, value, reason);
}

RESULT DbTimer::onCommand(const std::string& name, const std::vector<Variable*>& args) {
    const RESULT result = DbDesignEntity::onCommand(name, args);
    if (result != RES_UNDEFINE_COMMAND) return result;
    if (name == "start") {
        // The settings are read at this moment; a new interval needs another start.
        createTimer(this, 0, interval_, singleshot_);
        return RES_SUCCESS;
    }
    if (name == "stop") {
        deleteTimer(this, -1);
        return RES_SUCCESS;
    }
    return RES_UNDEFINE_COMMAND;
}

// Defaults are left out of a saved drawing.
const PropertyTable<DbTimer>& DbTimer::properties() {
    using Table = PropertyTable<DbTimer>;
    // The 0 and true given to the readers repeat the member initialisers in the header. If the two
    // differed, a value left out on saving would load as another one.
    static const Table table(
        {
            Table::member<&DbTimer::interval_>("interval", R"(type="int")")
                .readBy(&Table::readIntegerUnlessDefault<&DbTimer::interval_, 0>)
                .writtenBy([](DbTimer& owner, const Variable& value) {
                    long long interval = 0;
                    // The range is checked before the cast: 2147483648 is refused and interval_
                    // keeps its old value instead of wrapping.
                    if (!value.get(interval) || interval < INT_MIN || interval > INT_MAX)
                        return false;
                    owner.interval_ = static_cast<int>(interval);
                    return true;
                }),
            Table::member<&DbTimer::singleshot_>("singleshot", R"(type="bool")")
                .readBy(&Table::readFlagUnlessDefault<&DbTimer::singleshot_, true>),
        },
        nullptr, R"(define{ signals{ timeout{} } color:"255,160,160" } )",
        R"( services{ start{} stop{} } signals{ timeout{ type="timeout" } } )");
    return table;
}

const char* DbTimer::definitionText() {
    return properties().definitionText();
}

}  // namespace kx
