#pragma once
// DialogImpl ("kiv.gui.Dialog"): a Qt dialog whose content, size and OK and Cancel actions come
// from the provider plugged into "dialogFeature"; the provider vetoes accept and reject through
// the bool out-argument of its procedures "accept" and "reject". The label and icon id are kept
// by the component and outlast the Qt dialog.

#include <string>

#include "kiv.gui/dialog/dialogcomponent.h"
#include "kiv.gui/dialog/idialog.h"
#include "kiv.gui/dialog/uidialog.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

class DialogImpl : public DialogComponent<IDialog, UiDialog, feature::DialogFeature> {
public:
    DialogImpl(MetaObject* meta, IComponent* parent);
    ~DialogImpl() override;

    // kiv::IComponent
    IComponent* getPlug(const std::string& name) override;
    void onInstallPlug(const std::string& name, IComponent* plug) override;

    // kiv::gui::IWidget, where a dialog differs
    RESULT setLabel(const std::wstring& label) override;
    RESULT label(std::wstring& out) override;
    RESULT setIconId(const std::string& iconId) override;
    RESULT iconId(std::string& out) override;
    RESULT setSizeHint(int, int) override { return RESULT_NONE; }
    RESULT sizeHint(int&, int&) override { return RESULT_NONE; }
    RESULT setMinimumSizeHint(int, int) override { return RESULT_NONE; }
    RESULT minimumSizeHint(int&, int&) override { return RESULT_NONE; }
    RESULT createWidget(IComponent* parent) override;

    // kiv::gui::IDialog
    RESULT setWindowFlags(int flags) override;
    RESULT windowFlags(int& out) override;
    RESULT accept() override;
    RESULT reject() override;
    RESULT setContentWidget(IComponent* widget) override;
    RESULT done(int result) override;

    // Procedures by name.
    RESULT onSaveAction(const Feature&);
    RESULT onCancelAction(const Feature&);
    RESULT onLanguageChanged() { return RESULT_OK; }

private:
    // Asks the provider's procedure ("accept" or "reject"); true when it lets the dialog close.
    bool providerAgrees(const char* procedure);

    std::string iconId_;
    std::wstring label_;
    common::feature::Action okAction_;
    common::feature::Action cancelAction_;
};

}  // namespace kiv::gui
