#pragma once
// A timer object.

#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/entity/designentity.h"
#include "kx/timer/timerman.h"

namespace kx {

template <class Owner>
class PropertyTable;

// Sends "timeout" after `interval` milliseconds, once or periodically, between the services
// "start" and "stop".
class KIV_API DbTimer : public DbDesignEntity, public ITimerResponse {
public:
    DbTimer(ClassDefine* classDefine, IObjectContainer* container);
    // A copy is detached from any container and not running.
    DbTimer(const DbTimer& other);
    // Takes over the settings; a running timer keeps running with its old period.
    DbTimer& operator=(const DbTimer& other);
    ~DbTimer() override;

    // The class-definition text.
    static const char* definitionText();

    // ITimerResponse
    void onTimer(int id) override;

protected:
    bool onInit() override { return true; }
    RESULT onSet(const std::string& name, const Variable& value,
                 PropertyWriteReason reason) override;
    RESULT onGet(const std::string& name, Variable& value,
                 PropertyReadReason reason) const override;
    RESULT onCommand(const std::string& name, const std::vector<Variable*>& args) override;

private:
    // The class's properties.
    static const PropertyTable<DbTimer>& properties();

    int interval_ = 0;
    bool singleshot_ = true;
};

}  // namespace kx
