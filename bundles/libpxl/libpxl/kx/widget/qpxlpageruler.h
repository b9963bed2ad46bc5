#pragma once
// A page ruler along the top or left edge of the editing frame: world scale, page shading,
// mouse marker, and guide lines dragged out into the drawing.

#include <QFont>
#include <QPixmap>
#include <QWidget>

#include "kivcommon/api.h"

class QPxlEdit;

class KIV_API QPxlPageRuler : public QWidget {
public:
    QPxlPageRuler(QWidget* parent, QPxlEdit* edit, Qt::Orientation orientation);

    Qt::Orientation orientation() const { return orientation_; }
    int rulerSize() const { return rulerSize_; }
    // Null detaches the ruler from its frame.
    void setEdit(QPxlEdit* edit) { edit_ = edit; }
    QPxlEdit* edit() const { return edit_; }

    void setCursorPosition(double position, bool shown);
    double cursorPosition() const { return cursorPosition_; }
    bool cursorShown() const { return cursorShown_; }
    bool isDragging() const { return dragging_; }

    // Redraws the scale into the pixmap.
    void updateGrid();
    const QPixmap& pixmap() const { return pixmap_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The view-side 30 percent of the thickness, and beyond it.
    bool inGripZone(const QPoint& pos) const;
    // The event position in the coordinates of the frame's view widget.
    QPoint toViewPoint(const QPoint& pos) const;
    void drawScale(QPainter& painter);

    Qt::Orientation orientation_;
    int rulerSize_;
    QFont font_;
    QPxlEdit* edit_;
    QPixmap pixmap_;
    double cursorPosition_ = 0;
    bool cursorShown_ = true;
    bool dragging_ = false;
};
