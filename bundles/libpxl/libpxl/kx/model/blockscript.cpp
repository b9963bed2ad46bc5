#include "kx/model/blockscript.h"

#include <exception>

#include "kx/base/encoding.h"
#include "kx/base/log.h"
#include "kx/model/blockref.h"
#include "kx/object/classdefine.h"
#include "kx/object/ivm.h"
#include "kx/value/variable.h"

namespace kx {
namespace blockscript {

namespace {

IVM* machineOf(const BlockRef& block) {
    const ClassDefine* definition = block.classDefine();
    return definition && definition->isValid() ? definition->vm() : nullptr;
}

// Runs the call with the drawing bound in the machine and the previous binding restored after;
// fallback when there is no machine or the script throws.
template <class R, class Call>
R withBlock(const BlockRef& block, const char* hook, R fallback, Call call) {
    IVM* vm = machineOf(block);
    if (!vm) return fallback;
    BlockRef* previous = vm->bindObject(const_cast<BlockRef*>(&block));
    R result = fallback;
    try {
        result = call(*vm);
    } catch (const std::exception& error) {
        logWrite(L"BlockRef",
                 logOrigin(__FILE__, __LINE__) + toWString(hook) + L": " + toWString(error.what()),
                 3, true);
    } catch (...) {
        logWrite(L"BlockRef", logOrigin(__FILE__, __LINE__) + toWString(hook), 3, true);
    }
    vm->restoreObject(previous);
    return result;
}

}  // namespace

bool available(const BlockRef& block) {
    return machineOf(block) != nullptr;
}

bool create(BlockRef& block) {
    return withBlock(block, "onInit", false, [](IVM& vm) { return vm.requestCreate(); });
}

bool init(BlockRef& block) {
    return withBlock(block, "init", false, [](IVM& vm) { return vm.requestInit(); });
}

bool run(BlockRef& block) {
    return withBlock(block, "run", false, [](IVM& vm) { return vm.requestRun(); });
}

void translate(BlockRef& block) {
    withBlock(block, "onTranslate", false, [](IVM& vm) {
        vm.requestTranslate();
        return true;
    });
}

void viewVisibleChanged(BlockRef& block, bool visible) {
    withBlock(block, "onViewVisibleChanged", false, [visible](IVM& vm) {
        vm.onViewVisibleChanged(visible);
        return true;
    });
}

RESULT command(BlockRef& block, const std::string& name, const std::vector<Variable*>& args) {
    return withBlock(block, name.c_str(), RES_UNDEFINE_COMMAND,
                     [&](IVM& vm) { return vm.requestCommand(name, args); });
}

RESULT get(const BlockRef& block, const std::string& name, Variable& out,
           PropertyReadReason reason) {
    return withBlock(block, name.c_str(), RES_UNDEFINE_PROPERTY,
                     [&](IVM& vm) { return vm.requestGet(name, out, reason); });
}

RESULT set(BlockRef& block, const std::string& name, const Variable& value, Variable& out,
           PropertyWriteReason reason) {
    return withBlock(block, name.c_str(), RES_UNDEFINE_PROPERTY,
                     [&](IVM& vm) { return vm.requestSet(name, value, out, reason); });
}

void dataInit(BlockRef& block, const std::string& name, const IDataSource::Field& field) {
    withBlock(block, "onDataInit", false, [&](IVM& vm) { return vm.onDataInit(name, field); });
}

bool dataChanged(BlockRef& block, const std::string& field, const Variable& value,
                 const DateTime& time, char alarmCode, const std::string& format) {
    return withBlock(block, "onDataChanged", false, [&](IVM& vm) {
        return vm.onDataChanged(field, value, time, alarmCode, format);
    });
}

bool dataQuery(BlockRef& block, const Data& answer) {
    return withBlock(block, "onDataQuery", false, [&](IVM& vm) { return vm.onDataQuery(answer); });
}

}  // namespace blockscript
}  // namespace kx
