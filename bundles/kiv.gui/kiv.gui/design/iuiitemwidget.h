#pragma once
// kiv::gui::IUiItemWidget ("kiv.gui.IUiItemWidget"): a designer palette entry that starts a
// drag of the component class it stands for.

#include <string>

#include "kiv.gui/widget/iwidget.h"

namespace kiv::gui {

class IUiItemWidget : public IWidget {
public:
    KIV_INTERFACE(IUiItemWidget, "kiv.gui.IUiItemWidget")

    // 0 without Qt widget.
    virtual RESULT setItem(const std::string& componentClass, const std::string& objectName,
                           int width, int height, const data::Record& data) = 0;
};

}  // namespace kiv::gui
