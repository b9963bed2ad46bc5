#pragma once
// "kiv.designer.IUIEditor": the editor of one UI definition document.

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

    virtual RESULT getTitle(std::wstring& out) = 0;
    virtual RESULT setTitle(const std::wstring& title) = 0;
    virtual RESULT getIconId(std::string& out) = 0;
    virtual RESULT setIconId(const std::string& iconId) = 0;
    virtual RESULT getChanged(bool& out) = 0;
    virtual RESULT setChanged(bool changed) = 0;
    virtual RESULT getDocumentUrl(std::wstring& url, data::Record& data) = 0;
    virtual RESULT setDocumentUrl(const std::wstring& url, const data::Record& data) = 0;
    virtual RESULT getDocumentType(std::wstring& out) = 0;
    virtual RESULT getCloseable(bool& out) = 0;
    virtual RESULT getTooltip(std::wstring& out) = 0;
    virtual RESULT save() = 0;
    virtual RESULT saveAs(const std::wstring& url) = 0;
    virtual RESULT reload() = 0;
    virtual RESULT undo() = 0;
    virtual RESULT redo() = 0;
    virtual RESULT selectObject(const std::wstring& name) = 0;
    virtual RESULT deleteSelection() = 0;
    virtual RESULT getDocumentData(data::Record& out) = 0;
};

}  // namespace kiv::designer
