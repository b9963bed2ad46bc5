#pragma once
// kiv::gui::ITemplateDialog ("kiv.gui.ITemplateDialog"): a dialog with a fixed frame (content,
// a line, OK "确定" and Cancel "取消") around the content of the provider plugged into
// "dialogFeature", whose procedures "accept" and "reject" must answer 3 for the buttons to
// close it. Operations answer 0 while the Qt dialog does not exist.

#include <string>

#include "kiv.gui/dialog/dialogfeatures.h"
#include "kiv.gui/widget/iwidget.h"

namespace kiv::gui {

class ITemplateDialog : public IWidget {
public:
    KIV_INTERFACE(ITemplateDialog, "kiv.gui.ITemplateDialog")

    // A handle of the feature type bound to no component.
    virtual feature::TemplateDialogFeature dialogFeature() = 0;
    virtual bool plugDialogFeature(IComponent* provider) = 0;
    virtual bool unplugDialogFeature() = 0;
    virtual RESULT isSizeGripEnabled(bool& out) = 0;
    virtual RESULT setSizeGripEnabled(bool enabled) = 0;
    virtual RESULT result(int& out) = 0;
    virtual RESULT setResult(int result) = 0;
    virtual RESULT setModal(bool modal) = 0;
    virtual RESULT isModal(bool& out) = 0;
    virtual RESULT exec(int& result) = 0;
    virtual RESULT accept() = 0;
    virtual RESULT reject() = 0;
    virtual RESULT setContentWidget(IComponent* widget) = 0;
    virtual RESULT setWindowTitle(const std::wstring& title) = 0;
    virtual RESULT onShow() = 0;
};

}  // namespace kiv::gui
