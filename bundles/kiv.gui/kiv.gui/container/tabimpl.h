#pragma once
// TabImpl ("kiv.gui.Tab"): a bare tab bar (tabs without pages) of UI definitions. Its label is
// kept by its action only; position and shape are the two halves of the bar's shape.

#include <string>

#include "kiv.gui/container/ipagecontainers.h"
#include "kiv.gui/container/uipagecontainers.h"
#include "kiv.gui/widget/widgetcomponent.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

class TabImpl : public WidgetComponent<ITab, UiTab> {
public:
    TabImpl(MetaObject* meta, IComponent* parent);

    RESULT setLabel(const std::wstring& label) override;
    RESULT label(std::wstring& out) override;

    RESULT count(int& out) override;
    RESULT setCurrentIndex(int index) override;
    RESULT currentIndex(int& out) override;
    RESULT setMoveable(bool movable) override;
    RESULT isMoveable(bool& out) override;
    RESULT setExpanding(bool expanding) override;
    RESULT isExpanding(bool& out) override;
    RESULT setIconSize(int width, int height) override;
    RESULT iconSize(int& width, int& height) override;
    RESULT setTabPosition(int position) override;
    RESULT tabPosition(int& out) override;
    RESULT setShape(int shape) override;
    RESULT shape(int& out) override;
    RESULT addTab(const std::wstring& text, IComponent* icon) override;

    // Without effect.
    RESULT reserved310(int, data::Record&, bool, unsigned long long) override { return RESULT_OK; }
    RESULT reserved311(int, int) override { return RESULT_OK; }
    RESULT reserved312(int) override { return RESULT_OK; }
    RESULT reserved313(int, data::Record&) override { return RESULT_OK; }
    RESULT reserved314(int, bool) override { return RESULT_OK; }
    RESULT reserved315(int, data::Record&) override { return RESULT_OK; }
    RESULT reserved316(int, int) override { return RESULT_OK; }
    RESULT reserved317(int, bool) override { return RESULT_OK; }
    RESULT reserved318() override { return RESULT_OK; }
};

}  // namespace kiv::gui
