#pragma once
// kiv::gui::IDialog ("kiv.gui.IDialog"): a dialog window whose content and whose answers to
// accept and reject come from the provider plugged into its "dialogFeature" slot. Operations
// answer 0 while the Qt dialog does not exist.

#include <string>

#include "kiv.gui/dialog/dialogfeatures.h"
#include "kiv.gui/widget/iwidget.h"

namespace kiv::gui {

class IDialog : public IWidget {
public:
    KIV_INTERFACE(IDialog, "kiv.gui.IDialog")

    virtual RESULT setWindowFlags(int flags) = 0;
    virtual RESULT windowFlags(int& out) = 0;
    // A handle of the feature type bound to no component.
    virtual feature::DialogFeature dialogFeature() = 0;
    // The "dialogFeature" slot; both answer true.
    virtual bool plugDialogFeature(IComponent* provider) = 0;
    virtual bool unplugDialogFeature() = 0;
    virtual RESULT isSizeGripEnabled(bool& out) = 0;
    virtual RESULT setSizeGripEnabled(bool enabled) = 0;
    virtual RESULT result(int& out) = 0;
    virtual RESULT setResult(int result) = 0;
    virtual RESULT setModal(bool modal) = 0;
    virtual RESULT isModal(bool& out) = 0;
    virtual RESULT exec(int& result) = 0;
    // Closes only when the provider agrees (or none is plugged).
    virtual RESULT accept() = 0;
    virtual RESULT reject() = 0;
    virtual RESULT setContentWidget(IComponent* widget) = 0;
    virtual RESULT setWindowTitle(const std::wstring& title) = 0;
    virtual RESULT onShow() = 0;
    virtual RESULT done(int result) = 0;
};

// The typed handle through which code holds a dialog component.
using Dialog = InterfaceHandle<IDialog>;

}  // namespace kiv::gui
