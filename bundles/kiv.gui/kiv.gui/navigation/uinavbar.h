#pragma once
// UiNavBar: a hand-painted strip of navigation items (buttons, images, embedded modules,
// separator lines and spacers) along an edge of the site-map window or inside its client area.
// It is filled from a site-map define record, takes its look from the window's UiNavStyle (the
// client variants at position 5), lays its items out itself and reports clicks, image loads and
// module creation to the window's INavBarEventHandler.

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <set>
#include <string>
#include <vector>

#include "kiv.gui/navigation/navactionitem.h"
#include "kiv.gui/navigation/uinavinterfaces.h"
#include "kiv.gui/navigation/uinavstyle.h"
#include "kiv.gui/widget/binder.h"
#include "kiv/component/action.h"
#include "kiv/component/component.h"
#include "kiv/component/feature.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"

class QPainter;

namespace kiv::gui {

class IToolBarBlock;

class UiNavBar : public QWidget, public Wrapper, public IUiNav {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper)

public:
    class Drawable;
    class Button;
    class Image;
    class Module;
    class Spliter;
    class Spacer;

    // `action` may be null (the site-map window passes none).
    UiNavBar(QWidget* parent, Action* action, const UiNavStyle* style, int position);
    ~UiNavBar() override;
    UiNavBar(const UiNavBar&) = delete;
    UiNavBar& operator=(const UiNavBar&) = delete;

    void setEventHandler(INavBarEventHandler* handler) { handler_ = handler; }
    INavBarEventHandler* eventHandler() const { return handler_; }

    // Loads the block's site map, registers its actions with the handler and rebuilds; false
    // (the old items kept, the stored define emptied) without a block or when it fails.
    bool setDefine(IToolBarBlock* block);
    // Replaces every item by those of the define record.
    void build(const data::Record& define);
    // Every item is let go (through retireLater: kept, hidden, while a trigger runs).
    void clear();
    // The size policy of the position and the minimum size; false (nothing done) at an unknown
    // position.
    bool applyBarSizePolicy(int minWidth, int minHeight);
    // Places the items along the bar; a bar without items hides itself.
    void relayout();
    // The first item of that id: a bound action runs (when enabled) and answers false; any other
    // item reports its click and answers true. False for an empty or unknown id.
    bool activateItem(const std::string& id);

    int barSize() const { return barSize_; }
    const QColor& background() const { return background_; }
    const data::Record& define() const { return define_; }
    const std::vector<Drawable*>& items() const { return items_; }
    Drawable* findItem(const std::string& id) const;
    const UiNavStyle::Command& buttonStyle() const;
    const UiNavStyle::Spliter& spliterStyle() const;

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

    // Reports an item's click to the handler, when there is one.
    void reportClick(const Drawable& item);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Button* createButton(const std::string& id, const data::Record& child);
    Drawable* createImage(const std::string& id, const data::Record& child);
    Drawable* createModule(const std::string& id, const data::Record& child);
    Drawable* createSpliter(const std::string& id, const data::Record& child);
    // The extent of an item along the bar.
    int extentOf(Drawable& item) const;
    // The thickness of the bar across its axis.
    int thickness() const;
    QRect placed(int offset, int length, bool selected) const;

    const UiNavStyle* style_;
    UiNavStyle defaults_;  // stands for a missing window style
    int barSize_ = 40;
    QColor background_{0, 32, 80, 255};
    int position_;
    Component uiDefine_;
    data::Record define_;
    INavBarEventHandler* handler_ = nullptr;
    std::vector<Drawable*> items_;
    NavItemObservers navItems_;
};

// One item of a bar: a child widget that paints itself.
class UiNavBar::Drawable : public QWidget {
public:
    Drawable(UiNavBar* bar, const std::string& id);

    virtual void paintItem(QPainter& painter, INavBarEventHandler* handler) = 0;
    virtual void itemSize(QSize& out) = 0;
    virtual void retranslate(const std::string& language) {}
    virtual void placeContent() {}
    // True when the click goes on to the handler.
    virtual bool activate() { return true; }

    const std::string& itemId() const { return id_; }
    const data::RecordRef& itemRecord() const { return itemRecord_; }
    void setItemRecord(const data::Record& record) { itemRecord_ = record; }
    const QColor& itemBackground() const { return background_; }
    void setItemBackground(const QColor& color) { background_ = color; }
    int state() const { return state_; }
    void setState(int state) { state_ = state; }
    // Either of the two low bits.
    bool selectedByState() const { return (state_ & 3) != 0; }
    bool hovered() const { return hovered_; }
    UiNavBar* bar() const { return bar_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Fills the item when its own background is not transparent.
    void fillOwnBackground(QPainter& painter) const;

private:
    std::string id_;
    QColor background_{0, 0, 0, 0};
    data::RecordRef itemRecord_;
    UiNavBar* bar_;
    bool hovered_ = false;
    int state_ = 0;
};

// Label and icon, hover and selection look; bound to the registered action of its id.
class UiNavBar::Button : public UiNavBar::Drawable, public NavActionItem {
public:
    Button(UiNavBar* bar, const std::string& id, const UiNavStyle::Command& style);

    void paintItem(QPainter& painter, INavBarEventHandler* handler) override;
    void itemSize(QSize& out) override;
    void retranslate(const std::string& language) override;
    bool activate() override;

    void onTooltipChanged(const std::wstring& tooltip) override;

    // By state, else by the handler's custom record of the item.
    bool selectedFor(INavBarEventHandler* handler) const;

    QIcon icon;
    QIcon selectedIcon;
    std::wstring toolTipSource;
    int fitSize = 0;
    int invert = 0;
    UiNavStyle::Command look;

protected:
    void refresh() override { update(); }
};

class UiNavBar::Image : public UiNavBar::Drawable {
public:
    using Drawable::Drawable;

    void paintItem(QPainter& painter, INavBarEventHandler* handler) override;
    void itemSize(QSize& out) override;

    QImage image;
    QSize imageSize;
    int margin = 0;
};

// The view of a module component shown inside the bar.
class UiNavBar::Module : public UiNavBar::Drawable {
public:
    using Drawable::Drawable;
    ~Module() override;

    // Finds or creates the item's module and embeds its view; false when it has none.
    bool loadModule(const std::wstring& module);

    void paintItem(QPainter& painter, INavBarEventHandler* handler) override;
    void itemSize(QSize& out) override;
    void placeContent() override;

    QWidget* moduleWidget() const { return moduleWidget_; }
    const common::feature::Module& module() const { return module_; }

private:
    common::feature::Module module_;
    QPointer<QWidget> moduleWidget_;
    // The handler that gave the module; told again when the item goes.
    INavBarEventHandler* handler_ = nullptr;
};

class UiNavBar::Spliter : public UiNavBar::Drawable {
public:
    using Drawable::Drawable;

    void paintItem(QPainter& painter, INavBarEventHandler* handler) override;
    void itemSize(QSize& out) override;

    int space = 0;
    int ratio = 50;
    QColor lineColor{220, 220, 220, 255};
};

class UiNavBar::Spacer : public UiNavBar::Drawable {
public:
    using Drawable::Drawable;

    void paintItem(QPainter&, INavBarEventHandler*) override {}
    void itemSize(QSize& out) override { out = QSize(space, space); }

    int space = 0;
};

}  // namespace kiv::gui
