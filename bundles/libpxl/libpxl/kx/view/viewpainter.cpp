/*
 * Paints one view in layers: background image, page and grid, the model's entities, then guides
 * and editing aids. World content is drawn under the view's matrix between save() and restore(),
 * while guides and a view-sized background use widget coordinates. The editing layers are left out
 * when the view is in OM_RUN, and thumbnails never have them. What is drawn comes from the view's
 * page, snapping, input and designer state, which is read here and not changed; the exceptions are
 * the paint serial and the current paint marker, set while painting on the view's own widget.
 */
#include "kx/view/viewpainter.h"

#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QTransform>
#include <QWidget>
#include <cmath>

#include "kx/base/runmode.h"
#include "kx/edit/command.h"
#include "kx/edit/ieditor.h"
#include "kx/entity/entity.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/model/modelview.h"
#include "kx/view/uiview.h"
#include "kx/view/viewdrawable.h"

namespace kx {

namespace {

// The page in world coordinates, where the origin lies at the offset inside the page: offset (20,
// 10) on an 800 by 600 page gives x from -20 to 780 and y from -10 to 590.
QRectF pageRect(const View::Page& page, const QPointF& offset) {
    return QRectF(-offset.x(), -offset.y(), page.size.width(), page.size.height());
}

QPen painterCosmeticPen(const QColor& colour, Qt::PenStyle style = Qt::SolidLine) {
    // A cosmetic pen ignores the painter's transform, so page border and grid stay thin at any
    // zoom.
    QPen pen(colour, 0, style);
    pen.setCosmetic(true);
    return pen;
}

// Keeps the painter's antialiasing hint and restores it when leaving the scope.
class AntialiasingOff {
public:
    // The initialiser list reads the hint before the body turns it off; reading it later would
    // always restore "off".
    explicit AntialiasingOff(QPainter& painter)
        : painter_(painter), on_(painter.testRenderHint(QPainter::Antialiasing)) {
        painter_.setRenderHint(QPainter::Antialiasing, false);
    }
    ~AntialiasingOff() { painter_.setRenderHint(QPainter::Antialiasing, on_); }
    AntialiasingOff(const AntialiasingOff&) = delete;
    AntialiasingOff& operator=(const AntialiasingOff&) = delete;

private:
    QPainter& painter_;
    bool on_;
};

// The indices i >= 0 of the lines first + i * step inside [first, last] that fall within
// [low, high]; empty when none does.
bool lineRange(double first, double last, double step, double low, double high, long long& from,
               long long& to) {
    // Written as a negation so that a NaN step is refused along with 0 and negative ones.
    if (!(step > 0)) return false;
    // Clamping to the line range first keeps the indices from going below 0.
    low = std::max(low, first);
    high = std::min(high, last);
    if (low > high) return false;
    // Rounds inwards: with lines from 0 to 100, step 10 and a window of 25 to 62, from is 3 and to
    // is 6. A window of 21 to 28 gives 3 and 2, so no line falls inside.
    from = static_cast<long long>(std::ceil((low - first) / step));
    to = static_cast<long long>(std::floor((high - first) / step));
    return from <= to;
}

}  // namespace

// Marks the view's paint on its widget (when `paint` is not null) for the scope's lifetime.
class ViewPainter::WidgetPaintScope {
public:
    // Remembers the paint that was current before, so that a nested paint gives the marker back to
    // the outer one. With a null paint nothing is touched on entry or exit.
    WidgetPaintScope(View& view, const ViewPaint* paint)
        : view_(view), outer_(view.widgetPaint_), marks_(paint != nullptr) {
        if (!marks_) return;
        // Only the pointer is put back at the end; the serial stays, and the next paint counts on
        // from it.
        view_.paintSerial_ = paint->serial;
        view_.widgetPaint_ = paint;
    }
    ~WidgetPaintScope() {
        if (marks_) view_.widgetPaint_ = outer_;
    }
    WidgetPaintScope(const WidgetPaintScope&) = delete;
    WidgetPaintScope& operator=(const WidgetPaintScope&) = delete;

private:
    View& view_;
    const ViewPaint* outer_;
    bool marks_;
};

void ViewPainter::draw(QPainter& painter, const QRect& clip, bool furtherPass) {
    BlockRef& block = view_.model_->block();
    if (!view_.isValid() || !block.isValid()) return;
    // A first pass takes the next serial and a further pass repeats the current one: after 41 the
    // first gives 42, and a further pass gives 42 again.
    const ViewPaint paint{&view_, view_.paintSerial_ + (furtherPass ? 0 : 1), &painter, clip};
    // Painting on another device, such as an image, leaves serial and marker alone. The scope is
    // declared after paint and so ends before it, and the view never keeps a pointer to a dead
    // object.
    WidgetPaintScope onWidget(view_, painter.device() == view_.widget() ? &paint : nullptr);
    const QPointF o = view_.offset();
    const QRectF viewRect(0, 0, view_.page_.viewportSize.width(),
                          view_.page_.viewportSize.height());
    // Drawn before the world transform is set, so this image fills the viewport and does not
    // follow pan or zoom; the BIM_PAGE image below is drawn under the transform and moves with the
    // page.
    if (!view_.page_.image.isNull() && view_.page_.imageMode == View::BIM_VIEW)
        painter.drawImage(viewRect, view_.page_.image);

    painter.save();
    // The true multiplies the matrix onto the painter's present transform instead of replacing it,
    // so an offset set by the caller is kept.
    painter.setWorldTransform(QTransform(view_.ecs().matrix()), true);
    if (!view_.page_.image.isNull() && view_.page_.imageMode == View::BIM_PAGE)
        painter.drawImage(pageRect(view_.page_, o), view_.page_.image);
    if (view_.operateMode_ != View::OM_RUN) drawPageAndGrid(painter);
    // runMode() is a separate test from the view's own OM_RUN, which governs grid and decorations.
    // In design drawing the editor is passed on only if it decorates entities.
    if (runMode())
        block.draw(view_, painter);
    else
        block.drawDesign(
            view_, painter,
            view_.editor() && view_.editor()->decoratesEntities() ? view_.editor() : nullptr);
    painter.restore();

    // Called after restore() because the guides, drawn first in there, need widget coordinates.
    if (view_.operateMode_ != View::OM_RUN) drawDecorations(painter);
}

void ViewPainter::drawThumbnail(QPainter& painter) {
    BlockRef& block = view_.model_->block();
    if (!view_.isValid() || !block.isValid()) return;
    const QRectF viewRect(0, 0, view_.page_.viewportSize.width(),
                          view_.page_.viewportSize.height());
    const QColor& pageColour = view_.page_.color;
    // A fully transparent page colour would let the target's old content show through, so white
    // takes its place.
    painter.fillRect(viewRect, pageColour.alpha() != 0 ? pageColour : QColor(Qt::white));
    if (!view_.page_.image.isNull() && view_.page_.imageMode == View::BIM_VIEW)
        painter.drawImage(viewRect, view_.page_.image);
    painter.save();
    painter.setWorldTransform(QTransform(view_.ecs().matrix()), true);
    if (!view_.page_.image.isNull() && view_.page_.imageMode == View::BIM_PAGE)
        painter.drawImage(pageRect(view_.page_, view_.offset()), view_.page_.image);
    // Uses the plain draw even in design mode, so no editor decoration gets into the thumbnail.
    block.draw(view_, painter);
    painter.restore();
}

// s is half the size: 3 gives a mark 6 wide and 6 high around c. Pen and brush are the caller's,
// and an unlisted style draws nothing.
void ViewPainter::drawPoint(QPainter& painter, const QPointF& c, EPointStyle style, double s) {
    const QRectF box(c.x() - s, c.y() - s, 2 * s, 2 * s);
    switch (style) {
        case PS_CROSS:
            painter.drawLine(QPointF(c.x(), c.y() - s), QPointF(c.x(), c.y() + s));
            painter.drawLine(QPointF(c.x() - s, c.y()), QPointF(c.x() + s, c.y()));
            break;
        case PS_XCROSS:
            painter.drawLine(QPointF(c.x() - s, c.y() - s), QPointF(c.x() + s, c.y() + s));
            painter.drawLine(QPointF(c.x() - s, c.y() + s), QPointF(c.x() + s, c.y() - s));
            break;
        case PS_SQUARE:
            painter.drawRect(box);
            break;
        case PS_CIRCLE:
            painter.drawEllipse(box);
            break;
        case PS_TRIANGLE: {
            const QPointF points[] = {QPointF(c.x(), c.y() - s), QPointF(c.x() - s, c.y() + s),
                                      QPointF(c.x() + s, c.y() + s)};
            painter.drawPolygon(points, 3, Qt::OddEvenFill);
            break;
        }
        default:
            break;
    }
}

void ViewPainter::drawPageAndGrid(QPainter& painter) {
    AntialiasingOff plain(painter);
    const QPointF o = view_.offset();
    const QRectF page = pageRect(view_.page_, o);
    if (view_.page_.enabled) {
        painter.setPen(painterCosmeticPen(QColor(80, 80, 80, 255)));
        // The page image is painted before this, so with an image the rectangle is only an
        // outline; a filled one would cover it.
        if (view_.page_.image.isNull())
            painter.setBrush(static_cast<const QColor&>(view_.page_.color));
        else
            painter.setBrush(Qt::NoBrush);
        painter.drawRect(page);
    }
    // The negated test also stops a NaN grid size.
    if (!view_.page_.showGrid || !(view_.page_.gridSize > 0)) return;

    // The grid shows only inside the margins: an 800 by 600 page with margins of 10 leaves 780 by
    // 580.
    const QRectF area(view_.page_.marginLeft - o.x(), view_.page_.marginTop - o.y(),
                      view_.page_.size.width() - view_.page_.marginLeft - view_.page_.marginRight,
                      view_.page_.size.height() - view_.page_.marginTop - view_.page_.marginBottom);
    QColor minorColour = view_.page_.gridColor;
    minorColour.setAlpha(10);
    QColor majorColour = view_.page_.gridColor;
    majorColour.setAlpha(20);
    const QPen minorPen = painterCosmeticPen(minorColour);
    const QPen majorPen = painterCosmeticPen(majorColour);
    // A count of 0 or less becomes 1, which protects both the division below and the modulo in the
    // loops. With size 50 and 5 subdivisions the step is 10 and each fifth line is a major one.
    const int subdivisions = view_.page_.gridSubdivisions > 0 ? view_.page_.gridSubdivisions : 1;
    const double step = view_.page_.gridSize / subdivisions;

    // Lines outside the visible part would be clipped anyway; they are not drawn at all.
    const QRectF visible = painter.worldTransform().inverted().mapRect(QRectF(
        painter.viewport().isValid()
            ? QRectF(painter.viewport())
            : QRectF(0, 0, view_.page_.viewportSize.width(), view_.page_.viewportSize.height())));
    painter.save();
    // Intersecting keeps a clip that is already set. Lines are counted from the page edge and not
    // from the margin, and the clip cuts off what lies in the margins.
    painter.setClipRect(area, Qt::IntersectClip);
    painter.setBrush(Qt::NoBrush);
    long long from = 0;
    long long to = -1;
    if (lineRange(page.left(), page.right(), step, visible.left(), visible.right(), from, to)) {
        for (long long i = from; i <= to; ++i) {
            // Computed from the index and not by adding up steps, so rounding errors do not grow,
            // and the major lines stay in place whichever line is the first visible one.
            const double x = page.left() + i * step;
            painter.setPen(i % subdivisions == 0 ? majorPen : minorPen);
            painter.drawLine(QPointF(x, page.top()), QPointF(x, page.bottom()));
        }
    }
    if (lineRange(page.top(), page.bottom(), step, visible.top(), visible.bottom(), from, to)) {
        for (long long i = from; i <= to; ++i) {
            const double y = page.top() + i * step;
            painter.setPen(i % subdivisions == 0 ? majorPen : minorPen);
            painter.drawLine(QPointF(page.left(), y), QPointF(page.right(), y));
        }
    }
    // Ends the clip first, as the frame lies on the edge of the clipped area and would lose part
    // of its line. Brush and pen are reset too, so both are set again.
    painter.restore();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(majorPen);
    painter.drawRect(area);
}

void ViewPainter::drawGuides(QPainter& painter) {
    if (!view_.page_.showGuides) return;
    AntialiasingOff plain(painter);
    const QMatrix& m = view_.ecs().matrix();
    const double vw = view_.page_.viewportSize.width();
    const double vh = view_.page_.viewportSize.height();
    const auto horizontal = [&](double y) {
        // Only the position is mapped from world to widget; the line itself runs across the whole
        // viewport, past the page edges.
        const double sy = m.map(QPointF(0, y)).y();
        painter.drawLine(QPointF(0, sy), QPointF(vw, sy));
    };
    const auto vertical = [&](double x) {
        const double sx = m.map(QPointF(x, 0)).x();
        painter.drawLine(QPointF(sx, 0), QPointF(sx, vh));
    };
    // The hover and snap indices are stored apart from the lists and may outlive a guide, so they
    // are checked before each use.
    const auto inside = [](int index, const std::vector<double>& list) {
        return index >= 0 && index < static_cast<int>(list.size());
    };

    QPen pen(QColor(60, 60, 220, 255), 0, Qt::DashLine);
    painter.setPen(pen);
    for (double y : view_.page_.horizontalGuides) horizontal(y);
    for (double x : view_.page_.verticalGuides) vertical(x);

    // A guide being dragged from the ruler is not in either list yet and is drawn from its own
    // position. It takes precedence over the hover highlight.
    if (view_.page_.guideDragging) {
        pen.setColor(QColor(200, 0, 0, 255));
        painter.setPen(pen);
        if (view_.page_.guideOrientation == 1)
            horizontal(view_.page_.draggedGuidePosition);
        else
            vertical(view_.page_.draggedGuidePosition);
    } else if (view_.page_.hoveredGuide >= 0) {
        painter.setPen(QPen(QColor(255, 0, 0, 30), 3, Qt::SolidLine));
        if (view_.page_.guideOrientation == 1) {
            if (inside(view_.page_.hoveredGuide, view_.page_.horizontalGuides))
                horizontal(view_.page_.horizontalGuides[view_.page_.hoveredGuide]);
        } else if (inside(view_.page_.hoveredGuide, view_.page_.verticalGuides)) {
            vertical(view_.page_.verticalGuides[view_.page_.hoveredGuide]);
        }
    }

    // The snapped guides need no orientation, since each direction has its own index and both can
    // be lit at once.
    painter.setPen(QPen(QColor(0, 0, 255, 30), 3, Qt::SolidLine));
    if (inside(view_.page_.snappedHorizontalGuide, view_.page_.horizontalGuides))
        horizontal(view_.page_.horizontalGuides[view_.page_.snappedHorizontalGuide]);
    if (inside(view_.page_.snappedVerticalGuide, view_.page_.verticalGuides))
        vertical(view_.page_.verticalGuides[view_.page_.snappedVerticalGuide]);
}

void ViewPainter::drawDecorations(QPainter& painter) {
    drawGuides(painter);

    painter.save();
    painter.setWorldTransform(QTransform(view_.ecs().matrix()), true);
    const QPointF o = view_.offset();
    // Used as a divisor to turn screen sizes into world units, hence 1 in place of a zero scale.
    const double sx = view_.scale() != 0 ? view_.scale() : 1;

    DbObject* dragged = view_.designer_.dragged();
    // The cast gives null both when nothing is dragged and when the dragged object is not an
    // entity; in either case no preview is drawn.
    if (auto* entity = dynamic_cast<DbEntity*>(dragged)) {
        entity->drawDesign(view_, painter, nullptr);
        painter.setPen(painterCosmeticPen(Qt::black, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(view_.designer_.dragRect());
    }

    if (view_.commands_.current() && view_.commands_.current()->viewDrawable()) {
        // Pen and brush are set beforehand as the starting style for the command's drawable.
        painter.setPen(painterCosmeticPen(QColor(0, 0, 0, 200), Qt::DotLine));
        painter.setBrush(QBrush(Qt::DiagCrossPattern));
        view_.commands_.current()->viewDrawable()->draw(view_, painter);
    }

    if (view_.editor()) view_.editor()->draw(painter);

    if (view_.snapping_.snapEntity_.isValid()) {
        painter.setPen(painterCosmeticPen(QColor(0, 0, 200, 255)));
        QColor fill(160, 255, 160);
        if (view_.snapping_.snapType_ == 1) fill = QColor(255, 255, 160);
        if (view_.snapping_.snapType_ == 16) fill = QColor(160, 255, 255);
        painter.setBrush(fill);
        // Dividing by the scale keeps the square the same size on screen: a grip size of 4 at
        // scale 2 gives a half width of 2 world units.
        const double half = view_.gripBoxSize() / sx;
        painter.drawRect(QRectF(view_.snapping_.snapPoint_.x() - half,
                                view_.snapping_.snapPoint_.y() - half, 2 * half, 2 * half));
    }

    if (view_.snapping_.gridLineFlags_ != 0) {
        painter.setPen(QPen(QColor(0, 0, 255, 80), 3 / sx));
        // The flags are bits: 1 is the horizontal line at gridLineY_, 2 the vertical one at
        // gridLineX_, and 3 shows both. Each line spans the whole page.
        if (view_.snapping_.gridLineFlags_ & 1)
            painter.drawLine(QPointF(-o.x(), view_.snapping_.gridLineY_),
                             QPointF(view_.page_.size.width() - o.x(), view_.snapping_.gridLineY_));
        if (view_.snapping_.gridLineFlags_ & 2)
            painter.drawLine(
                QPointF(view_.snapping_.gridLineX_, -o.y()),
                QPointF(view_.snapping_.gridLineX_, view_.page_.size.height() - o.y()));
    }

    if (view_.input_.boxSelecting()) {
        // The moving corner is stored in widget coordinates and the base point in world ones, so
        // the corner is mapped back before the two are compared.
        const QPointF corner =
            view_.ecs().matrix().inverted().map(view_.input_.lastMousePosition());
        // A box drawn to the right and down is solid and green, any other dashed and blue, so the
        // user sees the drag direction, which decides the kind of selection on release.
        if (corner.x() > view_.input_.basePoint().x() &&
            corner.y() > view_.input_.basePoint().y()) {
            painter.setPen(QPen(view_.page_.gridColor, view_.sizeOnScreen(0.3), Qt::SolidLine));
            painter.setBrush(QColor(0, 155, 0, 50));
        } else {
            painter.setPen(QPen(view_.page_.gridColor, view_.sizeOnScreen(0.5), Qt::DashLine));
            painter.setBrush(QColor(0, 0, 155, 50));
        }
        painter.drawRect(QRectF(view_.input_.basePoint(), corner));
    }

    if (view_.editorFeatures() != 0 && view_.handler_ && view_.mask(View::MaskOriginMarker)) {
        // All marker sizes are multiples of one screen unit, so zooming does not change them.
        const double u = view_.sizeOnScreen(1);
        painter.setPen(QPen(Qt::white, 2 * u));
        double d = 1.5 * u;
        // With nothing selected the marker is larger and stronger: its arrows reach 14 * 2 = 28
        // units. With a selection they reach 14 * 1.5 = 21 and are fainter, so that they cover
        // less of the work.
        if (view_.editor()->selectionCount() < 1) {
            painter.setOpacity(0.6);
            d = 2 * u;
        } else {
            painter.setOpacity(0.2);
        }
        const QPointF arrows[] = {{-d, -d},        {10 * d, -d}, {10 * d, -3 * d}, {14 * d, 0},
                                  {10 * d, 3 * d}, {10 * d, d},  {d, d},           {d, 10 * d},
                                  {3 * d, 10 * d}, {0, 14 * d},  {-3 * d, 10 * d}, {-d, 10 * d},
                                  {-d, -d}};
        painter.setBrush(Qt::black);
        painter.drawPolygon(arrows, 13, Qt::OddEvenFill);
        painter.drawPoint(QPointF(0, 0));
    }
    // Also puts back the opacity set for the marker, which would otherwise fade whatever the
    // caller paints next.
    painter.restore();
}

}  // namespace kx
