#pragma once
// ModelGraphicViewImpl ("kiv.gui.ModelGraphicView"): a plain widget standing in for the view
// of a function model; its own operation does nothing.

#include "kiv.gui/design/idesignwidgets.h"
#include "kiv.gui/widget/uiwidget.h"
#include "kiv.gui/widget/widgetcomponent.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

class ModelGraphicViewImpl : public WidgetComponent<IModelGraphicView, UiWidget> {
public:
    ModelGraphicViewImpl(MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
        create(nullptr);
    }

    RESULT graphicModel(IComponent*&) override { return RESULT_OK; }
};

}  // namespace kiv::gui
