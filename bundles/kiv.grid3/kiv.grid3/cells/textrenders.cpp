/*
 * Paints cell values as text: plain, on a rounded badge, as a number with two decimals, or as
 * HTML. The plain paths get the display text from the controller and go through drawStyleText,
 * which reuses line layouts from the cache. The HTML paths go through drawDocument on a document
 * that the render owns and refills for each paint. An invalid value ends a field paint early with
 * false.
 */
#include "kiv.grid3/cells/textrenders.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>

#include "kiv.grid3/cells/gcache.h"
#include "kiv.grid3/data/icontroller.h"
#include "kiv.grid3/value/cellstyle.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/store/bfield.h"
#include "kiv/store/bfielddefine.h"
#include "kiv/support/format.h"

namespace {

// A document that answers every resource with an empty one: cell texts come from record data
// and must not reach files or the network. An image must be answered with a (transparent)
// image, else the text layout loads the named file itself.
class ClosedTextDocument : public QTextDocument {
public:
    // Nearly removes the margin, which Qt sets to 4 by default and which would push the text in
    // from the cell's edge.
    ClosedTextDocument() { setDocumentMargin(0.1); }

protected:
    QVariant loadResource(int type, const QUrl&) override {
        if (type != QTextDocument::ImageResource) return QVariant(QString());
        QImage blank(1, 1, QImage::Format_ARGB32);
        // A new QImage has uninitialized pixels, so without the fill the placeholder could show as
        // a stray dot.
        blank.fill(Qt::transparent);
        return QVariant(blank);
    }
};

QString toText(const std::wstring& text) {
    return QString::fromStdWString(text);
}

// The text in the cell style: wrapped in text mode 1, else one line; from the lines the
// controller's cache keeps.
bool drawStyleText(G3::IController* controller, QPainter* painter, const QRectF& rect,
                   GCellStyle* style, const std::wstring& text) {
    GCache* cache = controller->cache();
    if (controller->textMode() == 1) {
        return style->drawElidedText(controller->fontScale(), painter, rect, toText(text),
                                     cache != nullptr ? &cache->paintedLines() : nullptr);
    }
    // This overload takes the line cache by reference and so needs a cache to exist; the elided
    // one above accepts a null pointer instead.
    if (cache != nullptr) {
        return style->drawText(controller->fontScale(), painter, rect, toText(text),
                               cache->paintedLines());
    }
    return style->drawText(controller->fontScale(), painter, rect, toText(text));
}

// In a 100 x 20 cell the dotted line runs from (2, 15) to (96, 15).
void drawMissingTextMark(QPainter* painter, const QSizeF& size) {
    painter->setPen(G3::missingTextPen());
    painter->drawLine(QPointF(2, size.height() - 5), QPointF(size.width() - 4, size.height() - 5));
}

// Adds nothing when the value is invalid or the controller has no text for it.
void appendDisplayText(G3::IController* controller, kiv::BField& field, QList<QVariant>& values) {
    std::wstring text;
    if (field.isValueValid() && controller->fieldText(field, text)) values.append(toText(text));
}

// The document is reused from cell to cell, so font, content and page size are set anew each time.
// It is laid out once at the cell size to learn how much room it needs, aligned by the style, and
// then laid out again at the final size.
void drawDocument(QTextDocument& document, QPainter* painter, const QSizeF& size, GCellStyle* style,
                  const std::wstring& text) {
    document.setDefaultFont(style->font);
    document.setHtml(toText(text));
    document.setPageSize(size);
    const QSizeF needed = document.size();
    QRectF placed = style->alignRect(QRectF(QPointF(0, 0), size), needed.width(), needed.height());
    // Content larger than the cell may be aligned to a negative offset; it is moved to 0 so that
    // its beginning stays visible. setLeft and setTop keep the opposite edge and so change the
    // size, which is why height and width are worked out afterwards.
    placed.setLeft(std::max(0.0, placed.left()));
    placed.setTop(std::max(0.0, placed.top()));
    // At least the needed height, otherwise at most the cell's: a needed height of 30 in a cell of
    // 20 gives 30, and the painter's clip has to cut the rest.
    placed.setHeight(std::max(std::min(placed.height(), size.height()), needed.height()));
    placed.setWidth(std::max(std::min(placed.width(), size.width()), needed.width()));
    painter->translate(placed.topLeft());
    document.setPageSize(placed.size());
    // The clip rectangle is read after the translation because drawContents expects it in the
    // document's coordinates.
    document.drawContents(painter, painter->clipBoundingRect());
    // Undoes the shift by hand, as the painter's state is not saved here.
    painter->translate(-placed.topLeft());
}

}  // namespace

namespace G3 {

// Built on the first call and then shared by reference.
const QPen& missingTextPen() {
    static const QPen pen(QBrush(QColor(120, 120, 255, 255)), 1, Qt::DotLine);
    return pen;
}

}  // namespace G3

bool GTextRender::drawField(G3::IController* controller, QPainter* painter, const QSizeF& size,
                            GCellStyle* style, kiv::BField& field, G3::IRenderData*) {
    if (!field.isValueValid()) return false;
    std::wstring text;
    if (controller->fieldText(field, text)) {
        return drawStyleText(controller, painter, QRectF(QPointF(0, 0), size), style, text);
    }
    // The value is valid but the controller has no text for it, so a dotted line shows that
    // something is there.
    drawMissingTextMark(painter, size);
    return false;
}

void GTextRender::draw(G3::IController* controller, QPainter* painter, const QSizeF& size,
                       GCellStyle* style, const std::wstring& text) {
    drawStyleText(controller, painter, QRectF(QPointF(0, 0), size), style, text);
}

void GTextRender::tooltip(G3::IController* controller, kiv::BField& field,
                          QList<QVariant>& values) {
    if (!field.isValueValid()) return;
    const std::string key = field.objectId();
    // The logic definition is read only for a bound field; an unbound one passes an empty name.
    const std::wstring name = field.isBound() ? field.logicDefine().name() : std::wstring();
    std::wstring text;
    // The controller's own tool tip wins; the display text is the fallback.
    if (controller->fieldTooltip(&key, &name, &text)) {
        values.append(toText(text));
        return;
    }
    appendDisplayText(controller, field, values);
}

bool GHintTextRender::drawField(G3::IController* controller, QPainter* painter, const QSizeF& size,
                                GCellStyle* style, kiv::BField& field, G3::IRenderData* part) {
    if (!field.isValueValid()) return false;
    std::wstring text;
    if (!controller->fieldText(field, text)) {
        drawMissingTextMark(painter, size);
        return false;
    }
    // The scaled font size is the unit for the badge: half of it is left free on each side of the
    // text, and extraWidth adds the same total to the measured width.
    const double b = style->font.pointSizeF() * controller->fontScale();
    QColor badge(230, 230, 230, 255);
    if (part != nullptr) {
        const kiv::data::Variant& colour = part->renderOptions().getValueByName("color");
        // The number is read with its alpha byte: 0xFFE6E6E6 equals the default grey, while a top
        // byte of 0 makes the badge fully transparent.
        if (colour.isValid()) badge.setRgba(static_cast<QRgb>(colour.toUInt32()));
    }
    const QRectF inner(b * 0.5, 0, size.width() - b, size.height());
    QRectF bounds;
    // Measures in the same mode that drawStyleText paints in, so that the badge fits the text.
    if (controller->textMode() == 1) {
        style->textFitsWrapped(controller->fontScale(), painter, inner, toText(text), bounds);
    } else {
        style->textFitsLine(controller->fontScale(), painter, inner, toText(text), bounds);
    }
    const QBrush savedBrush = painter->brush();
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    painter->setBrush(QBrush(badge));
    painter->setPen(Qt::NoPen);
    painter->setRenderHint(QPainter::Antialiasing, true);
    const double height = 1.4 * b;
    const double width = bounds.width() + b;
    // Relative radii are percentages of half the sides, so the horizontal one is scaled by height
    // over width to keep the corners round. With b = 10 and a text 40 wide the badge is 50 x 14:
    // the radii are 22 and 80 percent, or 5.5 and 5.6. The test on width avoids a division by
    // zero.
    painter->drawRoundedRect(QRectF(0, (size.height() - height) * 0.5, width, height),
                             static_cast<int>(height * 80 / (width > 0 ? width : 1)), 80,
                             Qt::RelativeSize);
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
    painter->setBrush(savedBrush);
    // Painted after the badge so that the text lies on top of it.
    return drawStyleText(controller, painter, inner, style, text);
}

double GHintTextRender::extraWidth(G3::IController* controller, GCellStyle* style, float) {
    return style->font.pointSizeF() * controller->fontScale();
}

bool GDesignPartRender::drawField(G3::IController* controller, QPainter* painter,
                                  const QSizeF& size, GCellStyle* style, kiv::BField& field,
                                  G3::IRenderData*) {
    if (!field.isValueValid()) return false;
    std::wstring text;
    // Unlike GTextRender, a missing text leaves no mark in the cell.
    if (!controller->fieldText(field, text)) return false;
    return drawStyleText(controller, painter, QRectF(QPointF(0, 0), size), style, text);
}

void GDesignPartRender::tooltip(G3::IController* controller, kiv::BField& field,
                                QList<QVariant>& values) {
    appendDisplayText(controller, field, values);
}

bool GFloatText::drawField(G3::IController* controller, QPainter* painter, const QSizeF& size,
                           GCellStyle* style, kiv::BField& field, G3::IRenderData*) {
    if (!field.isValueValid()) return false;
    // Formats the number itself instead of asking the controller for the display text, so 3
    // appears as "3.00". No line cache is handed over.
    return style->drawText(controller->fontScale(), painter, QRectF(QPointF(0, 0), size),
                           toText(kiv::formatWString(L"%.2f", field.toDouble())));
}

// Paints the text as given, without the two-decimal formatting of drawField.
void GFloatText::draw(G3::IController* controller, QPainter* painter, const QSizeF& size,
                      GCellStyle* style, const std::wstring& text) {
    style->drawText(controller->fontScale(), painter, QRectF(QPointF(0, 0), size), toText(text));
}

GRichTextRender::GRichTextRender()
    : G3::IRender(Shared | ClickEditOnly), document_(std::make_unique<ClosedTextDocument>()) {}

GRichTextRender::~GRichTextRender() = default;

bool GRichTextRender::measureWidth(G3::IController*, GCellStyle*, kiv::BField&, float available,
                                   float& width) {
    // Claims the whole width on offer, since wrapped HTML has no single natural width.
    width = available;
    return true;
}

bool GRichTextRender::drawField(G3::IController* controller, QPainter* painter, const QSizeF& size,
                                GCellStyle* style, kiv::BField& field, G3::IRenderData*) {
    if (!field.isValueValid()) return false;
    std::wstring text;
    // Returns before the document is touched, leaving the cell empty without a mark.
    if (!controller->fieldText(field, text)) return false;
    drawDocument(*document_, painter, size, style, text);
    return true;
}

void GRichTextRender::draw(G3::IController*, QPainter* painter, const QSizeF& size,
                           GCellStyle* style, const std::wstring& text) {
    drawDocument(*document_, painter, size, style, text);
}

void GRichTextRender::tooltip(G3::IController* controller, kiv::BField& field,
                              QList<QVariant>& values) {
    appendDisplayText(controller, field, values);
}

// The base constructor has already created the document, and drawDocument does not touch the text
// option, so turning wrapping off once here is enough.
GRichTextLineRender::GRichTextLineRender() {
    QTextOption option = document_->defaultTextOption();
    option.setWrapMode(QTextOption::NoWrap);
    document_->setDefaultTextOption(option);
}
