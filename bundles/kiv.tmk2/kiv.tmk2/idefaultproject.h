#pragma once
// kiv::tmk2::IDefaultProject ("kiv.tmk2.IDefaultProject"): one open project of the second
// edition. It holds the node tree (project node, folders, files), writes it to the project
// file, finds nodes, gives their paths on disk and tells the project's application-project
// component of each change. Its popup menu and three actions sit with it.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/feature.h"
#include "kiv/component/interfacecast.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"

namespace kiv::tmk2 {

class IDefaultProject : public PassiveComponent {
public:
    KIV_INTERFACE(IDefaultProject, "kiv.tmk2.IDefaultProject")

    virtual RESULT setId(const std::wstring& id) = 0;
    virtual RESULT getId(std::wstring& out) = 0;
    virtual RESULT setName(const std::wstring& name) = 0;
    virtual RESULT getName(std::wstring& out) = 0;
    virtual RESULT setDescription(const std::wstring& description) = 0;
    virtual RESULT getDescription(std::wstring& out) = 0;
    virtual RESULT setPrjFile(const std::wstring& file) = 0;
    virtual RESULT getPrjFile(std::wstring& out) = 0;
    virtual RESULT setPostfix(const std::wstring& postfix) = 0;
    virtual RESULT getPostfix(std::wstring& out) = 0;
    virtual RESULT setIsOpen(bool open) = 0;
    virtual RESULT getIsOpen(bool& out) = 0;
    // Adds a final separator when the path has none.
    virtual RESULT setWorkingLocation(const std::wstring& location) = 0;
    virtual RESULT getWorkingLocation(std::wstring& out) = 0;
    virtual IComponent* projectManager() = 0;
    virtual bool plugProjectManager(IComponent* manager) = 0;
    virtual bool unplugProjectManager() = 0;
    // Builds a new project node and writes the project file.
    virtual RESULT create(const std::wstring& type, const data::Record& parameters) = 0;
    virtual RESULT open(const std::wstring& id, const data::Record& project) = 0;
    // Closes the editors of the project's files; 0 when one refused.
    virtual RESULT close() = 0;
    virtual RESULT createFile(data::Record& parent, const std::wstring& name,
                              const std::wstring& icon, std::string& nodeId) = 0;
    virtual RESULT createFolder(data::Record& parent, const std::wstring& name,
                                std::string& nodeId) = 0;
    virtual RESULT getFile(const std::string& nodeId, std::wstring& name, std::wstring& fullPath,
                           std::wstring& title, std::wstring& resourceType) = 0;
    virtual RESULT getFolder(const std::string& nodeId, std::wstring& fullPath,
                             std::wstring& name) = 0;
    virtual RESULT deleteFile(const std::string& nodeId, int unused1, int unused2) = 0;
    virtual RESULT deleteFolder(const std::string& nodeId, int unused1, int unused2) = 0;
    virtual RESULT existed(const data::Record& parameters, bool& exists, std::wstring& message) = 0;
    virtual RESULT getProjectRecord(data::Record& out) = 0;
    virtual RESULT findNode(const std::string& nodeId, data::RecordRef& out) = 0;
    virtual RESULT findNodeIdByPath(const std::wstring& path, std::string& nodeId) = 0;
    virtual RESULT setAppProject(const Feature& appProject) = 0;
    virtual RESULT getAppProject(Feature& out) = 0;
    virtual RESULT getProjectPopupMenu(const std::string& nodeId, data::Record& menu) = 0;
    virtual RESULT openFile(const std::string& nodeId) = 0;
    virtual RESULT updateView() = 0;
    virtual RESULT save() = 0;
    virtual RESULT getActionById(const std::string& actionId, Feature& out) = 0;
};

}  // namespace kiv::tmk2
