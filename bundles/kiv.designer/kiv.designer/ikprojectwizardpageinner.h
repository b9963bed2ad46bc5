#pragma once
// "kiv.designer.IKProjectWizardPageInner": the project wizard's page asking for the new
// project's name and description, as the wizard dialog asks a page.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/feature.h"
#include "kiv/component/interfacecast.h"

namespace kiv::designer {

class IKProjectWizardPageInner : public BasicComponent {
public:
    KIV_INTERFACE(IKProjectWizardPageInner, "kiv.designer.IKProjectWizardPageInner")

    // Without effect; 3.
    virtual RESULT setName(const std::string& name) = 0;
    virtual RESULT getName(std::string& name) = 0;
    virtual RESULT getTitleAndMessage(std::wstring& title, std::wstring& message) = 0;
    virtual RESULT setTitleAndMessage(const std::wstring& title, const std::wstring& message) = 0;
    // 0: the page has no next page.
    virtual RESULT getNextPage(Feature& next) = 0;
    // 0 until a previous page was set.
    virtual RESULT getPreviousPage(Feature& previous) = 0;
    virtual RESULT setPreviousPage(const Feature& page) = 0;
    // The module's scene; null without module or scene.
    virtual RESULT getControl(IComponent*& control) = 0;
    virtual RESULT createControl(IComponent* parent) = 0;
    // The plugged wizard; the output is left as it is without one.
    virtual RESULT getWizard(IComponent*& wizard) = 0;
    // Without effect; 3.
    virtual RESULT attachWizard(IComponent* wizard) = 0;
    virtual RESULT isPageComplete(bool& complete) = 0;
    virtual RESULT setPageComplete(bool complete) = 0;
    // False: the dialog never moves on from this page.
    virtual RESULT canFlipToNextPage(bool& canFlip) = 0;
};

}  // namespace kiv::designer
