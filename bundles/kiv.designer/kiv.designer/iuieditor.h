#pragma once
// "kiv.designer.IUIEditor": the workbench editor of one UI definition (".jm") document around
// the GUI bundle's design widget.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::designer {

class IUIEditor : public BasicComponent {
public:
    KIV_INTERFACE(IUIEditor, "kiv.designer.IUIEditor")

    virtual RESULT setTitle(const std::wstring& title) = 0;
    virtual RESULT getTitle(std::wstring& out) = 0;
    virtual RESULT setIconId(const std::string& iconId) = 0;
    virtual RESULT getIconId(std::string& out) = 0;
    // Sets the design's modified flag and refreshes the editor's tab; 3 when it already was so.
    virtual RESULT setChanged(bool changed) = 0;
    // The design's modified flag; 0, the output untouched, without a design widget.
    virtual RESULT getChanged(bool& out) = 0;
    virtual RESULT getDocumentType(std::wstring& out) = 0;
    // The document and the open request's data; its "title" becomes the title.
    virtual RESULT setDocumentUrl(const std::wstring& url, const data::Record& data) = 0;
    virtual RESULT getDocumentUrl(std::wstring& url, data::Record& data) = 0;
    virtual RESULT getCloseable(bool& out) = 0;
    // The document's file path.
    virtual RESULT getTooltip(std::wstring& out) = 0;
    virtual RESULT createEditor() = 0;
    // Reads the document into the design; 0 when it cannot be read.
    virtual RESULT onOpen() = 0;
    // Writes the design into the document; 3 without writing before a successful open.
    virtual RESULT save() = 0;
    // Without effect; 3.
    virtual RESULT saveAs() = 0;
    virtual RESULT reload() = 0;
    virtual RESULT undo() = 0;
    virtual RESULT redo() = 0;
    // Leaves the caller's answer as it is; 3.
    virtual RESULT onRequestClose(bool& allow) = 0;
    // Without effect; 3.
    virtual RESULT setContext(IComponent* context) = 0;
};

}  // namespace kiv::designer
