#pragma once
// UiMenuBar: the Qt class of the menu-bar component; its context menu is the holding window's.

#include <QMenuBar>

#include "kiv.gui/menu/contentmenuextend.h"
#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"

class QContextMenuEvent;

namespace kiv::gui {

class UiMenuBar : public SizeHinted<QMenuBar>, public Wrapper {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper)

public:
    explicit UiMenuBar(QWidget* parent) : SizeHinted<QMenuBar>(parent) {}

    // The handler of the bar's context menu (not owned; the window holding the bar), or none.
    void setContentMenuExtend(ContentMenuExtend* handler) { contentMenu_ = handler; }
    ContentMenuExtend* contentMenuExtend() const { return contentMenu_; }

protected:
    // Hands the event's position, mapped to global coordinates, to the handler.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    ContentMenuExtend* contentMenu_ = nullptr;
};

}  // namespace kiv::gui
