#pragma once
// What the page containers share: pages found through their Qt widgets' bindings (so a page
// released elsewhere is simply no longer found), new pages under fresh keywords, children by
// keyword, and icons of icon components.

#include <QIcon>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "kiv.gui/componentlist.h"
#include "kiv/base/result.h"
#include "kivcommon/api.h"

namespace kiv {
class IComponent;
}

namespace kiv::gui {

// The components of the page widgets 0 .. count-1 that are bound to one, in page order.
KIV_API ComponentList boundPages(int count, const std::function<QWidget*(int)>& pageAt);

// A new "kiv.gui.WidgetContainer" child of the container under a fresh keyword from the base
// word, with its label; null when none could be made.
KIV_API IComponent* makePage(IComponent& container, const char* baseWord, bool withLabel);

// The page that is, or holds, the widget of a component of that keyword; -1 for none.
KIV_API int pageHolding(int count, const std::function<QWidget*(int)>& pageAt,
                        const std::string& keyword);

// Makes current the page of the Qt page container that is or holds the component of that
// keyword; 0 without the container or such a page.
template <class Pages>
RESULT showPageHolding(Pages* pages, const std::string& keyword) {
    if (pages == nullptr) return RESULT_NONE;
    const int index = pageHolding(
        pages->count(), [&](int i) { return pages->widget(i); }, keyword);
    if (index < 0) return RESULT_NONE;
    pages->setCurrentIndex(index);
    return RESULT_OK;
}

// The Qt widget of the container's child component of that keyword, or null.
KIV_API QWidget* childWidget(IComponent& container, const std::string& keyword);

// The icon of an icon component ("kiv.gui.IIcon"); an empty icon for null or another kind.
KIV_API QIcon iconOf(IComponent* icon);

}  // namespace kiv::gui
