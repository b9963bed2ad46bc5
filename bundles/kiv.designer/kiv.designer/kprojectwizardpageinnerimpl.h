#pragma once
// The project wizard's page: the class and its own procedures.

#include "kiv.designer/ikprojectwizardpageinner.h"
#include "kiv/component/feature.h"

namespace kiv::designer {

// Pending: the bundle declares the class's own procedures; the class is built later.
class KProjectWizardPageInnerImpl : public IKProjectWizardPageInner {
public:
    virtual RESULT onProjectNameChanged(const std::wstring& text) = 0;
    virtual RESULT onDescriptionChanged(const std::wstring& text) = 0;
    virtual RESULT onPageEnter() = 0;
    virtual RESULT onPageLeave() = 0;
    virtual RESULT onValidatePage(bool& valid) = 0;
};

}  // namespace kiv::designer
