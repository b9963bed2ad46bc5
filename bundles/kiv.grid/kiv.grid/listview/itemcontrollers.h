#pragma once
// The two ways a list view lays out, paints and hit-tests its items: thumbnails in a grid of
// 150-pixel pitches scrolling vertically, or rows of an icon and the columns "title", "size"
// and "date" scrolling both ways. Each controller owns one thumbnail and one text render,
// reused for every item, and asks the data model only for the visible range.

#include <QPoint>
#include <QPointer>
#include <QScrollBar>
#include <QSize>
#include <map>
#include <string>

#include "kiv.grid/style/styleentry.h"
#include "kiv/component/eventslotweakhandle.h"

class QPainter;
class QWheelEvent;

namespace kiv::grid {

class IListViewDataModel;
class IRender;
class ITextRender;

// What a controller reads of the list view it lays out, and where its scroll bars go.
class ItemHost {
public:
    static constexpr int kBarSize = 16;

    virtual IListViewDataModel* dataModel() const = 0;
    virtual int headerHeight() const = 0;
    virtual int scrollX() const = 0;
    virtual int scrollY() const = 0;
    virtual QSize margin() const = 0;
    // The widget the bars are children of.
    virtual QWidget& barParent() = 0;
    // A bar of that orientation moved to `value`.
    virtual void scrolled(Qt::Orientation orientation, int value) = 0;

protected:
    ~ItemHost() = default;
};

// A render component with its interfaces, looked up once.
struct ItemRender {
    explicit ItemRender(const char* classId);
    ~ItemRender();
    ItemRender(const ItemRender&) = delete;
    ItemRender& operator=(const ItemRender&) = delete;

    IComponent* component = nullptr;  // owned
    IRender* render = nullptr;
    ITextRender* text = nullptr;  // for the text render
};

class ItemController {
public:
    explicit ItemController(ItemHost& view);
    virtual ~ItemController();
    ItemController(const ItemController&) = delete;
    ItemController& operator=(const ItemController&) = delete;

    virtual void setTemplate(IComponent* recordTemplate);
    // The visible range and the scroll bars for the widget's size; false without items.
    virtual bool layout(const QSize& widgetSize) = 0;
    virtual void paint(QPainter& painter) = 0;
    // The item under a point (-1 for none) and whether the hover changed.
    virtual bool hitTest(const QPoint& pos, int& index, bool& changed) = 0;
    // Hands a wheel turn to the vertical bar unless it is at the end it turns to.
    bool wheel(QWheelEvent* event);
    // Deletes the bars (the other mode took over, or there is nothing to show).
    virtual void dropBars();

    int first() const { return first_; }
    int last() const { return last_; }
    int hover() const { return hover_; }
    QScrollBar* verticalBar() const { return vertical_; }
    const QSize& viewport() const { return viewport_; }
    IComponent* thumbnailRender() const { return thumbnail_.component; }
    IComponent* textRender() const { return text_.component; }

protected:
    IListViewDataModel* model() const;
    int itemCount() const;
    // Sets the hover to `index` (-1 for none); true when it changed.
    bool setHover(int index);
    void dropBar(QPointer<QScrollBar>& bar);
    // The bar of the orientation, made when missing, with its place, range and steps.
    QScrollBar* placeBar(QPointer<QScrollBar>& bar, Qt::Orientation orientation,
                         const QRect& geometry, int maximum, int value, int singleStep,
                         int pageStep);
    // Resets the render and lets the data model fill it; true when it is to be drawn.
    bool fillField(int index, const std::string& field, const ItemRender& render);
    void drawRender(QPainter& painter, const ItemRender& render, const QPoint& at, int width,
                    int height);
    // Draws a render filled by the data model with the painter's origin at `at`.
    bool drawField(QPainter& painter, int index, const std::string& field, const ItemRender& render,
                   const QPoint& at, int width, int height);
    // The text render filled with the item's field, placed in `cell` by the style entry (its
    // width cut to the cell's when asked).
    bool drawText(QPainter& painter, int index, const std::string& field, const QRect& cell,
                  bool clampToCell);
    // The text render's content placed in `cell` by the style entry, as it measures.
    QRect placedText(const QRect& cell);

    ItemHost& view_;
    StyleEntry style_;
    QSize viewport_;
    int first_ = -1;
    int last_ = -1;
    int hover_ = -1;
    QPointer<QScrollBar> vertical_;
    ComponentWeakHandle template_;

    ItemRender thumbnail_;
    ItemRender text_;
};

class ThumbnailController : public ItemController {
public:
    static constexpr int kCellSide = 140;
    static constexpr int kCaptionHeight = 20;
    static constexpr int kImageHeight = kCellSide - 5 - kCaptionHeight;

    explicit ThumbnailController(ItemHost& view);

    bool layout(const QSize& widgetSize) override;
    void paint(QPainter& painter) override;
    bool hitTest(const QPoint& pos, int& index, bool& changed) override;

    int columns() const { return columns_; }
    QSize pitch() const;

private:
    int columns_ = 0;
};

class ListController : public ItemController {
public:
    static constexpr int kIconSize = 22;
    static constexpr int kInset = 3;

    explicit ListController(ItemHost& view);

    // The columns from the template's fields: its own sizes, else 500, 120 and 120 for the
    // first three fields and the template's default size after them. The template is never
    // changed.
    void setTemplate(IComponent* recordTemplate) override;
    bool layout(const QSize& widgetSize) override;
    void paint(QPainter& painter) override;
    bool hitTest(const QPoint& pos, int& index, bool& changed) override;
    void dropBars() override;

    const QSize& rowSize() const { return rowSize_; }
    const std::map<std::string, int>& columnWidths() const { return columnWidths_; }
    QScrollBar* horizontalBar() const { return horizontal_; }
    // Where the text of a column lies in row `row`, as painted.
    QRect textCell(int row, const std::string& field);

private:
    int columnWidth(const std::string& field);

    QSize rowSize_;
    std::map<std::string, int> columnWidths_;
    QPointer<QScrollBar> horizontal_;
};

}  // namespace kiv::grid
