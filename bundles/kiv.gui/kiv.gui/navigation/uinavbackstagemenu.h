#pragma once
// UiNavBackstageGroupMenu: the painted command panel the site-map window opens for an item
// with a "define" menu definition. Titled groups of items (an icon on a coloured square and a
// label), side by side in columns (orientation 1) or stacked; an item bound to a registered
// action runs it, any other reports its click to the window. Shown as a pop-up (hiding after a
// click) or embedded in the window.

#include <QColor>
#include <QIcon>
#include <QSize>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "kiv.gui/navigation/navactionitem.h"
#include "kiv.gui/navigation/uinavinterfaces.h"
#include "kiv.gui/navigation/uinavstyle.h"
#include "kiv/component/action.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/data/recordref.h"

class QFontMetrics;

namespace kiv::data {
class Record;
}

namespace kiv::gui {

class UiNavBackstageGroupMenu : public QWidget, public IUiNav {
    Q_OBJECT

public:
    class Group;

    UiNavBackstageGroupMenu(QWidget* parent, bool hideOnClick, int orientation,
                            INavBarEventHandler* handler, const UiNavStyle* style,
                            const data::Record& define);
    ~UiNavBackstageGroupMenu() override;
    UiNavBackstageGroupMenu(const UiNavBackstageGroupMenu&) = delete;
    UiNavBackstageGroupMenu& operator=(const UiNavBackstageGroupMenu&) = delete;

    const std::string& id() const { return id_; }
    bool hideOnClick() const { return hideOnClick_; }
    const UiNavStyle::Menu& look() const { return look_; }
    int orientation() const { return orientation_; }
    const std::vector<Group*>& groups() const { return groups_; }
    QWidget* content() const { return content_; }
    INavBarEventHandler* eventHandler() const { return handler_; }
    // Lays every group out and sizes the content to them (which also undoes any scrolling).
    void relayout();
    // A click an item carried out: a pop-up hides.
    void itemDone();

    // IUiNav
    int position() override { return orientation_; }
    void setItemState(const std::string&, int) override {}
    bool itemGlobalRect(const std::string&, QRect&) override { return false; }
    QWidget* widget() override { return this; }
    void addNavItem(IUiNavItem*) override {}
    void removeNavItem(IUiNavItem*) override {}
    // Keeps a weak reference (none for null).
    void setContextComponent(IComponent* component) override { owner_.assign(component); }
    IComponent* contextComponent() override { return nullptr; }
    void retranslate() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // A press on the watched object asks the window to close the panel; the event goes on.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::string id_;
    bool hideOnClick_;
    UiNavStyle::Menu look_;
    int orientation_;
    std::vector<Group*> groups_;
    ComponentWeakHandle owner_;
    QWidget* content_;
    INavBarEventHandler* handler_;
};

// A titled group; it places its items itself.
class UiNavBackstageGroupMenu::Group : public QWidget {
public:
    class NavMenuItem;

    Group(UiNavBackstageGroupMenu* menu, QWidget* content, const data::Record& record);

    QSize sizeHint() const override { return size_; }
    // Places the items and answers the group's size.
    QSize layoutItems(bool anyTitle, const QFontMetrics& groupFont);
    void retranslate(const std::string& section);

    const QString& title() const { return title_; }
    const std::vector<NavMenuItem*>& items() const { return items_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    std::wstring titleSource_;
    QSize size_;
    UiNavBackstageGroupMenu* menu_;
    std::vector<NavMenuItem*> items_;
};

// An icon on a coloured square followed by a label; bound to the registered action of its id.
class UiNavBackstageGroupMenu::Group::NavMenuItem : public QWidget, public NavActionItem {
public:
    NavMenuItem(UiNavBackstageGroupMenu* menu, Group* group, const data::Record& record);

    const std::string& itemId() const { return id_; }
    void retranslate(const std::string& section);

    QIcon icon;
    QColor imageBackground{0, 0, 0, 0};

protected:
    void refresh() override { update(); }
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::string id_;
    bool hovered_ = false;
    data::RecordRef define_;
    UiNavBackstageGroupMenu* menu_;
};

}  // namespace kiv::gui
