#pragma once
// The public face of kiv.jask: the manifest reader, the solution manager and the workspace
// utility as interfaces, the typed handle other bundles hold the manifest reader through, and
// the ids of the bundle.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/component.h"
#include "kiv/component/interfacecast.h"
#include "kiv/component/procedurecall.h"
#include "kiv/component/typedfeature.h"
#include "kiv/data/record.h"

namespace kiv::jask {

inline constexpr const char* kBundleName = "kiv.jask";
inline constexpr const char* kSolutionManagerClass = "kiv.jask.KSolutionManager";
inline constexpr const char* kJaskUtilClass = "kiv.jask.JaskUtil";
inline constexpr const char* kWorkspaceUtilClass = "kiv.jask.WorkspaceUtil";
inline constexpr const char* kStatusChangedSignal = "kiv.jask.signal.application.statusChanged";
inline constexpr const char* kStatusChangedKey = "!ZAkiv.jask.ApplicationStatus #x";
inline constexpr const char* kConfigureChangedSignal = "kiv.jask.signal.ksolution.configureChanged";
inline constexpr const char* kConfigureChangedKey = "!ZAkiv.jask.VConfigChanged";
inline constexpr const char* kApplicationStartNotify =
    "kiv.designer.feature.notify.designer.ApplicationStart";
inline constexpr const char* kApplicationQuitNotify =
    "kiv.designer.feature.notify.designer.ApplicationQuit";
inline constexpr const char* kApplicationChangedNotify =
    "kiv.designer.feature.notify.designer.ApplicationChanged";
inline constexpr char kWorkspaceModuleFeature[] = "kiv.jask.feature.WorkspaceModule";

// The application status a solution manager announces.
enum ApplicationStatus { kApplicationStarted = 0, kApplicationQuit = 1, kApplicationChanged = 2 };
// Why the workspace configuration changed.
enum VConfigChanged { kConfigLoaded = 0, kConfigCreated = 1, kConfigSwitched = 2 };

namespace feature {
// The workspace UI module: told to refresh through its procedure "updateUI".
using WorkspaceModule = TypedFeature<kWorkspaceModuleFeature>;
}  // namespace feature

// The manifest reader and keeper of resource aliases.
class IJaskUtil : public BasicComponent {
public:
    KIV_INTERFACE(IJaskUtil, "kiv.jask.IJaskUtil")

    virtual RESULT addResourcePaths(const data::Record& list) = 0;
    virtual RESULT loadApplications(const data::Record& list) = 0;
    virtual RESULT setLibraryPath(const data::Record& setting) = 0;
    virtual RESULT configure(const data::Record& configuration) = 0;
    // 3 with the alias's folder, 0 with `folder` untouched for an unknown alias.
    virtual RESULT aliasPath(const std::wstring& alias, std::wstring& folder) = 0;
    virtual RESULT applications(data::Record& out) = 0;
};

// The current workspace, its scan for solutions and projects, the running applications.
class IKSolutionManager : public BasicComponent {
public:
    KIV_INTERFACE(IKSolutionManager, "kiv.jask.IKSolutionManager")

    virtual RESULT setCurrentWorkspace(const std::wstring& root, const std::wstring& name) = 0;
    virtual RESULT getCurrentWorkspace(std::wstring& root, std::wstring& name) = 0;
    // 0 when the workspace folder does not exist.
    virtual RESULT scanSolutions(data::Record& out) = 0;
    virtual RESULT getApplicationStatus(data::Record& out) = 0;
    virtual RESULT startProgram(const std::wstring& program) = 0;
};

// Workspace roots, workspaces and the IDE configuration.
class IWorkspaceUtil : public BasicComponent {
public:
    KIV_INTERFACE(IWorkspaceUtil, "kiv.jask.IWorkspaceUtil")

    virtual bool plugLogText(IComponent* component) = 0;
    virtual bool plugProgressBar(IComponent* component) = 0;
    virtual bool plugWorkspaceModule(IComponent* component) = 0;
    virtual bool unplugLogText() = 0;
    virtual bool unplugProgressBar() = 0;
    virtual bool unplugWorkspaceModule() = 0;
    virtual RESULT loadWorkspaces(data::Record& out) = 0;
    virtual RESULT setWorkspaceRoot(const std::wstring& root, std::wstring& message) = 0;
    virtual RESULT createWorkspace(const std::wstring& root, const std::wstring& name,
                                   std::wstring& message) = 0;
    virtual RESULT switchWorkspace(const std::wstring& root, const std::wstring& ignored,
                                   const std::wstring& name, const std::wstring& ignoredToo) = 0;
    virtual RESULT setAtelixPath(const std::wstring& path) = 0;
    virtual RESULT updateWorkspace(const std::wstring& root, const std::wstring& name,
                                   const std::wstring& ignored) = 0;
    virtual RESULT currentWorkspace(std::wstring& root, std::wstring& name) = 0;
    virtual RESULT hasCurrentWorkspace() = 0;
};

// The typed handle on "kiv.jask.JaskUtil": binds only a component that answers IJaskUtil.
class JaskUtil : public Component {
public:
    JaskUtil() = default;
    explicit JaskUtil(IComponent* component) { ____attach(component); }

    // 3 with the folder of a known alias.
    RESULT aliasPath(const std::wstring& alias, std::wstring& folder) const {
        std::wstring name = alias;
        return callProcedure(component(), "aliasPath", name, folder);
    }

protected:
    bool support(const IComponent* component) const override {
        return component != nullptr &&
               const_cast<IComponent*>(component)->as(IJaskUtil::kInterfaceId) != nullptr;
    }
};

}  // namespace kiv::jask
