#pragma once
// kiv::pxlt::IPXLEditor ("kiv.pxlt.IPXLEditor"): the component editor the workbench opens for
// a drawing file: its document, its drawing and script pages and the workbench's editor calls.

#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv {
class Action;
namespace data {
class Record;
}  // namespace data
}  // namespace kiv

namespace kiv::pxlt {

class IPXLEditor : public BasicComponent {
public:
    KIV_INTERFACE(IPXLEditor, "kiv.pxlt.IPXLEditor")

    virtual RESULT title(std::wstring& out) = 0;
    virtual RESULT documentType(std::wstring& out) = 0;
    virtual RESULT documentUrl(std::wstring& url, data::Record& data) = 0;
    virtual RESULT setDocumentUrl(const std::wstring& url, const data::Record& data) = 0;
    virtual RESULT iconId(std::string& out) = 0;
    virtual RESULT isChanged(bool& out) = 0;
    virtual RESULT isCloseable(bool& out) = 0;
    virtual RESULT tooltip(std::wstring& out) = 0;
    virtual IComponent* pxlFile() = 0;
    virtual IComponent* uiDefine() = 0;
    virtual IComponent* focusUnit() = 0;
    virtual IComponent* application() = 0;
    virtual bool plugApplication(IComponent* application) = 0;
    virtual bool unplugApplication() = 0;
    virtual RESULT runCommandLater(const std::string& command) = 0;
    virtual RESULT notifyEditorChanged() = 0;
    // The section is a record of the script section's values.
    virtual RESULT showScriptSection(const data::Record& section) = 0;
    virtual RESULT setProjectPath(const std::wstring& path) = 0;
    // The drawing view as an id of the live views.
    virtual RESULT view(unsigned long long& out) = 0;
    // Answers 3: the window is built with the editor.
    virtual RESULT createEditor() = 0;
    virtual RESULT reserved130() = 0;
    virtual RESULT reserved131(void* item) = 0;
    virtual RESULT reserved132() = 0;
    virtual RESULT reserved133() = 0;
    virtual RESULT save() = 0;
    virtual RESULT saveAs() = 0;
    virtual RESULT setDocumentUrlAndTitle(const std::wstring& url, const std::wstring& title) = 0;
    // Slot handlers: an editor action ran; an event without effect.
    virtual RESULT onAction(Action* action) = 0;
    virtual RESULT onEditorEvent(int value) = 0;
};

}  // namespace kiv::pxlt
