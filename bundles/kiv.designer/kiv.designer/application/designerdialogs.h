#pragma once
// What the designer application asks of the user and of the desktop: messages, the open-file
// dialog, its dialog modules, the option dialog, the folder and document openers. The
// application uses the GUI bundle's forms; tests install their own.

#include <string>

#include "kiv/component/component.h"

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::designer {

class DesignerDialogs {
public:
    virtual ~DesignerDialogs() = default;
    // The GUI service "kiv.gui.service.Dialog.about".
    virtual void message(const std::wstring& caption, const std::wstring& text) = 0;
    // The dialog utility's information box.
    virtual void information(const std::wstring& caption, const std::wstring& text) = 0;
    // The chosen file; false when cancelled.
    virtual bool openFile(const std::wstring& title, const std::wstring& folder,
                          const std::wstring& filter, std::wstring& path) = 0;
    // Runs the dialog module kept in `module` (made under `parent` on first use; `start` runs
    // "activeModule" and "runModule" once made) with `in`; true with its answer in `out` when
    // accepted.
    virtual bool runDialog(IComponent* parent, Component& module, const std::wstring& url,
                           const std::wstring& title, bool start, const data::Record& in,
                           data::Record& out) = 0;
    // The option dialog over the option record; it returns when the dialog closes.
    virtual void showOptions(const std::wstring& title) = 0;
    // Hands a local folder to the desktop's opener; false when none opened it.
    virtual bool openFolder(const std::wstring& path) = 0;
    // Shows a document of the library (a resource url) in the preview dialog.
    virtual void previewDocument(const std::wstring& url) = 0;
};

// The dialogs in use: the GUI's unless a test installed others.
DesignerDialogs& designerDialogs();
// Installs dialogs (null: the GUI's again); the caller keeps them alive.
void setDesignerDialogs(DesignerDialogs* dialogs);

}  // namespace kiv::designer
