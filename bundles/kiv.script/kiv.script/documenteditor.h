#pragma once
// DocumentEditor: the plain-text editor of one document file, shown in the GUI bundle's text
// edit. It offers what the workbench asks of an editor: "setDocumentUrl", "createEditor",
// "getChanged", "getDocumentUrl", "getTitle", "save", the plugs "focusUnit" and "application" and
// the plug slot "Application". Saving replaces the file atomically; a subclass may refuse the text,
// and a refused or failed save tells the user why in a message box.
// With an application plugged, an edit that changes whether the text differs from the file, and
// each save, tell the workbench's desktop, so that the tab's mark and the application's save
// actions follow the text.

#include <string>
#include <vector>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/component.h"
#include "kiv/component/plugslots.h"
#include "kiv/data/record.h"
#include "kiv/kit/plugtable.h"

namespace kiv::script {

class DocumentEditor : public kit::PlugsByTable<BasicComponent> {
public:
    static constexpr const char* kApplicationSlot = "Application";
    static constexpr const char* kEditorFeature = "kiv.workbench.feature.Editor";

    DocumentEditor();
    ~DocumentEditor() override;

    RESULT setDocumentUrl(const std::wstring& url, const data::Record& parameters);
    // Loads the document into a new text edit; a file that does not exist yet opens empty, one
    // that exists but cannot be read is refused.
    RESULT createEditor();
    // True while the text differs from what was loaded or last saved.
    RESULT getChanged(bool& out);
    RESULT getDocumentUrl(std::wstring& url, data::Record& parameters);
    // The tab's text: the "title" the document was opened with, else the file's name.
    RESULT getTitle(std::wstring& out);
    // Answers 0 and keeps the file when the text is refused or cannot be written; the user is
    // told why.
    RESULT save();
    // The text edit's text changed.
    RESULT onTextChanged();

    IComponent* getPlug(const std::string& name) override;
    bool getPlugs(const std::string& slotName, std::vector<IComponent*>& out) override;
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }

    // The GUI bundle's text edit, none before createEditor.
    IComponent* textEdit() const { return textEdit_.component(); }

protected:
    // Why the text may not be written to the document; empty when it may.
    virtual std::wstring refusal(const std::wstring& text) const;

private:
    bool currentText(std::wstring& out);
    void notifyWorkbench();
    // Logs that the document was not saved and why, and shows it in a message box.
    void tellNotSaved(const std::wstring& why);

    std::wstring url_;
    data::Record parameters_;
    std::wstring savedText_;
    bool notifiedChanged_ = false;  // the changed state the workbench was last told
    Component textEdit_;
    Component focusUnit_;
    PlugSlotS<IComponent> applicationSlot_;
};

}  // namespace kiv::script
