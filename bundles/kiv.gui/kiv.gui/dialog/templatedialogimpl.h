#pragma once
// TemplateDialogImpl ("kiv.gui.TemplateDialog"): the dialog with the built-in frame. Its
// provider shows its "contentWidget" in the content area and answers "accept" and "reject"
// with 3 to let the buttons close the dialog; Escape and the close button reject at once.
// Replaced content is detached, never deleted: it belongs to its own component.

#include <string>

#include "kiv.gui/dialog/dialogcomponent.h"
#include "kiv.gui/dialog/itemplatedialog.h"
#include "kiv.gui/dialog/uitemplatedialog.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

class TemplateDialogImpl
    : public DialogComponent<ITemplateDialog, UiTemplateDialog, feature::TemplateDialogFeature> {
public:
    TemplateDialogImpl(MetaObject* meta, IComponent* parent);
    ~TemplateDialogImpl() override;

    // kiv::IComponent
    IComponent* getPlug(const std::string& name) override;
    void onInstallPlug(const std::string& name, IComponent* plug) override;

    // kiv::gui::IWidget, where the template dialog differs
    RESULT setLabel(const std::wstring& label) override;
    RESULT createWidget(IComponent* parent) override;

    // kiv::gui::ITemplateDialog
    RESULT accept() override;
    RESULT reject() override;
    RESULT setContentWidget(IComponent* widget) override;

private:
    // True when no provider is plugged or its procedure answers 3.
    bool providerAgrees(const char* procedure);
};

}  // namespace kiv::gui
