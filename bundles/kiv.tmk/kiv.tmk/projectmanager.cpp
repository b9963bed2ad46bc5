#include "kiv.tmk/projectmanager.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "kiv/base/bytearray.h"
#include "kiv/component/componentinfo.h"
#include "projecttool/editions.h"

namespace kiv::tmk {

namespace {

// How a project file's bytes read.
enum class ProjectFileForm { Unreadable, Markup, Record };

// Record text, else the binary record form. Markup (the other edition's XML) is no record.
ProjectFileForm readProjectFile(const std::wstring& path, data::Record& out) {
    QFile file(QString::fromStdWString(path));
    if (!file.open(QIODevice::ReadOnly)) return ProjectFileForm::Unreadable;
    const QByteArray head = file.read(4096).trimmed();
    file.close();
    if (head.startsWith('<')) return ProjectFileForm::Markup;
    if (out.loadFromRecordFile(path)) return ProjectFileForm::Record;
    ByteArray bytes(0, 512);
    if (!bytes.loadFromFile(path)) return ProjectFileForm::Unreadable;
    out.clear();
    return out.read(bytes) ? ProjectFileForm::Record : ProjectFileForm::Unreadable;
}

}  // namespace

ProjectManagerImpl::ProjectManagerImpl() {
    plugs_.slot(view_, IProjectView::kInterfaceId, [this](IComponent*) { showAllParts(); })
        .slot(application_, projecttool::kWorkbenchApplicationInterface);
}

ProjectManagerImpl::~ProjectManagerImpl() {
    for (auto& [id, project] : projects_) project->release();
    projects_.clear();
    plugs_.unplugAll();
    runtimeData().release();
}

IComponent* ProjectManagerImpl::getPlug(const std::string& name) {
    if (name == "projectView") return projectView();
    if (name == "application") return application();
    return nullptr;
}

RESULT ProjectManagerImpl::setAppConfig(const std::wstring& organization,
                                        const std::wstring& applicationName) {
    organization_ = organization;
    applicationName_ = applicationName;
    if (!projectsFolder_.empty()) {
        const QString folder = QString::fromStdWString(projectsFolder_);
        if (!QFileInfo::exists(folder)) QDir().mkpath(folder);
    }
    return RESULT_OK;
}

RESULT ProjectManagerImpl::appConfig(std::wstring& organization, std::wstring& applicationName) {
    organization = organization_;
    applicationName = applicationName_;
    return RESULT_OK;
}

RESULT ProjectManagerImpl::registerProjectType(const ProjectTypeInfo& type) {
    types_.registerType(type);
    return RESULT_OK;
}

RESULT ProjectManagerImpl::registerProjectTypeTexts(
    const std::string& projectType, const std::string& metaAttributeName,
    const std::string& projectComponentInfo, const std::wstring& category, const std::string& icon,
    const std::wstring& name, const std::wstring& description, const std::wstring& wizard) {
    return registerProjectType(ProjectTypeInfo{projectType, metaAttributeName, projectComponentInfo,
                                               category, icon, name, description, wizard});
}

RESULT ProjectManagerImpl::findProjectType(const std::string& type, ProjectTypeInfo& out) {
    return types_.findProjectType(type, out);
}

RESULT ProjectManagerImpl::projectTypes(ProjectTypeList& out) {
    return types_.projectTypes(out);
}

RESULT ProjectManagerImpl::findProjectTypeByWizard(const std::string& key, ProjectTypeInfo& out) {
    return types_.findProjectTypeByWizard(key, out);
}

IComponent* ProjectManagerImpl::openProject(const std::string& id) const {
    const auto found = projects_.find(id);
    return found != projects_.end() ? found->second->component() : nullptr;
}

IProject* ProjectManagerImpl::makeProject(const ProjectTypeInfo& type) {
    IComponent* made = createComponent(type.projectComponentInfo, this);
    IProject* project = IProject::cast(made);
    if (project == nullptr && made != nullptr) made->release();
    return project;
}

void ProjectManagerImpl::showPart(IComponent* part) {
    if (auto* view = IProjectView::cast(view_.component()); view != nullptr) {
        view->openProject(part);
    }
    if (auto* shown = IProjectExplorerPart::cast(part); shown != nullptr) shown->revealNode("");
}

void ProjectManagerImpl::showAllParts() {
    for (auto& [id, held] : projects_) {
        IComponent* part = nullptr;
        auto* project = IProject::cast(held->component());
        if (project != nullptr && project->explorerPart(part) == RESULT_OK && part != nullptr) {
            showPart(part);
        }
    }
}

void ProjectManagerImpl::keepOpen(const std::string& id, IProject* project, IComponent* part) {
    project->setOpened(true);
    projects_[id] = std::make_unique<Component>(project);
    showPart(part);
}

RESULT ProjectManagerImpl::createProject(const ProjectTypeInfo& type, const data::Record& data,
                                         bool& created, std::wstring& error) {
    created = false;
    const std::wstring failed = type.name + L"工程创建失败！";
    IProject* project = makeProject(type);
    if (project == nullptr) {
        error = failed;
        return RESULT_OK;
    }
    project->setProjectManager(this);
    bool exists = false;
    if (project->projectExists(data, exists, error) != RESULT_OK) {
        error = failed;
        project->release();
        return RESULT_OK;
    }
    if (exists) {
        std::wstring name;
        project->projectName(name);
        error = L"错误：工程" + name + L"已经存在，请重新输入。";
        project->release();
        return RESULT_OK;
    }
    IComponent* part = nullptr;
    if (project->create(type, data, part) != RESULT_OK || part == nullptr) {
        error = failed;
        project->release();
        return RESULT_OK;
    }
    std::string id;
    project->projectId(id);
    if (openProject(id) != nullptr) {
        // The open project keeps its entry and its branch.
        std::wstring name;
        project->projectName(name);
        error = L"工程" + name + L"已被打开！";
        project->release();
        return RESULT_OK;
    }
    keepOpen(id, project, part);
    created = true;
    return RESULT_OK;
}

RESULT ProjectManagerImpl::openProjectFile(const std::wstring& path, bool& opened,
                                           std::wstring& error) {
    opened = false;
    const QString file = QString::fromStdWString(path);
    if (!QFileInfo::exists(file)) {
        error = L"工程文件" + path + L"不存在";
        return RESULT_NONE;
    }
    QDir folder = QFileInfo(file).absoluteDir();
    folder.cdUp();
    projectsFolder_ = folder.absolutePath().toStdWString();

    const std::wstring openFailed = L"打开" + path + L"工程失败！";
    data::Record record;
    switch (readProjectFile(path, record)) {
        case ProjectFileForm::Unreadable:
            error = L"工程" + path + L"加载失败！";
            return RESULT_NONE;
        case ProjectFileForm::Markup:
            error = openFailed;
            return RESULT_NONE;
        case ProjectFileForm::Record:
            break;
    }
    std::string id;
    std::wstring label;
    std::string projectType;
    record.getValueByName("id", id);
    record.getValueByName("label", label);
    record.getValueByName("projecttype", projectType);
    if (openProject(id) != nullptr) {
        error = L"工程" + label + L"已被打开！";
        return RESULT_NONE;
    }
    ProjectTypeInfo type;
    IProject* project = nullptr;
    if (types_.findProjectType(projectType, type) == RESULT_OK) project = makeProject(type);
    if (project == nullptr) {
        error = openFailed;
        return RESULT_NONE;
    }
    project->setProjectManager(this);
    project->setLocation(projectsFolder_);
    IComponent* part = nullptr;
    if (project->open(id, record, part) != RESULT_OK || part == nullptr) {
        project->release();
        error = openFailed;
        return RESULT_NONE;
    }
    keepOpen(id, project, part);
    opened = true;
    return RESULT_OK;
}

RESULT ProjectManagerImpl::closeProject(IComponent* component) {
    auto* project = IProject::cast(component);
    if (project == nullptr) return RESULT_NONE;
    std::string id;
    if (project->projectId(id) != RESULT_OK) return RESULT_NONE;
    // Only a project this manager holds open is closed and released.
    const auto held = projects_.find(id);
    if (held == projects_.end() || held->second->component() != component) return RESULT_NONE;
    IComponent* part = nullptr;
    if (project->close() != RESULT_OK || project->explorerPart(part) != RESULT_OK ||
        part == nullptr) {
        return RESULT_NONE;
    }
    if (auto* view = IProjectView::cast(view_.component()); view != nullptr) {
        view->closeProject(part);
    }
    std::unique_ptr<Component> handle = std::move(held->second);
    projects_.erase(held);
    handle->release();
    return RESULT_OK;
}

}  // namespace kiv::tmk
