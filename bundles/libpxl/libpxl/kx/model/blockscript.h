#pragma once
// Calls into the script machine of a drawing's class with the drawing bound for the call.
// Without a machine nothing runs; what a script throws is caught and logged.

#include <string>
#include <vector>

#include "kx/base/result.h"
#include "kx/source/datasource.h"

namespace kx {

class BlockRef;
class Data;
class DateTime;
class Variable;
enum PropertyReadReason : int;
enum PropertyWriteReason : int;

namespace blockscript {

// Whether the drawing's class has a script machine to run.
bool available(const BlockRef& block);
// The creation hook ("onInit" of the script), the init and the run hook.
bool create(BlockRef& block);
bool init(BlockRef& block);
bool run(BlockRef& block);
void translate(BlockRef& block);
void viewVisibleChanged(BlockRef& block, bool visible);
RESULT command(BlockRef& block, const std::string& name, const std::vector<Variable*>& args);
// The read and write hooks of a property; RES_UNDEFINE_PROPERTY without a machine.
RESULT get(const BlockRef& block, const std::string& name, Variable& out,
           PropertyReadReason reason);
RESULT set(BlockRef& block, const std::string& name, const Variable& value, Variable& out,
           PropertyWriteReason reason);
void dataInit(BlockRef& block, const std::string& name, const IDataSource::Field& field);
bool dataChanged(BlockRef& block, const std::string& field, const Variable& value,
                 const DateTime& time, char alarmCode, const std::string& format);
bool dataQuery(BlockRef& block, const Data& answer);

}  // namespace blockscript
}  // namespace kx
