#pragma once
// UiItemWidgetImpl ("kiv.gui.UiItemWidget"): a designer palette entry over UiItem; its Qt
// widget is made when it is placed.

#include <string>

#include "kiv.gui/design/iuiitemwidget.h"
#include "kiv.gui/design/uiitem.h"
#include "kiv.gui/widget/widgetcomponent.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

class UiItemWidgetImpl : public WidgetComponent<IUiItemWidget, UiItem> {
public:
    UiItemWidgetImpl(MetaObject* meta, IComponent* parent);
    ~UiItemWidgetImpl() override;

    RESULT setLabel(const std::wstring& label) override;
    RESULT label(std::wstring& out) override;
    // The id is kept; 3 only when it names a picture that becomes the item's icon.
    RESULT setIconId(const std::string& iconId) override;
    // Palette entries keep their own size.
    RESULT setSizeHint(int, int) override { return RESULT_NONE; }
    RESULT sizeHint(int&, int&) override { return RESULT_NONE; }
    RESULT setMinimumSizeHint(int, int) override { return RESULT_NONE; }
    RESULT minimumSizeHint(int&, int&) override { return RESULT_NONE; }
    RESULT renderToImage(int, int, const data::Record&, IComponent*& image) override {
        image = nullptr;
        return RESULT_NONE;
    }
    RESULT createForUiDesign(int, int, const data::Record&, bool, int, IComponent*& widget,
                             bool&) override {
        widget = nullptr;
        return RESULT_NONE;
    }

    RESULT setItem(const std::string& componentClass, const std::string& objectName, int width,
                   int height, const data::Record& data) override;
};

}  // namespace kiv::gui
