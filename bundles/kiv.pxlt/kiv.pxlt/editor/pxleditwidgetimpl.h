#pragma once
// PXLEditWidgetImpl ("kiv.pxlt.PXLEditWidget"): the widget component of the component editor;
// its Qt widget is a PXLWidget. The editor gives it the document once the widget exists.

#include <string>

#include "kiv.gui/widget/widgetcomponent.h"
#include "kiv.pxlt/editor/pxlwidget.h"
#include "kiv.pxlt/ieditwidget.h"

namespace kiv {
class MetaObject;
}

namespace kiv::pxlt {

class PXLEditWidgetImpl final : public gui::WidgetComponent<IPXLEditWidget, PXLWidget> {
public:
    PXLEditWidgetImpl(MetaObject* meta, IComponent* parent);
    ~PXLEditWidgetImpl() override;

    // kiv::gui::IWidget
    RESULT setFocus() override;
    RESULT setMouseFocus() override;

    // kiv::pxlt::IPXLEditWidget
    RESULT loadFile(const std::wstring& path) override;
    RESULT runCommand(const std::string& command) override;
    RESULT showScriptSection(const data::Record& section) override;
    RESULT commitScript() override;
    // The sections come from the document itself; answers 3 while there is a widget.
    RESULT setScriptSections(const data::Record& sections) override;

    // 0 without a widget.
    RESULT setFile(PXLFileImpl* document);
    PXLWidget* pxlWidget() { return binder().ui(); }
};

}  // namespace kiv::pxlt
