#pragma once
// The script machine of one class definition, as the object model calls it.

#include <string>
#include <vector>

#include "kx/base/result.h"
#include "kx/source/datasource.h"

namespace kx {

class ClassDefine;
class Data;
class DateTime;
class DbObject;
class Variable;
enum PropertyReadReason : int;
enum PropertyWriteReason : int;

// Runs the generated script of a class for the drawings of that class. Made through
// kx::createVM; owned by the class definition.
class IVM {
public:
    virtual ~IVM() = default;
    // Binds the machine to its class; clears the current object.
    virtual bool bind(ClassDefine* classDefine) = 0;
    virtual void close() = 0;
    // Binds the machine to the drawing whose script runs next; answers the object bound before.
    virtual DbObject* enter(DbObject* object) = 0;
    // Binds the machine back to the given object (null unbinds).
    virtual void leave(DbObject* object) = 0;
    // Loads a generated script text.
    virtual bool load(const std::string& script) = 0;
    virtual bool create() = 0;
    virtual bool init() = 0;
    virtual bool run() = 0;
    virtual RESULT command(const std::string& name, const std::vector<Variable*>& args) = 0;
    virtual RESULT set(const std::string& name, const Variable& value, Variable& out,
                       PropertyWriteReason reason) = 0;
    virtual RESULT get(const std::string& name, Variable& out, PropertyReadReason reason) = 0;
    virtual RESULT command(int index, const std::vector<Variable*>& args) = 0;
    virtual bool onDataInit(const std::string& field, const IDataSource::Field& definition) = 0;
    virtual bool onDataChanged(const std::string& field, const Variable& value,
                               const DateTime& time, char alarmCode, const std::string& format) = 0;
    virtual bool onDataQuery(const Data& query) = 0;
    virtual bool onTranslate() = 0;
    virtual bool onViewVisibleChanged(bool visible) = 0;
};

}  // namespace kx
