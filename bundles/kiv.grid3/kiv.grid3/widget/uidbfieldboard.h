#pragma once
// UiDbFieldBoard: the Qt widget of the field board: a title band over a grid of cells, each a
// label above the value of one field of the bound view's cursor record. Fonts follow the
// widget's size. Counts are 0..100. A left click on a cell, or a right click, is reported to
// the owner (FieldBoardListener); the strip right of the last column or below the last row and
// each cell's spacing hit no cell, and a cell size of 0 hits and paints none. Outside edit mode
// the mouse cursor hides 5 s after the last movement, on a timer the tests may replace. The
// whole arrangement is a layout record (loadLayout, saveLayout; colours packed r | g << 8 |
// b << 16 | a << 24).

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "kiv.grid3/data/dbobject.h"
#include "kiv.gui/platform/keptline.h"
#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"

namespace kiv::data {
class Record;
}

namespace kiv::grid3 {

class UiDbFieldBoard : public gui::SizeHinted<QWidget>, public gui::Wrapper, public G3::DBObject {
    Q_OBJECT

public:
    static constexpr int kMaxCount = 100;
    static constexpr int kCursorDelay = 5000;

    struct FieldItem {
        QString label;
        std::wstring field;
    };
    // A cell: column and row, or -1, -1 for none.
    struct Cell {
        int column = -1;
        int row = -1;
        bool isValid() const { return column >= 0; }
    };
    // Told of clicks: left on a cell, right anywhere (at the position, in widget pixels).
    class Listener {
    public:
        virtual void onCellClicked(const Cell& cell, const std::wstring& field) = 0;
        virtual void onContextMenu(const Cell& cell, const std::wstring& field,
                                   const QPoint& at) = 0;

    protected:
        ~Listener() = default;
    };

    explicit UiDbFieldBoard(QWidget* parent);
    ~UiDbFieldBoard() override;

    void setListener(Listener* listener) { listener_ = listener; }
    // Starts (or restarts) the cursor timer with the delay; a QTimer unless replaced.
    void setCursorTimerStart(std::function<void(int)> start) { timerStart_ = std::move(start); }
    // The cursor timer expired: the cursor hides outside edit mode.
    void onCursorTimeout();
    bool isCursorShown() const { return cursorShown_; }

    const QString& title() const { return title_; }
    void setTitle(const QString& title);
    int horizontalCount() const { return horiCount_; }
    int verticalCount() const { return vertCount_; }
    // False for a count below 0 or above 100; items are kept by list position.
    bool setItemCount(int horizontal, int vertical);
    QSize spacing() const { return spacing_; }
    bool setSpacing(int x, int y);
    int itemLineStyle() const { return itemLineStyle_; }
    const QColor& itemBackground() const { return itemBackground_; }
    void setItemStyle(int lineStyle, const QColor& background);
    int titleLineStyle() const { return titleLineStyle_; }
    const QColor& titleBackground() const { return titleBackground_; }
    void setTitleStyle(int lineStyle, const QColor& background);
    enum class FontPart { Title, Label, Field };
    QString fontFamily(FontPart part) const;
    QColor fontColor(FontPart part) const;
    void setPartFont(FontPart part, const QString& family, const QColor& color);
    bool editMode() const { return editMode_; }
    void setEditMode(bool editMode);
    // 1 while the board is shown in a designer preview: framed as in edit mode, cursor kept.
    int designMode() const { return designMode_; }
    void setDesignMode(int mode);
    bool autoHideCursor() const { return autoHideCursor_; }
    void setAutoHideCursor(bool autoHide) { autoHideCursor_ = autoHide; }
    // False for an index outside the items.
    bool setItem(int column, int row, const QString& label, const std::wstring& field);
    const std::vector<FieldItem>& items() const { return items_; }

    void loadLayout(const data::Record& layout);
    void saveLayout(data::Record& out) const;
    // The cell at a position in widget pixels, or none.
    Cell cellAt(const QPoint& position) const;
    QRect cellRect(int column, int row) const;
    int titleHeight() const { return titleHeight_; }
    void relayout();
    void refresh();

protected:
    void refreshBound() override { update(); }
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void wakeCursor();
    void resizeItems();
    std::wstring fieldOf(const Cell& cell) const;

    QFont titleFont_;
    QColor titleBackground_{0, 0, 0, 0};
    QColor titleColor_{10, 180, 10, 255};
    int titleLineStyle_ = 0;
    QFont labelFont_;
    QFont fieldFont_;
    QColor labelColor_{10, 180, 10, 255};
    QColor fieldColor_{10, 180, 10, 255};
    QColor itemBackground_{0, 0, 0, 0};
    int itemLineStyle_ = 0;
    QString title_;
    int horiCount_ = 0;
    int vertCount_ = 0;
    const float valueShare_ = 0.7f;
    QSize cellSize_{0, 0};
    QSize spacing_{5, 5};
    int titleHeight_ = 0;
    bool editMode_ = false;
    int designMode_ = 0;
    bool autoHideCursor_ = true;
    QTimer cursorTimer_;
    std::function<void(int)> timerStart_;
    std::vector<FieldItem> items_;
    // The items' labels as laid out for the last paint, by item.
    std::vector<gui::platform::KeptLine> labelLines_;
    Cell hovered_;
    bool cursorShown_ = false;
    Listener* listener_ = nullptr;
};

}  // namespace kiv::grid3
