#pragma once
// What an application project asks of the user and of the workbench's editors: its new-item
// dialog, the delete confirmations, warnings, the file and folder choosers and the closing of
// a file's editor. Projects use the GUI bundle's dialogs and the workbench; tests install
// scripted ones.

#include <string>
#include <vector>

#include "kiv/component/component.h"

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::designer {

class ProjectInteraction {
public:
    virtual ~ProjectInteraction() = default;
    // Runs the new-item dialog kept in `module` (made under `project` on first use) with `in`;
    // true with its answer in `out` when accepted.
    virtual bool runNewItemDialog(IComponent* project, Component& module, const std::wstring& title,
                                  const data::Record& in, data::Record& out) = 0;
    // A warning with OK and Cancel, Cancel the default; true only for OK.
    virtual bool confirm(const std::wstring& title, const std::wstring& text) = 0;
    // A warning with one OK button.
    virtual void warn(const std::wstring& title, const std::wstring& text) = 0;
    // The dialog utility's information box.
    virtual void information(const std::wstring& title, const std::wstring& text) = 0;
    // Existing files to import; empty when cancelled.
    virtual std::vector<std::wstring> chooseFiles(const std::wstring& title,
                                                  const std::wstring& folder,
                                                  const std::wstring& filter) = 0;
    // A folder to import; empty when cancelled.
    virtual std::wstring chooseFolder(const std::wstring& title, const std::wstring& folder) = 0;
    // Closes the editor the workbench holds for (application, type, url), asking to save:
    // true when none was open or it closed, false when it stayed open.
    virtual bool closeEditor(IComponent* workbench, IComponent* application,
                             const std::wstring& type, const std::wstring& url) = 0;
};

// The interaction in use: the GUI's unless a test installed another.
ProjectInteraction& projectInteraction();
// Installs an interaction (null: the GUI's again); the caller keeps it alive.
void setProjectInteraction(ProjectInteraction* interaction);

}  // namespace kiv::designer
