#pragma once
// The input file and output folder of a generator dialog: its two line edit slots, its two
// "选择..." actions, the stored paths and their keys in the dialog's configuration record.

#include <string>
#include <vector>

#include "kiv/base/result.h"
#include "kiv/component/plugslots.h"
#include "kiv/data/record.h"
#include "kiv/kit/plugtable.h"

namespace kiv::designer {

// What tells the three generator dialogs apart.
struct GeneratorDialogKind {
    const char* fileSlot;
    const char* fileChoice;  // the file action's procedure
    const char* configName;
    const char* fileKey;
    const char* outputKey;
    const wchar_t* fileCaption;
    const wchar_t* fileFilter;
    const wchar_t* outputCaption;
    const wchar_t* emptyMessage;
    bool savesSettings;
};

class GeneratorDialogPaths {
public:
    static constexpr const char* kOutputSlot = "outputLineEdit";

    GeneratorDialogPaths(const GeneratorDialogKind& kind, IComponent* owner);

    // Makes the two actions; the owner's runtime data exists.
    void createActions();
    void unplugAll();

    bool setFileLineEdit(IComponent* lineEdit);
    bool setOutputLineEdit(IComponent* lineEdit);
    bool clearFileLineEdit();
    bool clearOutputLineEdit();

    RESULT values(std::wstring& file, std::wstring& output) const;
    RESULT setValues(const std::wstring& file, const std::wstring& output);
    RESULT accept();
    RESULT saveSettings();
    RESULT loadSettings();
    RESULT chooseFile();
    RESULT chooseOutput();

    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) const;
    bool install(const std::string& name, IComponent* plug);
    void uninstall(const std::string& name, IComponent* plug);

    IComponent* fileAction() const { return fileAction_; }
    IComponent* outputAction() const { return outputAction_; }

private:
    // The plugged line edits' texts into the stored paths (an empty slot keeps its path).
    void readLineEdits();
    void show() const;
    // The stored record with the non-empty paths under their keys, written back; the other
    // dialog's keys in a shared record stay as stored.
    bool writePaths(bool bothRequired);

    const GeneratorDialogKind& kind_;
    IComponent* owner_;
    PlugSlotS<IComponent> fileLineEdit_;
    PlugSlotS<IComponent> outputLineEdit_;
    kit::PlugTable plugs_;
    IComponent* fileAction_ = nullptr;
    IComponent* outputAction_ = nullptr;
    std::wstring file_;
    std::wstring output_;
    data::Record settings_;
};

}  // namespace kiv::designer
