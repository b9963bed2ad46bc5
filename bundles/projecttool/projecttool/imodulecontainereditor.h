#pragma once
// The module container editor's interface, one operation order in both editions.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"
#include "kiv/data/record.h"

namespace kiv::projecttool {

template <class E>
class IModuleContainerEditor : public PassiveComponent {
public:
    KIV_INTERFACE(IModuleContainerEditor, E::kIModuleContainerEditor)

    virtual RESULT getTitle(std::wstring& out) = 0;
    virtual RESULT getDocumentType(std::wstring& out) = 0;
    virtual RESULT setDocumentUrl(const std::wstring& url, const data::Record& data) = 0;
    virtual RESULT getDocumentUrl(std::wstring& url, data::Record& data) = 0;
    virtual RESULT getIconId(std::string& out) = 0;
    virtual RESULT getChanged(bool& out) = 0;
    virtual RESULT getCloseable(bool& out) = 0;
    virtual RESULT getTooltip(std::wstring& out) = 0;
    virtual RESULT setModuleUrl(const std::wstring& url) = 0;
    virtual IComponent* uiDefine() = 0;
    virtual IComponent* focusUnit() = 0;
    virtual IComponent* application() = 0;
    virtual bool plugApplication(IComponent* application) = 0;
    virtual bool setModuleFeature(IComponent* module) = 0;
    virtual bool unplugApplication() = 0;
    virtual bool clearModuleFeature() = 0;
    // Builds the module from the URL, hands it the document's record and shows its scene.
    virtual RESULT createEditor() = 0;
};

}  // namespace kiv::projecttool
