/*
 * Finds, makes and looks up the pages of Qt page containers. Page order stays in the Qt widget:
 * callers pass a count and a function from index to widget, and components are recovered from
 * those widgets, so no second page list has to be kept in step. Failure or absence comes back as
 * null, -1 or an empty icon.
 */
#include "kiv.gui/container/pagecontainer.h"

#include "kiv.gui/graphic/iconimpl.h"
#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv.gui/widget/nativewidget.h"
#include "kiv.gui/widget/widgetcore.h"
#include "kiv/base/codepage.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"

namespace kiv::gui {

ComponentList boundPages(int count, const std::function<QWidget*(int)>& pageAt) {
    ComponentList pages;
    for (int i = 0; i < count; ++i) {
        // Widgets without a component are skipped, so list positions can differ from Qt indexes:
        // with only pages 0 and 2 bound, page 2 lands at position 1.
        if (IWidget* page = componentOfWidget(pageAt(i))) pages.push_back(page);
    }
    return pages;
}

IComponent* makePage(IComponent& container, const char* baseWord, bool withLabel) {
    std::string keyword;
    // The keyword is settled before anything is created, so a refusal leaves no child behind.
    if (!container.runtimeData().recommendNewKeyword(baseWord, keyword)) return nullptr;
    IComponent* page = createComponent(std::string("kiv.gui.WidgetContainer"), &container);
    if (page == nullptr) return nullptr;
    page->setKeyword(keyword);
    if (withLabel) {
        if (IWidget* widget = IWidget::cast(page)) {
            std::wstring label;
            ansiToUnicode(keyword, label);
            widget->setLabel(label);
        }
    }
    return page;
}

int pageHolding(int count, const std::function<QWidget*(int)>& pageAt, const std::string& keyword) {
    const auto named = [&](const QObject* widget) {
        const IWidget* component = componentOfWidget(widget);
        return component != nullptr && component->keyword() == keyword;
    };
    for (int i = 0; i < count; ++i) {
        QWidget* page = pageAt(i);
        if (page == nullptr) continue;
        if (named(page)) return i;
        // findChildren is recursive, so a component nested at any depth matches; the lowest page
        // index wins.
        for (const QWidget* inner : page->findChildren<QWidget*>()) {
            if (named(inner)) return i;
        }
    }
    return -1;
}

QWidget* childWidget(IComponent& container, const std::string& keyword) {
    return nativeWidget(container.childAt(keyword));
}

QIcon iconOf(IComponent* icon) {
    const auto* native = nativeObject<const QIcon>(icon, IIcon::kInterfaceId);
    return native != nullptr ? *native : QIcon();
}

}  // namespace kiv::gui
