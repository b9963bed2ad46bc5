#pragma once
// kiv::pxl::IApplication ("kiv.pxl.IApplication"): the screen-project designer's application,
// the workbench contract followed by its own operations.

#include <string>

#include "kiv.workbench/iapplication.h"
#include "kiv/data/record.h"

namespace kiv::pxl {

class IApplication : public workbench::IApplication {
public:
    KIV_INTERFACE(IApplication, "kiv.pxl.IApplication")

    virtual RESULT setProjectRootPath(const std::wstring& path) = 0;
    virtual RESULT getProjectRootPath(std::wstring& out) = 0;
    virtual IComponent* getProject() = 0;
    // "application.prjManager" is the application's own; any other name is the project's.
    virtual RESULT getAction(const std::string& name, IComponent*& out) = 0;
    virtual RESULT noOperation() = 0;
    virtual RESULT openProject(const data::Record& project, int unused) = 0;
    virtual RESULT closeProject() = 0;
    virtual RESULT openNode(const std::string& key) = 0;
    // Asks a name and makes a new project from the template under the project root, then opens
    // it; RESULT_OK when it opened.
    virtual RESULT newProject() = 0;
    // Asks for a project folder and opens it; RESULT_OK when it opened.
    virtual RESULT browseProject() = 0;
};

}  // namespace kiv::pxl
