#pragma once
// "kiv.designer.IDesignerApplication": the application designer's application, the workbench
// contract followed by what the solution manager, the solution explorer and modules ask of it.

#include <string>
#include <vector>

#include "kiv.workbench/iapplication.h"

namespace kiv::designer {

class IDesignerApplication : public workbench::IApplication {
public:
    KIV_INTERFACE(IDesignerApplication, "kiv.designer.IDesignerApplication")

    // The solution manager component, or null.
    virtual IComponent* getProjectManager() = 0;
    // The application's own four looked-up actions, else the solution manager's answer.
    virtual RESULT getAction(const std::string& id, IComponent*& out) = 0;
    // Opens the document of a file node of the solution explorer's tree.
    virtual RESULT openProjectNode(const std::string& key) = 0;
    // The solution manager's file urls of the type; 0 without a solution manager.
    virtual RESULT getResourceUrls(const std::wstring& type, std::vector<std::wstring>& out) = 0;
};

}  // namespace kiv::designer
