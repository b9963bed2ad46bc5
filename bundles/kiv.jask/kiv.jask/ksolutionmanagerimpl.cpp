#include "kiv.jask/ksolutionmanagerimpl.h"

#include <QFileInfo>

#include "kiv.jask/platform/jasklauncher.h"
#include "kiv.jask/solutionscan.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/log/log.h"
#include "kiv/resources/resourcepath.h"
#include "kivdeploy/programlauncher.h"

namespace kiv::jask {

namespace {

constexpr const char* kCurrentWorkspaceProperty = "CurrentWorkspace";
constexpr const char* kNotifyKey = "#x";

bool isCurrentWorkspace(const std::string& name) {
    return equalsIgnoringCase(name, kCurrentWorkspaceProperty);
}

}  // namespace

KSolutionManagerImpl::KSolutionManagerImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    std::wstring templatePath;
    if (getResourceUrl(L":lib/ksolution/ksolutiontemplate.rec", templatePath)) {
        if (!template_.loadFromRecordFile(templatePath)) template_.clear();
    }
    connectNotify(EventId(kApplicationStartNotify, kNotifyKey), this, "onApplicationStart", false);
    connectNotify(EventId(kApplicationQuitNotify, kNotifyKey), this, "onApplicationQuit", false);
    connectNotify(EventId(kApplicationChangedNotify, kNotifyKey), this, "onApplicationChanged",
                  false);
    dialogUtil_.____attach(createComponent(std::string("kiv.gui.DialogUtil"), nullptr));
    dialogs_ = std::make_unique<GuiWorkspaceDialogs>(dialogUtil_);
}

KSolutionManagerImpl::~KSolutionManagerImpl() {
    disconnectNotify(EventId(kApplicationStartNotify, kNotifyKey), this);
    disconnectNotify(EventId(kApplicationQuitNotify, kNotifyKey), this);
    disconnectNotify(EventId(kApplicationChangedNotify, kNotifyKey), this);
    runtimeData().release();
    dialogUtil_.release();
}

RESULT KSolutionManagerImpl::setProperty(const std::string& name, const data::Record& values,
                                         const Order& order) {
    if (!isCurrentWorkspace(name)) return RESULT_NO_PROPERTY;
    static const std::string kRootKey = "_workspaceRoot";
    static const std::string kNameKey = "_workspaceName";
    const std::string rootKey = order.getItem(0, kRootKey);
    const std::string nameKey = order.getItem(1, kNameKey);
    std::wstring root;
    std::wstring workspace;
    if (!values.getValueByName(rootKey, root) || !values.getValueByName(nameKey, workspace)) {
        return RESULT_NONE;
    }
    return setCurrentWorkspace(root, workspace);
}

RESULT KSolutionManagerImpl::getProperty(const std::string& name, data::Record& out, Order& order) {
    if (!isCurrentWorkspace(name)) return RESULT_NO_PROPERTY;
    std::wstring root;
    std::wstring workspace;
    if (getCurrentWorkspace(root, workspace) != RESULT_OK) return RESULT_NONE;
    out.setValueByName("_workspaceRoot", root, true);
    out.setValueByName("_workspaceName", workspace, true);
    order.addItem("_workspaceRoot");
    order.addItem("_workspaceName");
    return RESULT_OK;
}

RESULT KSolutionManagerImpl::setCurrentWorkspace(const std::wstring& root,
                                                 const std::wstring& name) {
    if (root.empty() || name.empty()) return RESULT_OK;
    root_ = replaceWString(root, L'\\', L'/');
    name_ = name;
    folder_ = root_.back() == L'/' ? root_ + name_ : root_ + L"/" + name_;
    return RESULT_OK;
}

RESULT KSolutionManagerImpl::getCurrentWorkspace(std::wstring& root, std::wstring& name) {
    root = root_;
    name = name_;
    return RESULT_OK;
}

RESULT KSolutionManagerImpl::scanSolutions(data::Record& out) {
    out.copyFrom(template_, true);
    if (folder_.empty() || !QFileInfo::exists(QString::fromStdWString(folder_))) {
        return RESULT_NONE;
    }
    scanAndReport(folder_, name_, out, *dialogs_);
    return RESULT_OK;
}

RESULT KSolutionManagerImpl::getApplicationStatus(data::Record& out) {
    out.copyFrom(status_, true);
    return RESULT_OK;
}

RESULT KSolutionManagerImpl::startProgram(const std::wstring& program) {
    const std::string path = platform::companionProgram(program);
    if (path.empty() || !deploy::platform::startProgram({path})) {
        logWriteRecord(L"JASKlication", L"未启动程序：" + program, 3);
        return RESULT_NONE;
    }
    return RESULT_OK;
}

RESULT KSolutionManagerImpl::onApplicationStart(const data::Record& application) {
    status_.setValueByName(application.keyword(), true, true);
    sendStatus(kApplicationStarted, application);
    return RESULT_OK;
}

RESULT KSolutionManagerImpl::onApplicationQuit(const data::Record& application) {
    status_.setValueByName(application.keyword(), false, true);
    sendStatus(kApplicationQuit, application);
    return RESULT_OK;
}

RESULT KSolutionManagerImpl::onApplicationChanged(const data::Record& application) {
    sendStatus(kApplicationChanged, application);
    return RESULT_OK;
}

void KSolutionManagerImpl::sendStatus(int status, const data::Record& application) {
    data::Record copy;
    copy.copyFrom(application, true);
    void* args[] = {ProcArgs::countSlot(2), &status, &copy};
    runtimeData().sendEvent(EventId(kStatusChangedSignal, kStatusChangedKey), args);
}

}  // namespace kiv::jask
