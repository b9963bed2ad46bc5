#pragma once
// kiv::pxlt::IApplication ("kiv.pxlt.IApplication"): the component designer's application
// beyond the workbench's contract: its deployment configuration, the library browser's
// requests and the starts of the deployment tool and of the symbol deploy.

#include <string>

#include "kiv.workbench/iapplication.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::pxlt {

class IApplication : public workbench::IApplication {
public:
    KIV_INTERFACE(IApplication, "kiv.pxlt.IApplication")

    virtual RESULT getDeployConfig(data::Record& out) = 0;
    virtual RESULT setDeployConfig(const data::Record& config) = 0;
    virtual RESULT forwardToLibraryBrowser(void* first, void* second) = 0;
    virtual RESULT openComponentFile(const std::wstring& title, const std::wstring& url) = 0;
    virtual RESULT isDocumentOpen(const std::wstring& url, bool& open) = 0;
    virtual RESULT noteRequest() = 0;
    virtual RESULT startDeployTool() = 0;
    virtual RESULT startSymbolDeploy() = 0;
    // Slot handlers: the help and about actions; the workbench's editor change; the deployment
    // server's end of preparation, sent on from the application.
    virtual RESULT onActionExec(const Feature& action) = 0;
    virtual RESULT onEditorChanged(const Feature& editor) = 0;
    virtual RESULT onPrepareDeployEnd(bool success, const data::Record& value) = 0;
};

}  // namespace kiv::pxlt
