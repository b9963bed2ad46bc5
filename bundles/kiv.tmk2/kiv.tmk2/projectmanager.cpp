/*
 * Keeps the registered project types and a map of open projects by id, and drives the projects
 * through procedures called by name. Creating and opening take the same path: build the
 * application project from the type's component info, wrap it in a default project that takes it
 * over, let that project do its work, and keep it in the map. Closing has two stages, a queued
 * request and the real close on the run-later turn. Requests for menus, actions and documents look
 * up the project by id and forward to it. Types have to be registered before a project file that
 * names them can be opened.
 */
#include "kiv.tmk2/projectmanager.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <utility>
#include <vector>

#include "kiv.tmk2/defaultproject.h"
#include "kiv/base/datatype.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/data/recordxml.h"
#include "kiv/tasks/runlater.h"
#include "projecttool/support/projectpath.h"

namespace kiv::tmk2 {

namespace {

// The same ids appear in the kit rows and argument keys of the declarations, so they have to
// change together.
constexpr const char* kDefaultProjectFeature = "kiv.tmk2.feature.Project";
constexpr const char* kAppProjectFeature = "kiv.tmk2.feature.AppProject";

// Invalid features are skipped, so failure paths can call this without testing first. Releasing is
// explicit: removing a map entry is kept as a separate step.
void releaseProject(Feature& project) {
    if (project.isValid()) project.release();
}

}  // namespace

// The slots are tied to the interface ids they are meant for. The workbench component is made once
// here and serves openProjectDocument for the manager's whole life.
ProjectManagerImpl::ProjectManagerImpl(MetaObject* meta, IComponent* parent) {
    plugs_.slot(projectView_, "kiv.tmk2.IProjectView")
        .slot(application_, "kiv.workbench.IApplication");
    workbench_ = createComponent(std::string("kiv.workbench.Workbench"), nullptr);
    runtimeData().create(meta, this, parent, true);
}

ProjectManagerImpl::~ProjectManagerImpl() {
    // A default project releases its application project with it.
    std::map<std::wstring, Feature> open;
    // Emptying the member first means that a lookup made while a project is being released finds
    // no open project, and the loop walks a map that nothing else can change. The plugs go
    // afterwards, so the view and the application are still plugged during these releases.
    open.swap(openProjects_);
    for (auto& [id, project] : open) releaseProject(project);
    plugs_.unplugAll();
    runtimeData().release();
}

// The names match exactly and start in lower case, unlike the slot names "ProjectView" and
// "Application". Any other name gives null.
IComponent* ProjectManagerImpl::getPlug(const std::string& name) {
    if (name == "projectView") return projectView();
    if (name == "application") return application();
    return nullptr;
}

RESULT ProjectManagerImpl::setWorkingLocation(const std::wstring& location) {
    workingLocation_ = location;
    return RESULT_OK;
}
RESULT ProjectManagerImpl::workingLocation(std::wstring& out) {
    out = workingLocation_;
    return RESULT_OK;
}
RESULT ProjectManagerImpl::setAppConfig(const std::wstring& organization,
                                        const std::wstring& applicationName) {
    organization_ = organization;
    applicationName_ = applicationName;
    // The folder is made here and not in setWorkingLocation, so the location has to be set first;
    // with an empty location nothing is made. mkpath also creates missing parent folders.
    if (!workingLocation_.empty()) QDir().mkpath(QString::fromStdWString(workingLocation_));
    return RESULT_OK;
}
RESULT ProjectManagerImpl::appConfig(std::wstring& organization, std::wstring& applicationName) {
    organization = organization_;
    applicationName = applicationName_;
    return RESULT_OK;
}

IComponent* ProjectManagerImpl::projectView() {
    return projectView_.component();
}
IComponent* ProjectManagerImpl::application() {
    return application_.component();
}
RESULT ProjectManagerImpl::applicationOut(IComponent*& out) {
    out = application();
    return RESULT_OK;
}
bool ProjectManagerImpl::setProjectView(IComponent* view) {
    return plugInto(projectView_, view);
}
bool ProjectManagerImpl::setApplication(IComponent* application) {
    return plugInto(application_, application);
}
// Returns true also when no view was plugged; removeApplication does the same.
bool ProjectManagerImpl::removeProjectView() {
    plugs_.uninstall(projectView_.name(), nullptr);
    return true;
}
bool ProjectManagerImpl::removeApplication() {
    plugs_.uninstall(application_.name(), nullptr);
    return true;
}

// Packs the strings into one type entry. The component info is what makeAppProject later builds
// from, so a type registered with an empty one can be listed, but creating or opening a project of
// it fails.
RESULT ProjectManagerImpl::registerProjectType(const std::wstring& type,
                                               const std::wstring& componentInfo,
                                               const std::wstring& category,
                                               const std::wstring& icon, const std::wstring& name,
                                               const std::wstring& description,
                                               const std::wstring& wizard) {
    ProjectTypeInfo info;
    info.projectType = type;
    info.projectComponentInfo = componentInfo;
    info.category = category;
    info.icon = icon;
    info.name = name;
    info.description = description;
    info.wizard = wizard;
    types_.registerType(info);
    return RESULT_OK;
}

RESULT ProjectManagerImpl::findProjectType(const std::wstring& type, ProjectTypeInfo& out) {
    return types_.findProjectType(type, out);
}

// For an unknown id, out is left untouched. The project handed out stays in the map, and the
// manager still releases it on close.
RESULT ProjectManagerImpl::getProject(const std::wstring& id, Feature& out) {
    const auto it = openProjects_.find(id);
    if (it == openProjects_.end()) return RESULT_NONE;
    out = it->second;
    return RESULT_OK;
}

RESULT ProjectManagerImpl::projectTypes(ProjectTypeList& out) {
    return types_.projectTypes(out);
}

RESULT ProjectManagerImpl::findProjectTypeByWizard(const std::string& key, ProjectTypeInfo& out) {
    return types_.findProjectTypeByWizard(key, out);
}

// A component is accepted when it carries the application project feature and also answers
// "kiv.tmk2.IProject". One that fails either test is released here, because nobody else holds it
// yet, and an invalid feature is returned.
Feature ProjectManagerImpl::makeAppProject(const std::wstring& componentInfo) {
    IComponent* made = componentInfo.empty() ? nullptr : createComponent(componentInfo, nullptr);
    Feature appProject(kAppProjectFeature, made);
    if (made != nullptr && (!appProject.isValid() || made->as("kiv.tmk2.IProject") == nullptr)) {
        made->release();
        return Feature(kAppProjectFeature, nullptr);
    }
    return appProject;
}

// Takes over appProject in both outcomes: on success the default project owns it, on failure it is
// released here. Callers therefore release just the returned project, or nothing when it is
// invalid.
Feature ProjectManagerImpl::makeDefaultProject(Feature& appProject, bool workingLocationFirst) {
    IComponent* made = createComponent(std::string("kiv.tmk2.DefaultProject"), nullptr);
    Feature project(kDefaultProjectFeature, made);
    if (!project.isValid()) {
        // A component can exist without carrying the project feature, so it is released separately
        // from the invalid feature.
        if (made != nullptr) made->release();
        releaseProject(appProject);
        return project;
    }
    made->installPlugToSlot("ProjectManager", this);
    // A local copy, so the called project cannot reach workingLocation_ itself. Both calls below
    // are made in either case; the flag decides only which comes first. createProject sets the
    // location first, openProjectFile the application project.
    std::wstring location = workingLocation_;
    if (workingLocationFirst) callProcedure(made, "setWorkingLocation", location);
    callProcedure(made, "setAppProject", appProject);
    if (!workingLocationFirst) callProcedure(made, "setWorkingLocation", location);
    return project;
}

// Reports failure through ok and message and still returns RESULT_OK, unlike openProjectFile.
// Until the project enters the map, each failing step after makeDefaultProject has to release it.
RESULT ProjectManagerImpl::createProject(const ProjectTypeInfo& type, const data::Record& data,
                                         bool& ok, std::wstring& message) {
    const std::wstring failure = type.name + L"工程创建失败！";
    auto fail = [&](const std::wstring& reason) {
        ok = false;
        message = reason;
        return RESULT_OK;
    };
    Feature appProject = makeAppProject(type.projectComponentInfo);
    if (!appProject.isValid()) return fail(failure);
    Feature project = makeDefaultProject(appProject, true);
    if (!project.isValid()) return fail(failure);

    // The project works on a copy, so the caller's record stays as it was. The same copy goes to
    // "existed" and then to "create".
    data::Record parameters;
    parameters.copyFrom(data);
    bool exists = false;
    std::wstring existsMessage;
    if (callProcedure(project.component(), "existed", parameters, exists, existsMessage) !=
        RESULT_OK) {
        releaseProject(project);
        return fail(failure);
    }
    // Asked after "existed", the first call that hands the project its data.
    std::wstring name;
    callProcedure(project.component(), "getName", name);
    // The flag stands for two cases, told apart by the name. If isSingleName accepts "demo", the
    // message is 错误：工程demo已经存在，请重新输入。; if it rejects the name, the message is the one for invalid
    // names.
    if (exists) {
        releaseProject(project);
        return fail(projecttool::isSingleName(name)
                        ? L"错误：工程" + name + L"已经存在，请重新输入。"
                        : DefaultProjectImpl::invalidNameMessage(name));
    }
    std::wstring projectType = type.projectType;
    if (callProcedure(project.component(), "create", projectType, parameters) != RESULT_OK) {
        releaseProject(project);
        return fail(failure);
    }
    bool open = true;
    callProcedure(project.component(), "setIsOpen", open);
    // The id is read back from the created project and becomes the map key, which later calls such
    // as getProject and closeProject must use.
    std::wstring id;
    callProcedure(project.component(), "getId", id);
    openProjects_[id] = project;
    // Set before the view is asked, so creation counts as successful when no view is plugged. With
    // a view, ok and message are passed on to it, and its answer is what the caller sees.
    ok = true;
    if (IComponent* view = projectView()) {
        Feature shown = project;
        callProcedure(view, "openProject", shown, ok, message);
    }
    return RESULT_OK;
}

// The checks that need no component come first, so their failures have nothing to release. Failure
// returns RESULT_NONE together with ok and message.
RESULT ProjectManagerImpl::openProjectFile(const std::wstring& path, bool& ok,
                                           std::wstring& message) {
    auto fail = [&](const std::wstring& reason) {
        ok = false;
        message = reason;
        return RESULT_NONE;
    };
    const QFileInfo file(QString::fromStdWString(path));
    if (!file.exists()) return fail(L"工程文件" + path + L"不存在");
    // Takes the parent of the folder that holds the file: /work/demo/demo.xml lies in /work/demo,
    // so the location becomes /work. It must be set before makeDefaultProject, which passes it to
    // the project.
    workingLocation_ = QFileInfo(file.absolutePath()).absolutePath().toStdWString();
    data::Record record;
    if (readXML(path, true, true, record) != RESULT_OK) return fail(L"工程文件读取失败！");
    std::wstring id;
    std::wstring typeName;
    std::wstring name;
    if (readProjectHeader(record, id, typeName, name) != RESULT_OK) {
        return fail(L"读取工程文件" + file.absoluteFilePath().toStdWString() + L"失败！");
    }
    if (!projecttool::isSingleName(name)) return fail(DefaultProjectImpl::invalidNameMessage(name));
    // Open projects are told apart by the id stored in the file and not by path, so a copy of an
    // open project's file in another folder is refused too.
    if (openProjects_.count(id) != 0) return fail(L"工程" + name + L"已被打开！");
    const std::wstring failure = L"打开" + path + L"工程失败！";
    ProjectTypeInfo type;
    if (findProjectType(typeName, type) != RESULT_OK) return fail(failure);
    Feature appProject = makeAppProject(type.projectComponentInfo);
    if (!appProject.isValid()) return fail(failure);
    Feature project = makeDefaultProject(appProject, false);
    if (!project.isValid()) return fail(failure);
    std::wstring opened = path;
    // Given before "open", so the project already knows its file when it opens.
    callProcedure(project.component(), "setOpenedFile", opened);
    // Entered before "open" runs, so lookups by id during opening find the project. A failed open
    // takes the entry out again before the release, so the map never keeps a released project.
    openProjects_[id] = project;
    if (callProcedure(project.component(), "open", id, record) != RESULT_OK) {
        openProjects_.erase(id);
        releaseProject(project);
        return fail(failure);
    }
    ok = true;
    return RESULT_OK;
}

RESULT ProjectManagerImpl::closeProject(const std::wstring& id) {
    if (openProjects_.count(id) == 0) return RESULT_NONE;
    // The project is still alive when this call returns. Two requests for one id before the turn
    // do no harm: the second finds no entry in closeNow and ends there.
    RunLaterManager::instance().add(this, data::Variant(id));
    return RESULT_OK;
}

RESULT ProjectManagerImpl::onRunLater(const std::list<data::Variant>& items) {
    for (const data::Variant& item : items) {
        // closeProject queues wide strings, so items of another type are not close requests and
        // are skipped.
        if (item.type() != type::TYPE_WSTR) continue;
        std::wstring id;
        item.get(id);
        closeNow(id);
    }
    return RESULT_OK;
}

// The project is asked first, and if it does not answer RESULT_OK it stays open and in the map.
// Then the view is told while the component is still alive, the entry is removed, and the release
// comes last.
void ProjectManagerImpl::closeNow(const std::wstring& id) {
    const auto it = openProjects_.find(id);
    if (it == openProjects_.end() || !it->second.isValid()) return;
    if (callProcedure(it->second.component(), "close") != RESULT_OK) return;
    // This copy keeps the handle after the map entry is erased, for the release at the end.
    Feature project = it->second;
    if (IComponent* view = projectView()) {
        Feature shown = project;
        bool closed = false;
        std::wstring message;
        callProcedure(view, "closeProject", shown, closed, message);
    }
    openProjects_.erase(id);
    releaseProject(project);
}

// Reads into locals and assigns once all three fields are found, so a record that lacks one of
// them leaves the out arguments unchanged.
RESULT ProjectManagerImpl::readProjectHeader(const data::Record& project, std::wstring& id,
                                             std::wstring& type, std::wstring& name) {
    std::wstring readId;
    std::wstring readType;
    std::wstring readName;
    if (!project.getValueByName("projectid", readId) ||
        !project.getValueByName("projecttype", readType) ||
        !project.getValueByName("name", readName)) {
        return RESULT_NONE;
    }
    id = readId;
    type = readType;
    name = readName;
    return RESULT_OK;
}

// Gives null for an id that is not open.
IComponent* ProjectManagerImpl::openComponent(const std::wstring& id) const {
    const auto it = openProjects_.find(id);
    return it == openProjects_.end() ? nullptr : it->second.component();
}

// The project fills the menu itself. Its own result is not passed on: RESULT_OK is returned either
// way, as in getActionById.
RESULT ProjectManagerImpl::getProjectPopupMenu(const std::wstring& id, const std::string& nodeId,
                                               data::Record& menu) {
    std::string node = nodeId;
    callProcedure(openComponent(id), "getProjectPopupMenu", node, menu);
    return RESULT_OK;
}

RESULT ProjectManagerImpl::getActionById(const std::wstring& id, const std::string& actionId,
                                         Feature& out) {
    std::string action = actionId;
    callProcedure(openComponent(id), "getActionById", action, out);
    return RESULT_OK;
}

RESULT ProjectManagerImpl::noOperation() {
    return RESULT_OK;
}

// The project's getFile supplies the url, title and document type of the node. The type and url go
// to the workbench as direct arguments, while the title and the project id travel in the record.
// The workbench's result is returned as it is.
RESULT ProjectManagerImpl::openProjectDocument(const std::wstring& id, const std::string& nodeId) {
    IComponent* project = openComponent(id);
    if (project == nullptr) return RESULT_NONE;
    std::string node = nodeId;
    std::wstring name;
    std::wstring url;
    std::wstring title;
    std::wstring type;
    if (callProcedure(project, "getFile", node, name, url, title, type) != RESULT_OK) {
        return RESULT_NONE;
    }
    data::Record parameters;
    parameters.setValueByName("title", title, true);
    parameters.setValueByName("projectid", id, true);
    return callProcedure(workbench_.component(), "openDocument", type, url, parameters);
}

}  // namespace kiv::tmk2
