/*
 * Joins the workspace logic to the component runtime: calls from outside pass straight to one
 * Workspaces object, and what that object reports comes back here to be sent on to the plugged
 * text edit, progress bar and module. A deploy job leaves Workspaces through the submit function,
 * is queued on the worker with this component as its owner, and its results return through
 * onRunLater. The slots are the state both directions share: the plug methods fill or empty them,
 * and the outputs read them.
 */
#include "kiv.jask/workspaceutilimpl.h"

#include "kiv.jask/systemdeploythread.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/component/procedurecall.h"

namespace kiv::jask {

WorkspaceUtilImpl::WorkspaceUtilImpl(MetaObject* meta, IComponent* parent)
    : logText_(kLogTextSlot, this),
      progressBar_(kProgressBarSlot, this),
      module_(kWorkspaceModuleSlot, this) {
    plugs_.slot(logText_, kTextEditInterface)
        .slot(progressBar_, kProgressBarInterface)
        .featureSlot(module_);
    dialogUtil_.____attach(createComponent(std::string("kiv.gui.DialogUtil"), nullptr));
    dialogs_ = std::make_unique<GuiWorkspaceDialogs>(dialogUtil_);
    worker_ = std::make_unique<SystemDeployThread>();
    // Workspaces keeps references to this object and to *dialogs_, so the dialogs must exist
    // before it. The lambda reads worker_ when a job is submitted, not now.
    workspaces_ =
        std::make_unique<Workspaces>(static_cast<WorkspaceOutputs&>(*this), *dialogs_,
                                     [this](const data::Record& job, const data::Record& values) {
                                         worker_->submit(job, values, this);
                                     });
    runtimeData().create(meta, this, parent, true);
}

WorkspaceUtilImpl::~WorkspaceUtilImpl() {
    // The worker goes first: its jobs carry this component as owner, and destroying it joins the
    // thread, so no job is running when the plugs and the runtime data are released.
    worker_.reset();
    plugs_.unplugAll();
    runtimeData().release();
    dialogUtil_.release();
}

RESULT WorkspaceUtilImpl::onRunLater(const std::list<data::Variant>& items) {
    workspaces_->onRunLater(items);
    return RESULT_OK;
}

// When install answers false the slot is emptied. The answer is true either way, so the result
// does not tell whether something is plugged.
bool WorkspaceUtilImpl::plugLogText(IComponent* component) {
    if (!plugs_.install(kLogTextSlot, component)) logText_.unplug();
    return true;
}

bool WorkspaceUtilImpl::plugProgressBar(IComponent* component) {
    if (!plugs_.install(kProgressBarSlot, component)) progressBar_.unplug();
    return true;
}

bool WorkspaceUtilImpl::plugWorkspaceModule(IComponent* component) {
    if (!plugs_.install(kWorkspaceModuleSlot, component)) module_.unplug();
    return true;
}

bool WorkspaceUtilImpl::unplugLogText() {
    return logText_.unplug();
}

bool WorkspaceUtilImpl::unplugProgressBar() {
    return progressBar_.unplug();
}

bool WorkspaceUtilImpl::unplugWorkspaceModule() {
    module_.unplug();
    return true;
}

RESULT WorkspaceUtilImpl::loadWorkspaces(data::Record& out) {
    return static_cast<RESULT>(workspaces_->loadWorkspaces(out));
}

RESULT WorkspaceUtilImpl::setWorkspaceRoot(const std::wstring& root, std::wstring& message) {
    return static_cast<RESULT>(workspaces_->setWorkspaceRoot(root, message));
}

RESULT WorkspaceUtilImpl::createWorkspace(const std::wstring& root, const std::wstring& name,
                                          std::wstring& message) {
    return static_cast<RESULT>(workspaces_->createWorkspace(root, name, message));
}

// Only the first and third arguments count: (root, x, "ws", y) switches to "ws" whatever x and y
// hold.
RESULT WorkspaceUtilImpl::switchWorkspace(const std::wstring& root, const std::wstring&,
                                          const std::wstring& name, const std::wstring&) {
    return static_cast<RESULT>(workspaces_->switchWorkspace(root, name));
}

RESULT WorkspaceUtilImpl::setAtelixPath(const std::wstring& path) {
    return static_cast<RESULT>(workspaces_->setAtelixPath(path));
}

RESULT WorkspaceUtilImpl::updateWorkspace(const std::wstring& root, const std::wstring& name,
                                          const std::wstring&) {
    return static_cast<RESULT>(workspaces_->updateWorkspace(root, name));
}

RESULT WorkspaceUtilImpl::currentWorkspace(std::wstring& root, std::wstring& name) {
    return static_cast<RESULT>(workspaces_->currentWorkspace(root, name));
}

RESULT WorkspaceUtilImpl::hasCurrentWorkspace() {
    return static_cast<RESULT>(workspaces_->hasCurrentWorkspace());
}

bool WorkspaceUtilImpl::hasLog() const {
    return logText_.component() != nullptr;
}

void WorkspaceUtilImpl::appendLog(const std::wstring& line) {
    // The procedure gets a copy it may change; the caller's line stays as it is.
    std::wstring text = line;
    callProcedure(logText_.component(), "append", text);
}

void WorkspaceUtilImpl::clearLog() {
    callProcedure(logText_.component(), "clear");
}

void WorkspaceUtilImpl::setProgress(int percent) {
    IComponent* bar = progressBar_.component();
    if (bar == nullptr) return;
    data::Record value;
    value.setValueByName("_val", percent, true);
    bar->setProperty("Value", value, Order());
}

void WorkspaceUtilImpl::refreshModule() {
    if (module_.feature().isValid()) module_.feature().kpc("updateUI", ProcArgs().data());
}

void WorkspaceUtilImpl::configureChanged(int value) {
    // Slot 0 holds the argument count, slot 1 the address of value. That address is good only
    // until this method returns.
    void* args[] = {ProcArgs::countSlot(1), &value};
    runtimeData().sendEvent(EventId(kConfigureChangedSignal, kConfigureChangedKey), args);
}

}  // namespace kiv::jask
