#pragma once
// ModelGraphicViewImpl ("kiv.gui.ModelGraphicView"): a plain widget standing in for the view
// of a function model; its own operation does nothing.

#include "kiv.gui/idesignwidgets.h"
#include "kiv.gui/uiwidget.h"
#include "kiv.gui/widgetcomponent.h"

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
