#pragma once
// The script machine of one class definition, as the object model calls it.

#include <string>
#include <vector>

#include "kx/base/result.h"
#include "kx/source/datasource.h"

namespace kx {

class BlockRef;
class ClassDefine;
class Data;
class DateTime;
class Variable;
enum PropertyReadReason : int;
enum PropertyWriteReason : int;

// Runs the generated script of a class for the drawings of that class. Made through
// kx::createVM; owned by the class definition.
class IVM {
public:
    virtual ~IVM() = default;
    // Gives the machine its class; clears the current object.
    virtual bool init(ClassDefine* classDefine) = 0;
    virtual bool close() = 0;
    // Binds the drawing whose script runs next when it is of the machine's class (else unbinds);
    // answers the object bound before.
    virtual BlockRef* bindObject(BlockRef* object) = 0;
    // Binds the given object without a class check (null unbinds).
    virtual void restoreObject(BlockRef* object) = 0;
    // Loads a generated script text.
    virtual bool load(const std::string& code) = 0;
    virtual bool requestCreate() = 0;
    virtual bool requestInit() = 0;
    virtual bool requestRun() = 0;
    virtual RESULT requestCommand(const std::string& name,
                                  const std::vector<Variable*>& parameters) = 0;
    virtual RESULT requestSet(const std::string& name, const Variable& value, Variable& result,
                              PropertyWriteReason reason) = 0;
    virtual RESULT requestGet(const std::string& name, Variable& value,
                              PropertyReadReason reason) = 0;
    // Calls a global script function; its text results are appended to results.
    virtual bool callCommand(const std::string& name, const std::vector<Variable*>& arguments,
                             std::vector<Variable>& results) = 0;
    virtual bool onDataInit(const std::string& name, const IDataSource::Field& field) = 0;
    virtual bool onDataChanged(const std::string& field, const Variable& value, const DateTime& dt,
                               char alarmCode, const std::string& vformat) = 0;
    virtual bool onDataQuery(const Data& data) = 0;
    virtual void requestTranslate() = 0;
    virtual void onViewVisibleChanged(bool visible) = 0;
};

}  // namespace kx
