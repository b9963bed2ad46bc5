#include "kiv.designer/tools/designutilimpl.h"

#include <filesystem>

#include "kiv.designer/tools/templatescan.h"
#include "kiv/base/textutils.h"
#include "kiv/component/business.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procargs.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/tasks/guithread.h"
#include "kiv/tasks/task.h"

namespace kiv::designer {

DesignUtilImpl::DesignUtilImpl(MetaObject* meta, IComponent* parent)
    : callback_(kCallbackSlot, this) {
    plugs_.featureSlot(callback_);
    runtimeData().create(meta, this, parent, true);
    manifestReader_.____attach(createComponent(std::string("kiv.jask.JaskUtil"), nullptr));
}

DesignUtilImpl::~DesignUtilImpl() {
    // A running worker finishes its scan before the component goes.
    std::lock_guard<std::mutex> wait(scanLock_);
    callback_.unplug();
    runtimeData().release();
}

bool DesignUtilImpl::setScanTemplateCallback(IComponent* callback) {
    return callback_.plug(callback);
}

bool DesignUtilImpl::clearScanTemplateCallback() {
    callback_.unplug();
    return true;
}

std::wstring DesignUtilImpl::templateFolder() const {
    std::wstring name = L"template";
    std::wstring folder;
    if (callProcedure(manifestReader_.component(), "aliasPath", name, folder) != RESULT_OK) {
        return std::wstring();
    }
    return folder;
}

RESULT DesignUtilImpl::scanTemplate() {
    if (callback_.component() == nullptr) return RESULT_NONE;
    if (scanning_.exchange(true)) return RESULT_NONE;
    const std::wstring folder = templateFolder();
    {
        std::lock_guard<std::mutex> hold(scanLock_);
        scanFolder_ = folder;
    }
    const RESULT queued = asyncall(Task(BusinessObject(this), "scanTemplateInner",
                                        BusinessObject(this), "onScanTemplateInner"));
    if (queued != RESULT_OK) scanning_ = false;
    return queued;
}

RESULT DesignUtilImpl::scanTemplateInner(data::Record& out) {
    const std::wstring folder = templateFolder();
    if (!folder.empty()) scanTemplateFolder(std::filesystem::path(toString(folder)), out);
    return RESULT_OK;
}

RESULT DesignUtilImpl::onScanTemplateInner(const data::Record& result) {
    scanning_ = false;
    IComponent* callback = callback_.component();
    if (callback == nullptr) return RESULT_OK;
    data::Record tree;
    tree.copyFrom(result);
    callProcedure(callback, "onScanTemplate", tree);
    return RESULT_OK;
}

RESULT DesignUtilImpl::kpc(const std::string& name, void** args) {
    if (name != "scanTemplateInner" || onGuiThread()) return IComponent::kpc(name, args);
    if (args == nullptr || ProcArgs::countOf(args) != 1 || args[1] == nullptr) return RESULT_NONE;
    auto& out = *static_cast<data::Record*>(args[1]);
    std::lock_guard<std::mutex> hold(scanLock_);
    if (!scanFolder_.empty()) scanTemplateFolder(std::filesystem::path(toString(scanFolder_)), out);
    return RESULT_OK;
}

}  // namespace kiv::designer
