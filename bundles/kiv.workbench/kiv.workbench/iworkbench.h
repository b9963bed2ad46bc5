/*
 * Gives applications one object to go through for installing parts, opening documents and reaching
 * editors and views. Documents are named by type and url, and open editors come back as Feature
 * values. Installation, document work and the run and exit calls share one table, so a new method
 * in the middle would move those after it. PerspectiveImpl reaches the user interface through this
 * hub instead of holding a pointer to it.
 */
#pragma once
// kiv::workbench::IWorkbench ("kiv.workbench.IWorkbench"): the hub of a design desktop. The slot
// order is a binary contract with the application bundles.

#include <string>
#include <vector>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/feature.h"
#include "kiv/component/interfacecast.h"

namespace kiv {
namespace data {
// Record is used by const reference alone here, so callers that build parameters include its
// header themselves.
class Record;
}  // namespace data
}  // namespace kiv

namespace kiv::workbench {

class IWorkbench : public BasicComponent {
public:
    KIV_INTERFACE(IWorkbench, "kiv.workbench.IWorkbench")

    virtual RESULT getTitle(std::wstring& out) = 0;                   // 1
    virtual RESULT getApplicationCount(int& out) = 0;                 // 2
    virtual RESULT setCurrentApplication(const std::string& id) = 0;  // 3
    virtual RESULT getCurrentApplication(std::string& out) = 0;       // 4
    virtual RESULT setEditorModel(int model) = 0;                     // 5
    virtual RESULT getEditorModel(int& out) = 0;                      // 6
    virtual IComponent* sharedRegistry() = 0;                         // 7
    virtual IComponent* ui() = 0;                                     // 8
    // The six install and uninstall slots return bool, unlike their neighbours; test them for
    // truth, not against RESULT_OK.
    virtual bool installApplication(IComponent* application) = 0;     // 9
    virtual bool installUi(IComponent* ui) = 0;                       // 10
    virtual bool installServer(IComponent* server) = 0;               // 11
    virtual bool uninstallApplication(IComponent* application) = 0;   // 12
    // Takes no argument, unlike the other two uninstall calls: the workbench has a single user
    // interface, the one behind its "ui" plug.
    virtual bool uninstallUi() = 0;                                   // 13
    virtual bool uninstallServer(IComponent* server) = 0;             // 14
    // Slots 15 and 16 differ in their parameter count and keep openDocument at 17.
    virtual RESULT noOperation2(int first, int second) = 0;           // 15
    virtual RESULT noOperation1(int value) = 0;                       // 16
    virtual RESULT openDocument(const std::wstring& type, const std::wstring& url,
                                const data::Record& parameters) = 0;  // 17
    // Names the requester, which IPerspective::getView does not, so the answer can depend on who
    // asks.
    virtual RESULT requestGetView(IComponent* requester, const std::string& viewId,
                                  Feature& out) = 0;  // 18
    virtual RESULT requestGetEditor(IComponent* requester, const std::wstring& type,
                                    const std::wstring& url, Feature& out) = 0;  // 19
    // The yes or no arrives in out; RESULT_OK alone does not say that the url is open.
    virtual RESULT hasEditor(const std::wstring& url, bool& out) = 0;            // 20
    virtual RESULT getCurrentEditor(Feature& out) = 0;                           // 21
    virtual RESULT requestCloseEditor(const Feature& editor, bool ask) = 0;      // 22
    virtual RESULT requestCloseCurrentEditor(bool ask) = 0;                      // 23
    virtual RESULT closeAllEditors(bool ask) = 0;                                // 24
    virtual RESULT saveAllEditors() = 0;                                         // 25
    virtual RESULT requestSaveCurrentEditor(bool ask) = 0;                       // 26
    virtual RESULT requestSaveAsCurrentEditor(bool ask) = 0;                     // 27
    virtual RESULT getEditorCount(int& out) = 0;                                 // 28
    virtual RESULT getChangedEditorCount(int& out) = 0;                          // 29
    // Pass an empty vector, since the signature does not say whether old entries are cleared.
    virtual RESULT getChangedEditorUrls(std::vector<std::wstring>& out) = 0;     // 30
    virtual RESULT run() = 0;                                                    // 31
    virtual RESULT requestExit() = 0;                                            // 32
};

}  // namespace kiv::workbench
