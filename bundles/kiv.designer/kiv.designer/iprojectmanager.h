#pragma once
// "kiv.designer.IProjectManager": the open solution of the application designer with its
// application projects, its solution tree shown in a record view, its actions and its debug
// settings.

#include <string>
#include <vector>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/feature.h"
#include "kiv/component/interfacecast.h"

namespace kiv::designer {

class IProjectManager : public BasicComponent {
public:
    KIV_INTERFACE(IProjectManager, "kiv.designer.IProjectManager")

    virtual RESULT setWorkingLocation(const std::wstring& folder) = 0;
    virtual RESULT getWorkingLocation(std::wstring& out) = 0;
    virtual IComponent* getRecordView() = 0;
    virtual IComponent* getApplication() = 0;
    virtual IComponent* getDebugProject() = 0;
    // A component of the wrong interface empties the slot; always true.
    virtual bool plugRecordView(IComponent* view) = 0;
    virtual bool plugApplication(IComponent* application) = 0;
    virtual bool unplugRecordView() = 0;
    virtual bool unplugApplication() = 0;
    virtual RESULT newSolution(const std::wstring& folder, const std::wstring& name,
                               std::wstring& message) = 0;
    virtual RESULT openSolution(const std::wstring& path, std::wstring& message) = 0;
    virtual RESULT closeSolution() = 0;
    virtual RESULT newProject(const std::wstring& name, std::wstring& message) = 0;
    virtual RESULT openProject(const std::wstring& url, std::wstring& message) = 0;
    virtual RESULT closeProject(const std::string& id) = 0;
    virtual RESULT getAction(const std::string& id, IComponent*& out) = 0;
    virtual RESULT updateProject(const Feature& project) = 0;
    // Appends the url of every file node of the type, in tree order.
    virtual RESULT getResourceUrls(const std::wstring& type, std::vector<std::wstring>& out) = 0;
    virtual RESULT importProject(const std::wstring& path, std::wstring& message) = 0;
    virtual RESULT loadDebugSettings() = 0;
};

}  // namespace kiv::designer
