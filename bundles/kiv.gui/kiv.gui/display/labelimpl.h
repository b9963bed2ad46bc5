#pragma once
// LabelImpl ("kiv.gui.Label"): a text with its own font, colour, alignment, margin and word
// wrap in a frame; releasing the mouse on it runs its action.

#include <string>

#include "kiv.gui/container/framegroup.h"
#include "kiv.gui/display/idisplaywidgets.h"
#include "kiv.gui/display/labelgroup.h"
#include "kiv.gui/display/uidisplaywidgets.h"
#include "kiv.gui/widget/widgetcomponent.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

class LabelImpl : public LabelGroup<FrameGroup<WidgetComponent<ILabel, UiLabel>>> {
public:
    LabelImpl(MetaObject* meta, IComponent* parent);
    ~LabelImpl() override;

    // Fewer than three parts give opaque black.
    RESULT setFontColor(const std::string& color) override;
};

}  // namespace kiv::gui
