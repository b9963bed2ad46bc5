#pragma once
// WorkbenchImpl ("kiv.workbench.Workbench", a singleton): the hub of a design desktop. It holds
// the plugged applications, user interface and network servers, drives the applications through
// their two-step start and the exit, and answers their requests for each other's editors and
// views through its registry object.

#include <string>
#include <vector>

#include "kiv.workbench/features.h"
#include "kiv.workbench/iapplication.h"
#include "kiv.workbench/iui.h"
#include "kiv.workbench/iworkbench.h"
#include "kiv.workbench/workbenchobject.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/plugtable.h"

namespace kiv::workbench {

class WorkbenchImpl : public kit::PlugsByTable<IWorkbench> {
public:
    static constexpr const char* kApplicationSlot = "Application";
    static constexpr const char* kUiSlot = "Ui";
    static constexpr const char* kServerSlot = "Server";

    WorkbenchImpl();
    ~WorkbenchImpl() override;

    RESULT getTitle(std::wstring& out) override;
    RESULT getApplicationCount(int& out) override;
    RESULT setCurrentApplication(const std::string& id) override;
    RESULT getCurrentApplication(std::string& out) override;
    RESULT setEditorModel(int model) override;
    RESULT getEditorModel(int& out) override;
    IComponent* sharedRegistry() override;
    IComponent* ui() override;
    bool installApplication(IComponent* application) override;
    bool installUi(IComponent* ui) override;
    bool installServer(IComponent* server) override;
    bool uninstallApplication(IComponent* application) override;
    bool uninstallUi() override;
    bool uninstallServer(IComponent* server) override;
    RESULT noOperation2(int, int) override { return RESULT_OK; }
    RESULT noOperation1(int) override { return RESULT_OK; }
    RESULT openDocument(const std::wstring& type, const std::wstring& url,
                        const data::Record& parameters) override;
    RESULT requestGetView(IComponent* requester, const std::string& viewId, Feature& out) override;
    RESULT requestGetEditor(IComponent* requester, const std::wstring& type,
                            const std::wstring& url, Feature& out) override;
    RESULT hasEditor(const std::wstring& url, bool& out) override;
    RESULT getCurrentEditor(Feature& out) override;
    RESULT requestCloseEditor(const Feature& editor, bool ask) override;
    RESULT requestCloseCurrentEditor(bool ask) override;
    RESULT closeAllEditors(bool ask) override;
    RESULT saveAllEditors() override;
    RESULT requestSaveCurrentEditor(bool ask) override;
    RESULT requestSaveAsCurrentEditor(bool ask) override;
    RESULT getEditorCount(int& out) override;
    RESULT getChangedEditorCount(int& out) override;
    RESULT getChangedEditorUrls(std::vector<std::wstring>& out) override;
    RESULT run() override;
    RESULT requestExit() override;

    // Asks the desktop's main window to come to the front; 3 in every case.
    RESULT bringToFront();

    uint64_t owner() const override;
    IComponent* getPlug(const std::string& name) override;
    bool isReady() override;
    RESULT onRunLater(const std::list<data::Variant>& items) override;
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }
    RESULT setProperty(const std::string& name, const data::Record& value,
                       const Order& order) override;
    RESULT getProperty(const std::string& name, data::Record& out, Order& order) override;

    WorkbenchObject& registry() { return registry_; }
    int runState() const { return runState_; }

private:
    // The application steps: every application in plug order; false when one did not answer 3
    // or one threw (the walk stops there).
    template <class Step>
    bool eachApplication(const wchar_t* failure, Step step);
    bool loadAppMethod();
    bool registerAppMethod();
    bool assembleAppMehtod();
    bool unloadAppMethod();
    bool startNetServer();
    void stopNetServer();
    // Closes the desktop's main window; its answer, 0 without a desktop.
    RESULT closeMainWindow();
    IDesktopUi* desktop();

    PlugSlotM<IApplication> applications_;
    PlugSlotS<IUi> ui_;
    FeaturePlugSlotM<common::feature::NetServer> servers_;
    int runState_ = 0;
    bool exitRequested_ = false;
    WorkbenchObject registry_;
};

}  // namespace kiv::workbench
