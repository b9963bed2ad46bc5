/*
 * Paints non-text field values straight onto the cell's painter. A drawField reads the field,
 * turns it into a state, colour, font, pen, brush or image name, and draws from geometry computed
 * on the cell size alone. The colour, font, pen and brush renders return false when the value
 * cannot be read as such, before anything is painted; the check box and image renders return true
 * even when the cell stays empty. Render hints changed on the way are put back, while pens and
 * brushes stay as last set, so each drawing step sets its own.
 */
#include "kiv.grid3/cells/valuerenders.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>

#include "kiv.grid3/cells/gcache.h"
#include "kiv.grid3/data/icontroller.h"
#include "kiv.grid3/value/cellstyle.h"
#include "kiv.grid3/value/colortext.h"
#include "kiv.grid3/value/valuetexts.h"
#include "kiv/data/record.h"
#include "kiv/store/bfield.h"
#include "kiv/store/tablemetametadefine.h"

namespace {

using ValueKind = kiv::BTableMetaMetaDefine;

// Asks isBound first, so metameta() is read only from a bound field; -1 stands for an unbound one.
int fieldValueKind(const kiv::BField& field) {
    return field.isBound() ? field.metameta().type() : -1;
}

// The inverse of the controller's background with the alpha.
QColor ink(G3::IController* controller, int alpha) {
    // Without a background the near-white 252 is inverted, giving ink (3,3,3). The background's
    // own alpha plays no part; only the argument sets it.
    const QColor* background = controller->backgroundColor();
    const QColor base = background != nullptr ? *background : QColor(252, 252, 252);
    return QColor(255 - base.red(), 255 - base.green(), 255 - base.blue(), alpha);
}

// Side of the square box: the width in a cell higher than wide, else three fifths of the height,
// less both margins and 1. A 100 x 20 cell with margins of 2 gives 12 - 4 - 1 = 7.
double checkSide(const QSizeF& size, const GCellStyle* style) {
    const double side = size.height() > size.width() ? size.width() : size.height() * 3 / 5;
    return side - style->marginLeft - style->marginRight - 1;
}

// Length of one device pixel in painter units, so a frame stays one pixel wide when the grid is
// zoomed: at scale 2 it is 0.5. A zero m11, as under a quarter turn, would divide by zero and
// falls back to 1.
double devicePixel(QPainter* painter) {
    const double m11 = painter->transform().m11();
    return m11 == 0 ? 1.0 : 1.0 / m11;
}

// The three points are fractions of the box: in a 10 x 10 box at the origin they are (2,5), (4,8)
// and (8,2). The antialiasing hint is restored, but the painter keeps the tick's pen.
void drawTick(QPainter* painter, const QRectF& box, const QColor& colour, double width) {
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(colour, width));
    QPolygonF tick;
    tick << QPointF(box.left() + 0.2 * box.width(), box.top() + 0.5 * box.height())
         << QPointF(box.left() + 0.4 * box.width(), box.top() + 0.8 * box.height())
         << QPointF(box.left() + 0.8 * box.width(), box.top() + 0.2 * box.height());
    painter->drawPolyline(tick);
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
}

// Exact, case-sensitive match: "True" is neither checked nor clear and ends in paintState's shaded
// state.
bool isCheckedText(const std::wstring& text) {
    return text == L"是" || text == L"1" || text == L"true";
}

bool isClearText(const std::wstring& text) {
    return text == L"否" || text == L"0" || text == L"false";
}

// The swatch square and the label area right of it.
QRectF swatchRect(const QSizeF& size) {
    // The margin is a fifth of the shorter side. A 100 x 20 cell has margin 4, a swatch at (4,4)
    // of 12 x 12, and a label at (24,4) of 72 x 12. labelRect must use the same margin to stay
    // aligned with it.
    const double m = std::min(size.width(), size.height()) / 5;
    return QRectF(m, m, size.height() - 2 * m, size.height() - 2 * m);
}

QRectF labelRect(const QSizeF& size) {
    const double m = std::min(size.width(), size.height()) / 5;
    return QRectF(size.height() + m, m, size.width() - size.height() - 2 * m,
                  size.height() - 2 * m);
}

void drawLabel(QPainter* painter, const QRectF& rect, const QString& label) {
    painter->setPen(QPen(QColor(0, 0, 0, 255), 0));
    painter->drawText(rect, label, QTextOption());
}

// The colour of an integer (packed) or text field; false when it has none.
bool fieldColour(const kiv::BField& field, QColor& colour) {
    // An integer with a value is a colour whatever its number, so 0 gives black with alpha 0; a
    // text must pass parseColorText.
    if (!field.isValueValid()) return false;
    const int kind = fieldValueKind(field);
    if (kind == ValueKind::INTEGER) {
        colour = G3::unpackColor(static_cast<std::uint32_t>(field.toUInt32()));
        return true;
    }
    return kind == ValueKind::TEXT && G3::parseColorText(field.toString(), colour);
}

bool isTextValue(const kiv::BField& field) {
    return field.isValueValid() && fieldValueKind(field) == ValueKind::TEXT;
}

}  // namespace

// A value set is judged by its number, not its caption: 1 is checked, 0 clear, -1 gets a faint
// tick, and another number such as 2 only the shaded box. Other kinds use the metameta's text.
// False makes drawField pass null to paintState.
bool GCheckBoxRender::stateText(kiv::BField& field, std::wstring& text) {
    if (fieldValueKind(field) == ValueKind::VALUE_SET) {
        if (!field.isValueValid()) return false;
        text = std::to_wstring(field.toInt32());
        return true;
    }
    return field.isBound() && field.metameta().toString(field, text);
}

// A null text is the invalid state, with the stronger fill (alpha 60) and no tick. Checked and
// clear boxes have no fill, and an unrecognised text gets a light one (alpha 20).
void GCheckBoxRender::paintState(G3::IController* controller, QPainter* painter, const QRectF& box,
                                 const std::wstring* text) {
    const QPen frame(ink(controller, 255), devicePixel(painter));
    // Sets pen and brush on each call and runs after a fill, so the frame lies on top and drawRect
    // does not paint over the inside.
    const auto drawFrame = [&] {
        painter->setPen(frame);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(box);
    };
    if (text == nullptr) {
        painter->fillRect(box, ink(controller, 60));
        drawFrame();
    } else if (isCheckedText(*text)) {
        drawFrame();
        drawTick(painter, box, ink(controller, 255), 0.5);
    } else if (isClearText(*text)) {
        drawFrame();
    } else {
        painter->fillRect(box, ink(controller, 20));
        drawFrame();
        if (*text == L"-1") drawTick(painter, box, ink(controller, 150), 0.5);
    }
}

bool GCheckBoxRender::drawField(G3::IController* controller, QPainter* painter, const QSizeF& size,
                                GCellStyle* style, kiv::BField& field, G3::IRenderData*) {
    const double side = checkSide(size, style);
    const QRectF box(style->marginLeft, (size.height() - side) * 0.5 + 0.2, side, side + 0.2);
    std::wstring text;
    paintState(controller, painter, box, stateText(field, text) ? &text : nullptr);
    return true;
}

void GCheckBoxRender::draw(G3::IController* controller, QPainter* painter, const QSizeF& size,
                           GCellStyle* style, const std::wstring& text) {
    const double side = checkSide(size, style);
    paintState(controller, painter,
               QRectF(style->marginLeft + 0.5, (size.height() - side) * 0.5, side, side), &text);
}

// The tooltip knows two states: "-1", drawn with a faint tick in the cell, counts as checked here,
// while an invalid or unrecognised value shows the empty square.
void GCheckBoxRender::tooltip(G3::IController*, kiv::BField& field, QList<QVariant>& values) {
    std::wstring text;
    const bool checked = stateText(field, text) && (isCheckedText(text) || text == L"-1");
    values.append(QString::fromStdWString(checked ? L"■" : L"□"));
}

void GCheckBoxRender::drawCheck(G3::IController* controller, QPainter* painter, const QSizeF& size,
                                GCellStyle* style, bool checked) {
    const double side = checkSide(size, style);
    const QRectF box(style->marginLeft + 0.5, (size.height() - side) * 0.5, side, side);
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    // Antialiasing covers the frame as well as the tick. drawTick puts the hint back to on, as it
    // found it, and the last line restores the caller's setting.
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->fillRect(box, QColor(250, 250, 250, 255));
    painter->setPen(QPen(ink(controller, 255), 0.1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(box);
    if (checked) drawTick(painter, box, ink(controller, 255), 0.3);
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
}

bool GColorRender::drawField(G3::IController*, QPainter* painter, const QSizeF& size, GCellStyle*,
                             kiv::BField& field, G3::IRenderData*) {
    QColor colour;
    // Returns before painting, so a value without a colour leaves the painter untouched.
    if (!fieldColour(field, colour)) return false;
    const QRectF swatch = swatchRect(size);
    painter->fillRect(swatch, colour);
    // Width 0 is a cosmetic pen in Qt, one pixel at any zoom. The outline follows the fill, and
    // without a brush it leaves the colour visible.
    painter->setPen(QPen(QColor(150, 150, 150, 255), 0));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(swatch);
    // The packed value 0x800000FF, for example, is labelled "[255,0,0](128)".
    drawLabel(painter, labelRect(size),
              QString("[%1,%2,%3](%4)")
                  .arg(colour.red())
                  .arg(colour.green())
                  .arg(colour.blue())
                  .arg(colour.alpha()));
    return true;
}

// Shows the stored value rather than the swatch's reading of it: a text is passed on unparsed,
// even when drawField finds no colour in it. A kind other than integer or text adds nothing.
void GColorRender::tooltip(G3::IController*, kiv::BField& field, QList<QVariant>& values) {
    if (!field.isValueValid()) {
        values.append(QString::fromStdWString(L"未定义"));
        return;
    }
    const int kind = fieldValueKind(field);
    if (kind == ValueKind::INTEGER) {
        const QColor colour = G3::unpackColor(static_cast<std::uint32_t>(field.toUInt32()));
        QString text = QString("%1,%2,%3").arg(colour.red()).arg(colour.green()).arg(colour.blue());
        // Alpha is mentioned only when it is 0: an opaque red reads "255,0,0", a fully transparent
        // one "255,0,0,0".
        if (colour.alpha() == 0) text += ",0";
        values.append(text);
    } else if (kind == ValueKind::TEXT) {
        values.append(QString::fromStdString(field.toString()));
    }
}

bool GFontRender::drawField(G3::IController*, QPainter* painter, const QSizeF& size, GCellStyle*,
                            kiv::BField& field, G3::IRenderData*) {
    if (!isTextValue(field)) return false;
    const QString text = QString::fromUtf8(field.toString().c_str());
    QFont font;
    // An empty text is refused before fromString gets to see it.
    if (text.isEmpty() || !font.fromString(text)) return false;
    QImage sample(16, 16, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; the transparent fill lets the cell background show around
    // the letter.
    sample.fill(Qt::transparent);
    {
        // The inner block ends this painter before the sample is drawn; an image should not be
        // read while a painter is still active on it.
        QPainter letter(&sample);
        letter.setRenderHints(QPainter::TextAntialiasing | QPainter::Antialiasing);
        QFont big = font;
        // The sample letter has a fixed size to suit the 16 x 16 image. Only the copy is changed,
        // so the label below still describes the stored font.
        big.setPointSize(13);
        letter.setFont(big);
        letter.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("A"));
    }
    painter->drawImage(swatchRect(size), sample);
    drawLabel(painter, labelRect(size),
              QString("[%1, %2]").arg(font.family()).arg(font.pixelSize()));
    return true;
}

bool GPenRender::drawField(G3::IController*, QPainter* painter, const QSizeF& size, GCellStyle*,
                           kiv::BField& field, G3::IRenderData*) {
    QPen pen;
    if (!isTextValue(field) || !G3::parsePenText(field.toString(), pen)) return false;
    // Caps the line at 4 units so that a thick pen does not fill the row; thinner pens keep their
    // width.
    if (pen.widthF() > 4) pen.setWidthF(4);
    painter->setPen(pen);
    painter->drawLine(QPointF(4, size.height() / 2), QPointF(size.width() - 4, size.height() / 2));
    return true;
}

bool GBrushRender::drawField(G3::IController*, QPainter* painter, const QSizeF& size, GCellStyle*,
                             kiv::BField& field, G3::IRenderData*) {
    // parseBrushText receives a solid brush to start from. The outline below clears the painter's
    // brush so that it does not cover the swatch.
    QBrush brush(Qt::SolidPattern);
    if (!isTextValue(field) || !G3::parseBrushText(field.toString(), brush)) return false;
    const QRectF swatch = swatchRect(size);
    painter->fillRect(swatch, brush);
    painter->setPen(QPen(QColor(150, 150, 150, 255), 0));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(swatch);
    return true;
}

bool GImage::drawNamed(G3::IController* controller, QPainter* painter, const QSizeF& size,
                       GCellStyle* style, const std::wstring& name) {
    QImage image;
    // A name the cache cannot resolve draws nothing; both callers in these renders ignore the
    // result, so the cell simply stays empty.
    if (!controller->cache()->getImage(name, image)) return false;
    style->drawImage(painter, QRectF(0.2, 0.2, size.width() - 0.4, size.height() - 0.4), image);
    return true;
}

bool GImage::drawField(G3::IController* controller, QPainter* painter, const QSizeF& size,
                       GCellStyle* style, kiv::BField& field, G3::IRenderData*) {
    const std::wstring name = field.toWString();
    // An empty name is a valid empty cell: true is returned without asking the cache.
    if (name.empty()) return true;
    const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    // Smooth scaling is switched on for this image only, and the caller's hint is restored whether
    // or not one was found.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    drawNamed(controller, painter, size, style, name);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    return true;
}

void GImage::draw(G3::IController* controller, QPainter* painter, const QSizeF& size,
                  GCellStyle* style, const std::wstring&) {
    // The text is ignored; only the width picks the placeholder, so 9.5 takes the small image and
    // 10 the big one.
    const wchar_t* name = size.width() < 10 ? L"kiv.grid3/resource/image_small.png"
                                            : L"kiv.grid3/resource/image_big.png";
    QImage image;
    if (!controller->cache()->getImage(name, image)) return;
    style->drawImage(painter, QRectF(0.1, 0.1, size.width() - 0.2, size.height() - 0.2), image);
}

void GImage::tooltip(G3::IController* controller, kiv::BField& field, QList<QVariant>& values) {
    const std::wstring name = field.toWString();
    QImage image;
    // Appends the image itself, not its name; an empty or unresolved name leaves the list as it
    // was.
    if (!name.empty() && controller->cache()->getImage(name, image)) values.append(image);
}

GImageGroup::GImageGroup(const kiv::data::Record& params) : GImage(ClickEditOnly) {
    for (unsigned int i = 0; i < params.count(); ++i) {
        std::wstring name;
        // An entry without "image" is skipped and leaves no gap: with images in entries 0 and 2
        // only, the value 1 selects the image of entry 2.
        if (params.at(i).getValueByName("image", name)) images_.push_back(name);
    }
}

// The value is a zero-based index; null when it is negative or past the end. The pointer refers
// into images_, which is filled only in the constructor and so does not move.
const std::wstring* GImageGroup::nameFor(kiv::BField& field) const {
    const int index = field.toInt32();
    if (index < 0 || index >= static_cast<int>(images_.size())) return nullptr;
    return &images_[static_cast<std::size_t>(index)];
}

bool GImageGroup::drawField(G3::IController* controller, QPainter* painter, const QSizeF& size,
                            GCellStyle* style, kiv::BField& field, G3::IRenderData*) {
    if (const std::wstring* name = nameFor(field))
        drawNamed(controller, painter, size, style, *name);
    return true;
}

void GImageGroup::tooltip(G3::IController* controller, kiv::BField& field,
                          QList<QVariant>& values) {
    QImage image;
    const std::wstring* name = nameFor(field);
    if (name != nullptr && controller->cache()->getImage(*name, image)) values.append(image);
}
