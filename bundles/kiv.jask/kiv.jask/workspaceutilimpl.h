/*
 * Declares a component with two faces: callers use it through IWorkspaceUtil, while its own
 * Workspaces object calls back into it through WorkspaceOutputs. The constructor builds the chain
 * from slots to dialogs, worker and logic. The plug methods may fill or empty a slot at any later
 * time, so the outputs that need one look it up on each call. The destructor takes the chain down
 * in an order of its own, worker first.
 */
#pragma once
// "kiv.jask.WorkspaceUtil": the workspace utility component. It keeps the workspace logic
// (Workspaces), its deploy worker and the three plugs a workspace UI module fills: the text
// edit of the log lines ("LogText"), the progress bar ("ProgressBar") and the module itself
// ("WorkspaceModule"), which is told to refresh. A singleton of the bundle.

#include <memory>
#include <string>

#include "kiv.jask/ijask.h"
#include "kiv.jask/workspacedialogs.h"
#include "kiv.jask/workspaces.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class MetaObject;
}

namespace kiv::jask {

// Incomplete here, so the constructor and destructor have to be defined where the full type is
// known: unique_ptr needs it to delete the worker.
class SystemDeployThread;

// WorkspaceOutputs is a private base: outside code cannot convert to it, and the constructor does
// so itself when it hands this object to Workspaces.
class WorkspaceUtilImpl : public kit::PlugsByTable<IWorkspaceUtil>, private WorkspaceOutputs {
public:
    // The same name builds a slot and selects it in install, so both uses must take it from these
    // constants.
    static constexpr const char* kLogTextSlot = "LogText";
    static constexpr const char* kProgressBarSlot = "ProgressBar";
    static constexpr const char* kWorkspaceModuleSlot = "WorkspaceModule";
    static constexpr const char* kTextEditInterface = "kiv.gui.ITextEdit";
    static constexpr const char* kProgressBarInterface = "kiv.gui.IProgressBar";

    WorkspaceUtilImpl(MetaObject* meta, IComponent* parent);
    ~WorkspaceUtilImpl() override;

    // IComponent
    IComponent* getPlug(const std::string& name) override { return plugs_.getPlug(name); }
    RESULT onRunLater(const std::list<data::Variant>& items) override;
    // Nothing is stored: write leaves the record as it got it, and read ignores what it is given.
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }

    // IWorkspaceUtil
    bool plugLogText(IComponent* component) override;
    bool plugProgressBar(IComponent* component) override;
    bool plugWorkspaceModule(IComponent* component) override;
    bool unplugLogText() override;
    bool unplugProgressBar() override;
    bool unplugWorkspaceModule() override;
    RESULT loadWorkspaces(data::Record& out) override;
    RESULT setWorkspaceRoot(const std::wstring& root, std::wstring& message) override;
    RESULT createWorkspace(const std::wstring& root, const std::wstring& name,
                           std::wstring& message) override;
    RESULT switchWorkspace(const std::wstring& root, const std::wstring& ignored,
                           const std::wstring& name, const std::wstring& ignoredToo) override;
    RESULT setAtelixPath(const std::wstring& path) override;
    RESULT updateWorkspace(const std::wstring& root, const std::wstring& name,
                           const std::wstring& ignored) override;
    RESULT currentWorkspace(std::wstring& root, std::wstring& name) override;
    RESULT hasCurrentWorkspace() override;

private:
    // WorkspaceOutputs
    bool hasLog() const override;
    void appendLog(const std::wstring& line) override;
    void clearLog() override;
    void setProgress(int percent) override;
    void refreshModule() override;
    void configureChanged(int value) override;

    PlugSlotS<IComponent> logText_;
    PlugSlotS<IComponent> progressBar_;
    FeaturePlugSlotS<feature::WorkspaceModule> module_;
    Component dialogUtil_;
    // Members are destroyed in reverse order, so workspaces_ goes before the dialogs_ it refers
    // to. Keep it declared after them.
    std::unique_ptr<GuiWorkspaceDialogs> dialogs_;
    std::unique_ptr<SystemDeployThread> worker_;
    std::unique_ptr<Workspaces> workspaces_;
};

}  // namespace kiv::jask
