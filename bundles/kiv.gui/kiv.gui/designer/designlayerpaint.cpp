/*
 * Paints the design layer over the form from the state that the input handlers leave behind,
 * without changing that state. paintEvent goes from back to front: drop target, handles and resize
 * outline, rubber band, container frames, tab order, and last the scene border with its size grip.
 * Rectangles are brought into surface coordinates first, the same ones the press and current
 * points use. Helpers that set a clip must switch it off again, because one painter serves the
 * whole pass.
 */
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "kiv.gui/designer/designlayer.h"
#include "kiv.gui/designer/node.h"
#include "kiv.gui/designer/taborder.h"

namespace kiv::gui::ui {

namespace {

const QColor kDragVeil(0, 0, 0, 10);
const QColor kDropTargetTint(0, 255, 0, 20);
const QColor kDropLine(0, 0, 255, 255);
const QColor kFreeHandle(0, 0, 150, 255);
const QColor kManagedHandle(150, 150, 150, 255);
const QColor kReferenceHandle(200, 0, 0, 255);
const QColor kResizeOutline(0, 255, 0, 255);
const QColor kRubberBandPen(128, 128, 128, 255);
const QColor kRubberBandFill(0, 0, 255, 16);
const QColor kContainerOutline(255, 0, 0, 128);
const QColor kOutsideScene(0, 0, 0, 80);
const QColor kSceneBorder(0, 0, 0, 40);
const QColor kSizeLabelBack(0, 0, 0, 188);
const QColor kSizeLabelText(255, 255, 255, 200);
const QColor kActiveGrip(255, 255, 0, 180);
const QColor kIdleGrip(238, 211, 119, 200);
constexpr double kDegree = 3.14159265358979323846 / 180.0;

// Draws one line below and one to the right of the scene, offset pixels outside it; calls with
// growing offsets and falling alpha build up the shadow.
void drawSceneShadow(QPainter& painter, int w, int h, int offset, int alpha) {
    painter.setPen(QColor(0, 0, 0, alpha));
    painter.drawLine(0, h + offset, w + offset, h + offset);
    painter.drawLine(w + offset, 0, w + offset, h + offset);
}

}  // namespace

QRect DesignLayer::surfaceRectOf(QWidget* widget) const {
    return QRect(onSurface(widget, QPoint(0, 0)), widget->size());
}

void DesignLayer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool tabMode = tabOrder_->isActive();
    if (!tabMode && dropNode_ != nullptr && dropNode_->widget() != nullptr) {
        painter.fillRect(rect(), kDragVeil);
        painter.fillRect(surfaceRectOf(dropNode_->widget()), kDropTargetTint);
        // A negative index means there is no insert position; the target is then tinted without a
        // line marking the place.
        if (dropIndex_ >= 0 && !dropRect_.isNull()) {
            painter.setPen(kDropLine);
            painter.drawRect(dropRect_);
        }
    }
    if (!tabMode) {
        // Walks the click order rather than the set, because the position tells paintHandles which
        // node was selected first.
        for (std::size_t i = 0; i < clickOrder_.size(); ++i) {
            paintHandles(painter, clickOrder_[i], static_cast<int>(i));
        }
        if (resizing_ && handleNode_ != nullptr && handleNode_->widget() != nullptr) {
            QRect outline = surfaceRectOf(handleNode_->widget());
            // Works on a copy of the widget's rectangle, which mouseRelease computes in the same
            // way, so the outline previews the geometry the release will set.
            if (resizedRect(outline)) {
                painter.setPen(kResizeOutline);
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(outline);
            }
        }
    }
    if (rubberBand_) {
        painter.setPen(QPen(kRubberBandPen, 2, Qt::DotLine));
        const QRect band(pressPoint_.x(), pressPoint_.y(), currentPoint_.x() - pressPoint_.x(),
                         currentPoint_.y() - pressPoint_.y());
        painter.fillRect(band, kRubberBandFill);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(band);
    }
    paintContainerFrames(painter);
    if (tabMode) tabOrder_->paint(painter);
    paintGrip(painter);
}

void DesignLayer::paintHandles(QPainter& painter, Node* node, int position) {
    QWidget* widget = node->widget();
    if (widget == nullptr || !widget->isVisible()) return;
    const QRect w = surfaceRectOf(widget);
    QRect p = w.adjusted(-3, -3, 3, 3);
    // The parent's area plus 3 pixels limits the handles, matching what hitHandle accepts. A
    // widget without a parent is limited by its own area.
    if (QWidget* parent = widget->parentWidget()) p = surfaceRectOf(parent).adjusted(-3, -3, 3, 3);
    const QColor colour = node->isFree() ? kFreeHandle : kManagedHandle;
    painter.setClipRect(w.adjusted(-3, -3, 3, 3));
    const int midX = (w.left() + w.right()) / 2;
    const int midY = (w.top() + w.bottom()) / 2;
    const QPoint centres[] = {w.topLeft(),      {midX, w.top()},  w.topRight(),
                              {w.left(), midY}, w.bottomLeft(),   {midX, w.bottom()},
                              w.bottomRight(),  {w.right(), midY}};
    for (const QPoint& centre : centres) {
        const QRect square = QRect(centre - QPoint(3, 3), QSize(6, 6)).intersected(p);
        if (square.isEmpty()) continue;
        // The top left handle of the first node in click order is drawn in the reference colour,
        // which marks that node among several selected ones.
        const bool reference = position == 0 && centre == w.topLeft();
        painter.fillRect(square, reference ? kReferenceHandle : colour);
    }
    painter.setClipping(false);
}

void DesignLayer::paintContainerFrames(QPainter& painter) {
    for (Node* node : containerFrames_) {
        QWidget* widget = node->widget();
        if (widget == nullptr || !widget->isVisible()) continue;
        const QRect frame = surfaceRectOf(widget);
        QRect clip = widget->visibleRegion().boundingRect();
        // A one-pixel drawRect reaches one pixel past the rectangle's size. For a widget 50 wide
        // at x 10 the outline covers x 10 to 60, so the clip must be 51 wide or the right and
        // bottom lines would be cut off.
        clip.setSize(clip.size() + QSize(1, 1));
        // The visible region is in the widget's own coordinates and has to be moved to its place
        // on the surface. The clip keeps the frame from showing where ancestors cut the widget
        // off.
        painter.setClipRect(clip.translated(frame.topLeft()));
        painter.setPen(kContainerOutline);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(frame);
        painter.setClipping(false);
    }
}

void DesignLayer::paintGrip(QPainter& painter) {
    const int w = designSize_.width();
    const int h = designSize_.height();
    // The strips below and to the right of the scene are darkened; they don't overlap, as the
    // right one ends at the scene's height.
    if (h < height()) painter.fillRect(0, h, width(), height() - h, kOutsideScene);
    if (w < width()) painter.fillRect(w, 0, width() - w, h, kOutsideScene);
    // With a selection only a thin border is drawn, since mousePress takes the grip only when
    // nothing is selected.
    if (!selected_.empty()) {
        painter.setPen(kSceneBorder);
        painter.drawLine(0, h + 1, w + 1, h + 1);
        painter.drawLine(w + 1, 0, w + 1, h + 1);
        return;
    }
    if (gripActive_ || gripDragging_) {
        for (int i = 1; i <= 6; ++i) {
            // The angle grows by 14.9 degrees a step, so the alpha falls along a cosine: 57 for
            // the first line and 0 for the sixth, which fades the shadow out completely.
            drawSceneShadow(painter, w, h, i, static_cast<int>(std::cos(i * 14.9 * kDegree) * 60));
        }
        const QString label = QStringLiteral("%1 x %2").arg(w).arg(h);
        QFont font(QString(), 10);
        const QRect bounds = QFontMetrics(font).boundingRect(label);
        // drawText below places the text by its baseline at h - 11, so the box starts one text
        // height above that and adds 4 pixels of room.
        painter.fillRect(w + 6, h - 11 - bounds.height(), bounds.width() + 4, bounds.height() + 4,
                         kSizeLabelBack);
        painter.setFont(font);
        painter.setPen(kSizeLabelText);
        painter.drawText(QPoint(w + 8, h - 11), label);
    } else {
        for (int a = 1; a <= 2; ++a) {
            // The idle shadow is shorter and fainter, with alphas of 35 and 22.
            drawSceneShadow(painter, w, h, a, static_cast<int>(std::cos(28 * a * kDegree) * 40));
        }
    }
    painter.setPen(Qt::black);
    painter.setBrush(gripActive_ || gripDragging_ ? kActiveGrip : kIdleGrip);
    painter.drawPolygon(gripPolygon_, Qt::OddEvenFill);
    painter.drawPolyline(gripPolygon_);
    painter.setBrush(Qt::NoBrush);
}

}  // namespace kiv::gui::ui
