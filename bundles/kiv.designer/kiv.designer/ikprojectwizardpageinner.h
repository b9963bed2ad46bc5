#pragma once
// "kiv.designer.IKProjectWizardPageInner": the project wizard's page asking for the new
// project's name and description.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::designer {

class IKProjectWizardPageInner : public BasicComponent {
public:
    KIV_INTERFACE(IKProjectWizardPageInner, "kiv.designer.IKProjectWizardPageInner")

    virtual RESULT getTitle(std::wstring& out) = 0;
    virtual RESULT setTitle(const std::wstring& title) = 0;
    virtual RESULT getPrompt(std::wstring& out) = 0;
    virtual RESULT setPrompt(const std::wstring& prompt) = 0;
    virtual RESULT getComplete(bool& out) = 0;
    virtual RESULT setComplete(bool complete) = 0;
    virtual RESULT getPageFeature(IComponent*& out) = 0;
    virtual RESULT setPageFeature(IComponent* page) = 0;
    virtual RESULT getModuleScene(IComponent*& out) = 0;
    virtual RESULT getWizard(IComponent*& out) = 0;
    // Takes the entered name and description into the project record.
    virtual RESULT checkAndUpdate() = 0;
    virtual RESULT getProjectRecord(data::Record& out) = 0;
    virtual RESULT initializePage() = 0;
    virtual RESULT cleanupPage() = 0;
};

}  // namespace kiv::designer
