#include "kiv.tmk2/defaultproject.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <vector>

#include "kiv.tmk2/iprojectmanager.h"
#include "kiv/base/sysutils.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/recordxml.h"
#include "projecttool/support/projectpath.h"

namespace kiv::tmk2 {

namespace {

constexpr const char* kProjectFeature = "kiv.tmk2.feature.Project";
constexpr const wchar_t* kFolderIcon = L":lib/tmk/icon/folder.png";

std::wstring widened(const std::string& ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

// The folder holding `file` ('/' separated), made with its parents; false when it cannot be.
bool makeFolderOf(const std::wstring& file) {
    const QFileInfo info(QString::fromStdWString(file));
    return QDir().mkpath(info.absolutePath());
}

}  // namespace

DefaultProjectImpl::DefaultProjectImpl(MetaObject* meta, IComponent* parent) {
    plugs_.slot(manager_, "kiv.tmk2.IProjectManager");
    workbench_ = createComponent(std::string("kiv.workbench.Workbench"), nullptr);
    runtimeData().create(meta, this, parent, true);
    makeActions();
}

DefaultProjectImpl::~DefaultProjectImpl() {
    if (appProject_.isValid()) appProject_.release();
    plugs_.unplugAll();
    runtimeData().release();
}

IComponent* DefaultProjectImpl::getPlug(const std::string& name) {
    return name == "projectManager" ? manager_.component() : nullptr;
}

std::wstring DefaultProjectImpl::invalidNameMessage(const std::wstring& name) {
    return L"名称" + name + L"不合法，请重新输入。";
}

RESULT DefaultProjectImpl::setId(const std::wstring& id) {
    id_ = id;
    return RESULT_OK;
}
RESULT DefaultProjectImpl::getId(std::wstring& out) {
    out = id_;
    return RESULT_OK;
}
RESULT DefaultProjectImpl::setName(const std::wstring& name) {
    name_ = name;
    return RESULT_OK;
}
RESULT DefaultProjectImpl::getName(std::wstring& out) {
    out = name_;
    return RESULT_OK;
}
RESULT DefaultProjectImpl::setDescription(const std::wstring& description) {
    description_ = description;
    return RESULT_OK;
}
RESULT DefaultProjectImpl::getDescription(std::wstring& out) {
    out = description_;
    return RESULT_OK;
}
RESULT DefaultProjectImpl::setPrjFile(const std::wstring& file) {
    prjFile_ = file;
    return RESULT_OK;
}
RESULT DefaultProjectImpl::getPrjFile(std::wstring& out) {
    out = prjFile_;
    return RESULT_OK;
}
RESULT DefaultProjectImpl::setPostfix(const std::wstring& postfix) {
    postfix_ = postfix;
    return RESULT_OK;
}
RESULT DefaultProjectImpl::getPostfix(std::wstring& out) {
    out = postfix_;
    return RESULT_OK;
}
RESULT DefaultProjectImpl::setIsOpen(bool open) {
    isOpen_ = open;
    return RESULT_OK;
}
RESULT DefaultProjectImpl::getIsOpen(bool& out) {
    out = isOpen_;
    return RESULT_OK;
}

RESULT DefaultProjectImpl::setWorkingLocation(const std::wstring& location) {
    std::wstring probe = location;
    for (wchar_t& c : probe) {
        if (c == L'\\') c = L'/';
    }
    workingLocation_ = (!probe.empty() && probe.back() == L'/') ? location : location + L"/";
    return RESULT_OK;
}
RESULT DefaultProjectImpl::getWorkingLocation(std::wstring& out) {
    out = workingLocation_;
    return RESULT_OK;
}

IComponent* DefaultProjectImpl::projectManager() {
    return manager_.component();
}
bool DefaultProjectImpl::plugProjectManager(IComponent* manager) {
    return plugs_.install(manager_.name(), manager);
}
bool DefaultProjectImpl::unplugProjectManager() {
    plugs_.uninstall(manager_.name(), nullptr);
    return true;
}

IProjectManager* DefaultProjectImpl::manager() const {
    return IProjectManager::cast(manager_.component());
}

std::wstring DefaultProjectImpl::diskPath(const std::wstring& relative) const {
    return projecttool::projectPath(workingLocation_, relative);
}

void DefaultProjectImpl::callAppProject(const char* procedure, data::Record& record) {
    if (appProject_.isValid()) callProcedure(appProject_.component(), procedure, record);
}

RESULT DefaultProjectImpl::create(const std::wstring& type, const data::Record& parameters) {
    projectType_ = type;
    IProjectManager* owner = manager();
    ProjectTypeInfo known;
    if (owner == nullptr || owner->findProjectType(type, known) != RESULT_OK) return RESULT_NONE;
    std::wstring name = name_;
    parameters.getValueByName("projectName", name);
    parameters.getValueByName("projectDescription", description_);
    const std::wstring file = diskPath(name + L"/" + name + L".prj");
    if (!projecttool::isSingleName(name) || file.empty()) return RESULT_NONE;
    name_ = name;

    const std::string nodeId = generateGuid();
    project_.setKeyword(projectnode::keywordOf(nodeId));
    projectFolder_ = workingLocation_ + name_ + L"\\";
    id_ = widened(generateGuid());
    postfix_ = L"prj";
    prjFile_ = name_ + L".prj";
    filePath_ = file;
    project_.setValueByName("projectid", id_, true);
    project_.setValueByName("projecttype", projectType_, true);
    project_.setValueByName("fullpath", id_, true);
    project_.setValueByName("name", name_, true);
    project_.setValueByName("nodeid", nodeId, true);
    project_.setValueByName("nodetype", 0, true);
    project_.setValueByName("nodeicon", L":lib/tmk/icon/project.png", true);
    project_.setValueByName("resourcetype", L"prj", true);
    project_.setValueByName("resourcepath", name_, true);
    project_.setValueByName("resourceurl", prjFile_, true);
    data::Record copy;
    copy.copyFrom(parameters);
    project_.setValueByName("addtionalparam", copy, true);
    index_.invalidate();
    callAppProject("onCreate", project_);
    return save();
}

RESULT DefaultProjectImpl::setOpenedFile(const std::wstring& path) {
    filePath_ = QFileInfo(QString::fromStdWString(path)).absoluteFilePath().toStdWString();
    return RESULT_OK;
}

RESULT DefaultProjectImpl::open(const std::wstring& id, const data::Record& project) {
    IProjectManager* owner = manager();
    if (owner == nullptr) return RESULT_NONE;
    const std::wstring name = projectnode::wideValue(project, "name");
    if (!projecttool::isSingleName(name)) return RESULT_NONE;
    id_ = id;
    project_.copyFrom(project, true);
    index_.invalidate();
    name_ = name;
    prjFile_ = name_ + L".prj";
    projectFolder_ = workingLocation_ + name_ + L"\\";
    projectType_ = projectnode::wideValue(project_, "projecttype");
    if (filePath_.empty()) filePath_ = diskPath(name_ + L"/" + prjFile_);
    IComponent* view = owner->projectView();
    if (view == nullptr) return RESULT_NONE;
    Feature self(kProjectFeature, this);
    bool accepted = false;
    std::wstring message;
    callProcedure(view, "openProject", self, accepted, message);
    if (!accepted) return RESULT_NONE;
    callAppProject("onOpen", project_);
    return RESULT_OK;
}

RESULT DefaultProjectImpl::close() {
    for (unsigned int i = 0; i < project_.count(); ++i) {
        if (!closeEditors(project_.at(i))) return RESULT_NONE;
    }
    return RESULT_OK;
}

// Closes the editor of a file node, then those below the node; false at the first refusal.
bool DefaultProjectImpl::closeEditors(data::Record& node) {
    if (manager_.component() != nullptr && projectnode::kindOf(node) == projectnode::Kind::File &&
        node.getValueByName("resourceurl").isValid() &&
        node.getValueByName("resourcetype").isValid()) {
        const std::wstring path = diskPath(projectnode::wideValue(node, "resourceurl"));
        if (path.empty()) return false;
        IComponent* workbench = workbench_.component();
        if (workbench != nullptr) {
            IComponent* application = manager()->application();
            std::wstring type = projectnode::wideValue(node, "resourcetype");
            std::wstring url = path;
            Feature editor("kiv.workbench.feature.Editor", nullptr);
            if (callProcedure(workbench, "requestGetEditor", application, type, url, editor) ==
                RESULT_OK) {
                if (workbench_.component() == nullptr) return false;
                bool ask = true;
                if (callProcedure(workbench, "requestCloseEditor", editor, ask) == RESULT_NONE) {
                    return false;
                }
            }
        }
    }
    for (unsigned int i = 0; i < node.count(); ++i) {
        if (!closeEditors(node.at(i))) return false;
    }
    return true;
}

data::Record& DefaultProjectImpl::appendNode(data::Record& parent, const NodeValues& values) {
    data::Record& node = parent.push(projectnode::keywordOf(values.nodeId));
    node.setValueByName("projectid", id_, true);
    node.setValueByName("projecttype", projectType_, true);
    node.setValueByName("fullpath", values.fullPath, true);
    node.setValueByName("nodeid", values.nodeId, true);
    node.setValueByName("nodetype", values.kind, true);
    node.setValueByName("nodeicon", values.icon, true);
    node.setValueByName("name", values.name, true);
    node.setValueByName("resourcetype", values.resourceType, true);
    node.setValueByName("resourcepath", values.resourcePath, true);
    node.setValueByName("resourceurl", values.resourceUrl, true);
    index_.added(node);
    return node;
}

RESULT DefaultProjectImpl::createFile(data::Record& parent, const std::wstring& name,
                                      const std::wstring& icon, std::string& nodeId) {
    if (!parent.isValid()) return RESULT_NONE;
    const std::wstring nodeIcon = icon.empty() ? L":lib/tmk/icon/file.png" : icon;
    nodeId = generateGuid();
    const std::wstring fullPath =
        projectnode::joined(projectnode::wideValue(parent, "fullpath"), widened(nodeId));
    const std::wstring resourcePath = projectnode::wideValue(parent, "resourcepath");
    const std::wstring resourceUrl = projectnode::joined(resourcePath, name);
    appendNode(parent, {nodeId, fullPath, "file", nodeIcon, name, projectnode::completeSuffix(name),
                        resourcePath, resourceUrl});
    if (appProject_.isValid()) {
        std::wstring location = workingLocation_;
        std::wstring url = resourceUrl;
        std::wstring fileName = name;
        callProcedure(appProject_.component(), "onCreateFile", location, url, fileName);
    }
    return RESULT_OK;
}

RESULT DefaultProjectImpl::createFolder(data::Record& parent, const std::wstring& name,
                                        std::string& nodeId) {
    if (!parent.isValid() || !projecttool::isSingleName(name)) return RESULT_NONE;
    const std::wstring resourcePath =
        projectnode::joined(projectnode::wideValue(parent, "resourcepath"), name);
    const std::wstring folder = diskPath(resourcePath);
    if (folder.empty()) return RESULT_NONE;
    nodeId = generateGuid();
    const std::wstring fullPath =
        projectnode::joined(projectnode::wideValue(parent, "fullpath"), widened(nodeId));
    data::Record& node = appendNode(parent, {nodeId, fullPath, "folder", kFolderIcon, name,
                                             std::wstring(), resourcePath, resourcePath});
    if (!QDir().mkpath(QString::fromStdWString(folder))) {
        parent.remove(node);
        index_.invalidate();
        nodeId.clear();
        return RESULT_NONE;
    }
    if (appProject_.isValid()) {
        std::wstring location = workingLocation_;
        std::wstring url = resourcePath;
        std::wstring folderName = name;
        callProcedure(appProject_.component(), "onCreateFolder", location, url, folderName);
    }
    return RESULT_OK;
}

RESULT DefaultProjectImpl::getFile(const std::string& nodeId, std::wstring& name,
                                   std::wstring& fullPath, std::wstring& title,
                                   std::wstring& resourceType) {
    data::Record* node = index_.find(nodeId);
    if (node == nullptr || projectnode::narrowValue(*node, "nodetype") != "file")
        return RESULT_NONE;
    const std::wstring path = diskPath(projectnode::wideValue(*node, "resourceurl"));
    if (path.empty()) return RESULT_NONE;
    name = projectnode::wideValue(*node, "name");
    title = name;
    resourceType = projectnode::wideValue(*node, "resourcetype");
    fullPath = path;
    return RESULT_OK;
}

RESULT DefaultProjectImpl::getFolder(const std::string& nodeId, std::wstring& fullPath,
                                     std::wstring& name) {
    data::Record* node = index_.find(nodeId);
    if (node == nullptr || projectnode::narrowValue(*node, "nodetype") != "folder") {
        return RESULT_NONE;
    }
    const std::wstring path = diskPath(projectnode::wideValue(*node, "resourceurl"));
    if (path.empty()) return RESULT_NONE;
    name = projectnode::wideValue(*node, "name");
    fullPath = path;
    return RESULT_OK;
}

RESULT DefaultProjectImpl::deleteFile(const std::string& nodeId, int, int) {
    data::Record* node = index_.find(nodeId);
    if (node == nullptr) return RESULT_NONE;
    if (node != &project_) {
        node->parent().remove(*node);
        index_.invalidate();
    }
    return RESULT_OK;
}

RESULT DefaultProjectImpl::deleteFolder(const std::string& nodeId, int unused1, int unused2) {
    return deleteFile(nodeId, unused1, unused2);
}

RESULT DefaultProjectImpl::existed(const data::Record& parameters, bool& exists,
                                   std::wstring& message) {
    std::wstring name;
    if (!parameters.getValueByName("projectName", name)) return RESULT_NONE;
    name_ = name;
    if (!projecttool::isSingleName(name)) {
        exists = true;
        message = invalidNameMessage(name);
        return RESULT_OK;
    }
    const std::wstring folder = diskPath(name);
    exists = !folder.empty() && QFileInfo::exists(QString::fromStdWString(folder));
    message = exists ? L"错误：工程" + name + L"已经存在，请重新输入。" : std::wstring();
    return RESULT_OK;
}

RESULT DefaultProjectImpl::getProjectRecord(data::Record& out) {
    out.copyFrom(project_, true);
    return RESULT_OK;
}

RESULT DefaultProjectImpl::findNode(const std::string& nodeId, data::RecordRef& out) {
    const data::RecordRef* node = index_.handle(nodeId);
    if (node == nullptr) return RESULT_NONE;
    out = *node;
    return RESULT_OK;
}

RESULT DefaultProjectImpl::findNodeIdByPath(const std::wstring& path, std::string& nodeId) {
    nodeId.clear();
    return index_.findPath(path, L'/', &nodeId) != nullptr ? RESULT_OK : RESULT_NONE;
}

RESULT DefaultProjectImpl::setAppProject(const Feature& appProject) {
    appProject_ = Feature("kiv.tmk2.feature.AppProject", appProject.component());
    if (appProject_.isValid()) appProject_.component()->installPlugToSlot("DefaultProject", this);
    return RESULT_OK;
}

RESULT DefaultProjectImpl::getAppProject(Feature& out) {
    out = appProject_;
    return RESULT_OK;
}

RESULT DefaultProjectImpl::openFile(const std::string& nodeId) {
    IProjectManager* owner = manager();
    if (owner == nullptr) return RESULT_NONE;
    return owner->openProjectDocument(id_, nodeId);
}

RESULT DefaultProjectImpl::updateView() {
    IProjectManager* owner = manager();
    IComponent* view = owner != nullptr ? owner->projectView() : nullptr;
    if (view == nullptr) return RESULT_NONE;
    Feature self(kProjectFeature, this);
    bool updated = false;
    std::wstring message;
    callProcedure(view, "updateProject", self, updated, message);
    return updated ? RESULT_OK : RESULT_NONE;
}

RESULT DefaultProjectImpl::save() {
    if (filePath_.empty() || !makeFolderOf(filePath_)) return RESULT_NONE;
    return writeXML(project_, filePath_);
}

}  // namespace kiv::tmk2
