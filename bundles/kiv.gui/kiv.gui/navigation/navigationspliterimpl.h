#pragma once
// NavigationSpliterImpl ("kiv.gui.NavigationSpliter"): the separator line of navigation bars.
// Its own operations answer 3 also without the Qt widget; the setters then change nothing.

#include "kiv.gui/navigation/inavigation.h"
#include "kiv.gui/navigation/uinavgspliter.h"
#include "kiv.gui/widget/widgetcomponent.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

class NavigationSpliterImpl : public WidgetComponent<INavigationSpliter, UiNavgSpliter> {
public:
    NavigationSpliterImpl(MetaObject* meta, IComponent* parent);
    ~NavigationSpliterImpl() override;

    RESULT setScale(float scale) override;
    RESULT scale(float& out) override;
    RESULT setMargin(int margin) override;
    RESULT margin(int& out) override;

    // "kiv.gui.notify.navigation.stylechanged": the style's "text" colour becomes the line's,
    // keeping the line's translucency.
    RESULT onNavigationStyleChanged(const data::Record& style);
};

}  // namespace kiv::gui
