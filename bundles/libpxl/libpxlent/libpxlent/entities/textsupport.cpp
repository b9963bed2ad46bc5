/*
 * Holds what box-shaped text entities share: anchor slots, size grips, polygon selection,
 * alignment flags and the modal text editors. These are free functions that keep no state; the
 * caller passes in its size, matrix or text and gets the result back.
 */
#include "libpxlent/entities/textsupport.h"

#include <QApplication>
#include <QMatrix>
#include <QPainterPath>
#include <QPolygonF>

#include "kx/base/language.h"
#include "kx/entity/gripset.h"
#include "kx/value/variable.h"
#include "libpxlent/dialogs/htmleditor.h"
#include "libpxlent/entities/shapesupport.h"

namespace kx {
namespace textsupport {

// Slots 0 to 3 are the middles of the top, left, bottom and right sides; for a 100 by 40 box slot
// 3 is (100, 20) before the matrix. Any other slot returns false and leaves the outputs untouched.
bool boxAnchorSlot(const QSizeF& size, const QMatrix& matrix, int slot, QPointF& point,
                   bool& horizontal, QRectF* rect) {
    const double w = size.width();
    const double h = size.height();
    QPointF own;
    switch (slot) {
        case 0:
            own = QPointF(w / 2, 0);
            horizontal = false;
            break;
        case 1:
            own = QPointF(0, h / 2);
            horizontal = true;
            break;
        case 2:
            own = QPointF(w / 2, h);
            horizontal = false;
            break;
        case 3:
            own = QPointF(w, h / 2);
            horizontal = true;
            break;
        default:
            return false;
    }
    // The corners are mapped first, so a turned box yields the upright rectangle around it: 100 by
    // 40 turned by 90 degrees gives 40 by 100.
    if (rect) *rect = matrix.map(QPolygonF(QRectF(0, 0, w, h))).boundingRect();
    point = matrix.map(own);
    return true;
}

// The grips sit a quarter along their sides: at (100, 10) and (25, 40) for a 100 by 40 box.
void appendSizeGrips(IGripSet& grip, const QSizeF& size) {
    const QColor colour(50, 50, 255, 255);
    grip.append(GripPoint::ControlPoint, QPointF(size.width(), size.height() * 0.25),
                tr("entity", L"宽度调节"), colour, shape::kGripSnap);
    grip.append(GripPoint::ControlPoint, QPointF(size.width() * 0.25, size.height()),
                tr("entity", L"高度调节"), colour, shape::kGripSnap);
}

// The polygon must be in the box's own coordinates. A box lying wholly inside it counts as well.
bool boxCrossesPolygon(const QSizeF& size, const QPolygonF& polygon) {
    QPainterPath area;
    area.addPolygon(polygon);
    QPainterPath box;
    box.addRect(QRectF(0, 0, size.width(), size.height()));
    return area.intersects(box);
}

int textFlags(int alignH, int alignV) {
    int flags = Qt::TextWordWrap | Qt::TextExpandTabs;
    // Values other than 1 and 2 fall back to left, and to top below.
    flags |= alignH == 1 ? Qt::AlignHCenter : (alignH == 2 ? Qt::AlignRight : Qt::AlignLeft);
    flags |= alignV == 1 ? Qt::AlignVCenter : (alignV == 2 ? Qt::AlignBottom : Qt::AlignTop);
    return flags;
}

QFont editorFont(const QFont& font) {
    // A font sized in points reports a pixel size of -1, so it too is replaced by the
    // application's font.
    return font.pixelSize() > 12 ? font : QApplication::font();
}

bool editPlainText(const QFont& font, const QString& text, QString& edited) {
    HtmlEditor editor(nullptr, Qt::WindowFlags());
    editor.setModal(true);
    editor.setPlainContent(editorFont(font), text);
    // Blocks until the dialog closes; on cancel the caller's string is left unchanged.
    if (editor.exec() != QDialog::Accepted) return false;
    edited = editor.plainText();
    return true;
}

bool editHtml(const QString& html, QString& edited) {
    HtmlEditor editor(nullptr, Qt::WindowFlags());
    editor.setModal(true);
    editor.setHtml(html);
    if (editor.exec() != QDialog::Accepted) return false;
    edited = editor.html();
    return true;
}

}  // namespace textsupport
}  // namespace kx
