#pragma once
// UiNavArea: the panel of large tiles the site-map window opens for a bar button whose item
// carries an "area" record. A row (opened from the top bar) or a column of painted tiles that
// scrolls with the wheel; clicks and its own hiding go to the window's INavBarEventHandler.

#include <QColor>
#include <QIcon>
#include <QString>
#include <QWidget>
#include <set>
#include <string>
#include <vector>

#include "kiv.gui/navigation/uinavinterfaces.h"
#include "kiv.gui/navigation/uinavstyle.h"
#include "kiv/data/recordref.h"

namespace kiv::data {
class Record;
}

namespace kiv::gui {

class UiNavArea : public QWidget, public IUiNav {
    Q_OBJECT

public:
    class Item;

    UiNavArea(QWidget* parent, int position, INavBarEventHandler* handler, const UiNavStyle* style,
              const data::Record& area);
    ~UiNavArea() override;
    UiNavArea(const UiNavArea&) = delete;
    UiNavArea& operator=(const UiNavArea&) = delete;

    const std::string& id() const { return id_; }
    bool popup() const { return popup_; }
    void setPopup(bool popup) { popup_ = popup; }
    const UiNavStyle::Area& look() const { return look_; }
    QWidget* container() const { return container_; }
    const std::vector<Item*>& items() const { return items_; }
    INavBarEventHandler* eventHandler() const { return handler_; }
    // Sizes the container to its items; the area keeps its own size.
    void relayout();

    // IUiNav
    int position() override { return position_; }
    void setItemState(const std::string& id, int state) override;
    bool itemGlobalRect(const std::string& id, QRect& out) override;
    QWidget* widget() override { return this; }
    void addNavItem(IUiNavItem* item) override;
    void removeNavItem(IUiNavItem* item) override;
    void setContextComponent(IComponent*) override {}
    IComponent* contextComponent() override { return nullptr; }
    void retranslate() override;

    // A press on an item: reported to the handler, then a pop-up area hides.
    void itemPressed(const Item& item);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Item* findItem(const std::string& id) const;

    std::string id_;
    bool popup_ = true;
    UiNavStyle::Area look_;
    int position_;
    QWidget* container_;
    std::vector<Item*> items_;
    INavBarEventHandler* handler_;
    NavItemObservers navItems_;
};

// One tile: label at the bottom left, icon at the right edge, a soft shadow.
class UiNavArea::Item : public QWidget {
public:
    Item(UiNavArea* area, QWidget* container, const data::Record& record);

    QSize sizeHint() const override;
    const std::string& itemId() const { return id_; }
    const data::RecordRef& itemRecord() const { return itemRecord_; }
    int state() const { return state_; }
    void setState(int state) { state_ = state; }
    bool hovered() const { return hovered_; }
    void retranslate(const std::string& language);

    QIcon icon;
    QString label;
    std::wstring labelSource;
    QColor background{0, 0, 0, 0};

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::string id_;
    data::RecordRef itemRecord_;
    int state_ = 0;
    bool hovered_ = false;
    UiNavArea* area_;
};

}  // namespace kiv::gui
