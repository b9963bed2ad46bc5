/*
 * Works out where the parts of a bind lie in their cell and, from that, paints them, finds the one
 * under a point and tells whether text was cut short. Bind::layout stores x and width in the parts
 * themselves. The same parts serve every record line and their widths depend on the line's text,
 * so paint, isElided and partAt each run layout before they use them. A part's x counts from the
 * left edge of the cell. Measuring and painting take their text from the same helpers, so the
 * widths match what is drawn.
 */
#include "kiv.grid3/engine/bindlayout.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>

#include "kiv.grid3/cells/gcache.h"
#include "kiv.grid3/cells/valuerenders.h"
#include "kiv.grid3/editor/ieditor.h"
#include "kiv.grid3/engine/garea.h"
#include "kiv.grid3/engine/ggrid.h"
#include "kiv.mvc3/idbview.h"
#include "kiv/base/result.h"
#include "kiv/base/textutils.h"
#include "kiv/runtime/language.h"
#include "kiv/store/bfield.h"
#include "kiv/store/bfielddefine.h"
#include "kiv/store/btablemetadefine.h"

namespace {

QString qtText(const std::wstring& text) {
    return QString::fromStdWString(text);
}

// A controller without a padding size counts as 0.
float paddingWidth(G3::IController* controller) {
    const QSize* padding = controller->textPadding();
    return padding != nullptr ? float(padding->width()) : 0.0f;
}

// The width of the text in the style's font at the controller's font scale.
float measuredTextWidth(GGrid* grid, const GCellStyle& style, const std::wstring& text) {
    return float(style.measureText(grid->fontScale(), grid->paintDevice(), qtText(text)).width());
}

// The text of a static text part (translated), of the row number, or of a header label; false
// for parts that show no text.
bool partText(GLineContext& line, const GAreaPart& part, std::wstring& text) {
    // True with an empty text still means the part has text of its own kind; false makes paint
    // draw nothing and layout skip the measuring.
    GGrid* grid = line.grid;
    switch (part.type) {
        case GAreaPart::StaticText:
            text = kiv::tr(grid->languageContext, part.text);
            return true;
        case GAreaPart::Expression:
            if (!line.record.isValid() || part.text != L"index") return false;
            text = std::to_wstring(line.row + 1);
            return true;
        case GAreaPart::Label:
        case GAreaPart::MultiSortLabel: {
            bool known = true;
            text = headerPartLabel(grid, part, known);
            // A field the table does not know still gets a heading: the part's own text or,
            // failing that, its key. tooltipValues leaves such a label out instead.
            if (!known) text = part.text.empty() ? part.key : part.text;
            return true;
        }
        default:
            return false;
    }
}

// The style a part draws with: the bind's when the grid assigned one to the field, else the
// part's own.
GCellStyle* drawingStyle(const GAreaPart& part) {
    // A bind style that points at its own cell's style means that nothing was assigned, so the
    // part keeps its own.
    const GArea::Bind* bind = part.bind;
    if (bind != nullptr && bind->cell != nullptr && bind->style != &bind->cell->style) {
        return bind->style;
    }
    return part.style;
}

// Whether the field of the part may be edited in the line's record.
bool mayEditField(GGrid* grid, const kiv::BField& field) {
    // The grid, the presence of a real definition and that definition all have to agree. Painting
    // uses this to decide whether a value may offer the clear mark.
    return !grid->isReadOnly() && field.realDefine().isValid() && field.realDefine().editable();
}

}  // namespace

// 96 dots per inch give 1.0 and 192 give 0.5. A device that reports 0 or less gets 1.0 instead of
// a division by zero.
double fontScaleForDpi(int logicalDpiX) {
    return logicalDpiX > 0 ? 96.0 / logicalDpiX : 1.0;
}

// known turns false only when the tree has data and its table lacks the field. Without data the
// part's own text is returned as known, so headers have a text before anything is loaded.
std::wstring headerPartLabel(GGrid* grid, const GAreaPart& part, bool& known) {
    known = true;
    const kiv::BTree& tree = grid != nullptr ? grid->dataTree() : kiv::BTree::nil();
    if (!tree.isValid() || !tree.hasData()) return part.text;
    const kiv::BTableMetaDefine& table = tree.metaDefine();
    const kiv::BFieldDefine& field =
        table.isValid() ? table.findWithRef(part.key) : kiv::BFieldDefine::nil();
    if (!field.isValid()) {
        known = false;
        return part.text;
    }
    const std::string context = kiv::toString(table.id());
    std::wstring label = kiv::tr(context, field.define().label());
    // For the type part of a dynamic field, the label of its type field is added directly behind
    // the field's own label, each translated by itself.
    if (field.define().fieldType() == kiv::BFIELD_DYNAMIC &&
        kiv::BMetaDefine::getDynamicFieldNameType(part.key) == kiv::DYNAMIC_TYPE_PART) {
        const kiv::BMetaDefine::Field& typeField = field.define().dynamicTypeField();
        if (typeField.isValid()) label += kiv::tr(context, typeField.label());
    }
    return label;
}

// False means there are no parts, and callers must stop then: paint goes on to use the first part
// without another check.
bool GArea::Bind::layout(GLineContext& line, const QRectF& cellRect, const QRectF&) {
    GGrid* grid = line.grid;
    const int n = int(parts.size());
    grid->setTextMode(n);
    if (n == 0) return false;
    const float padding = paddingWidth(grid);
    if (n == 1) {
        // A single part needs no sharing out. A fixed one keeps its preferred size where the
        // style's alignment puts it. Any other fills the cell: at 100 wide with margins of 2 and 2
        // and a padding of 1, x is 1 and the width 95.
        Part& p = *parts.front();
        if (p.sizePolicy == Part::Fixed) {
            const QRectF placed = style->alignRect(cellRect, p.preferredWidth, p.preferredHeight);
            p.x = float(placed.left() - cellRect.left());
            p.width = float(placed.width());
        } else {
            p.x = padding;
            p.width = float(cellRect.width()) - (style->marginLeft + style->marginRight) - p.x;
        }
        return true;
    }
    const QRectF content = cellRect.adjusted(style->marginLeft, style->marginTop,
                                             -style->marginRight, -style->marginBottom);
    const float avail = float(content.width());
    float total = 0;
    int expanding = 0;
    // The first pass gives each part its preferred width plus its margins and counts the parts
    // that can grow.
    for (const auto& part : parts) {
        part->width = part->style->marginLeft + part->preferredWidth + part->style->marginRight;
        total += part->width;
        if (part->sizePolicy == Part::Expanding) ++expanding;
    }
    // Parts that already need the whole content width keep these widths; nothing is measured and
    // no room is shared out.
    if (total >= avail) return true;
    float remaining = avail;
    float x = 0;
    const float pad = 2 * padding + 0.1f;
    for (const auto& part : parts) {
        Part& p = *part;
        // Only automatic parts are fitted to their text. Fixed and expanding ones keep the width
        // of the first pass.
        if (p.sizePolicy == Part::Automatic) {
            const float w = p.width;
            const float edges = p.style->marginLeft + pad + 1 + p.style->marginRight;
            float m = w;
            std::wstring text;
            if (p.type == Part::Field || p.type == Part::MeasuredField) {
                kiv::BField field;
                if (line.record.isValid() && line.record.getValue(p.key, field) &&
                    grid->fieldText(field, text)) {
                    // Works on a copy, so the scaling does not build up in the style's font from
                    // one layout to the next.
                    QFont font = p.style->font;
                    font.setPointSizeF(font.pointSizeF() * grid->fontScale());
                    const QFontMetricsF metrics = grid->paintDevice() != nullptr
                                                      ? QFontMetricsF(font, grid->paintDevice())
                                                      : QFontMetricsF(font);
                    m = edges + float(metrics.boundingRect(QRectF(), 0x341, qtText(text)).width());
                }
            } else if (partText(line, p, text)) {
                m = edges + measuredTextWidth(grid, *p.style, text);
            }
            // The render gets the width found so far and may ask for more beside the text.
            if (G3::IRender* render = p.render(grid)) {
                m += float(render->extraWidth(grid, p.style, m));
            }
            // Kept before the preferred width is applied, so it holds what the content itself
            // needs. With a preferred width of 20, content of 12.5 gives a measured 12.5 and a
            // part at least 20 wide, while content of 34 counts as 34.
            p.measuredWidth = m;
            m = std::max(m, p.preferredWidth);
            if (m <= w) {
                remaining += w - m;
                p.width = m;
            } else {
                p.width = m;
                if (m < remaining) {
                    remaining -= m;
                } else {
                    p.width = remaining;
                }
            }
        }
        remaining -= p.width;
        p.x = x;
        x += p.width;
    }
    if (expanding > 0) {
        const Part& last = *parts.back();
        // The room behind the last part is split evenly. With 100 of content width, parts ending
        // at 70 and two that expand, each share is 15.
        const float share = (float(content.width()) - (last.x + last.width)) / expanding;
        if (share > 0) {
            float shift = 0;
            for (const auto& part : parts) {
                // The shift is applied before the part's own share is added to it, so an expanding
                // part moves only by the shares of those before it. In the example above, parts
                // behind the first one move by 15 and parts behind the second by 30.
                part->x += shift;
                if (part->sizePolicy != Part::Expanding) continue;
                part->width += share;
                shift += share;
            }
        }
    }
    return true;
}

// The order gives the layers: hover fill and sort triangle first, then the parts, then the check
// box on top of them.
void GArea::Bind::paint(GLineContext& line, QPainter* painter, const QRectF& cellRect,
                        const QRectF& clip) {
    if (!layout(line, cellRect, clip)) return;
    GGrid* grid = line.grid;
    const Part& first = *parts.front();
    const float left = float(cellRect.left()) + first.x;
    const float top = float(cellRect.top()) + style->marginTop;
    const float height = float(cellRect.height()) - style->marginTop - style->marginBottom;
    // Limits drawing to the visible piece of this cell, so a part wider than its cell does not run
    // into the next one.
    painter->setClipRect(clip.intersected(cellRect));
    const bool decorated =
        (kind == SortHeader || kind == MultiSortHeader) && majorPart != nullptr && !grid->formMode;
    if (decorated) {
        const bool hovered = grid->view.selection.hoveredPart != nullptr &&
                             grid->view.selection.hoveredPart->bind == this;
        const QRectF area(left, top, cellRect.width() - first.x, height);
        // The hover fill is drawn in by one unit of the scaled drawing on each side; at a unit
        // scale of 4 that is 0.25.
        const double unit = 1.0 / grid->unitScale();
        if (hovered) {
            painter->fillRect(area.adjusted(unit, unit, -unit, -unit), QColor(220, 252, 220, 220));
        }
        std::wstring sortedField;
        bool ascending = false;
        kiv::mvc3::IDBView* view = grid->boundView();
        // The view is asked for its sort field only when the header is sortable. The comparison
        // uses the key without a prefix, the form createBind hands to setSortField.
        const bool sorted = (flags & Sortable) != 0 && view != nullptr &&
                            view->getSortField(sortedField, ascending) == kiv::RESULT_OK &&
                            sortedField == majorPart->key;
        // A sorted column shows its direction even while hovered; the neutral triangle appears
        // only on a hovered column that is not the sorted one. Either sits 4 wide and 4.5 from the
        // right edge.
        if ((sorted || hovered) && grid->hasTriangleImages()) {
            painter->translate(area.topLeft());
            if (sorted) {
                const QImage* image =
                    grid->triangleImage(ascending ? GGrid::SortUp : GGrid::SortDown);
                style->drawImage(painter, QRectF(area.width() - 4 - 0.5, 0, 4, height), *image);
            } else {
                style->drawImage(painter, QRectF(QRect(int(area.width() - 4.5), 0, 4, int(height))),
                                 *grid->triangleImage(GGrid::SortNone));
            }
            // The shift has to be undone here because the parts are placed in the coordinates of
            // the whole grid.
            painter->translate(-area.topLeft());
        }
    }
    float x = left;
    for (const auto& part : parts) {
        // Parts left without width are not drawn and take no room.
        if (part->width <= 0.0001f) continue;
        // drawingStyle reads the style through this pointer, and the hover test above compares it,
        // so it has to be set before the part paints.
        part->bind = this;
        part->paint(line, painter, QRectF(x, top, part->width, height), clip);
        x += part->width;
    }
    if (decorated && grid->fieldCheckable && checkable) {
        // The box is 11 wide, ends 1.5 before the right edge and is centred in height: in a cell
        // 21 high it starts 5 below the top.
        const QPointF at(cellRect.right() - 11 - 1.5,
                         cellRect.top() + (cellRect.height() - 11) * 0.5);
        painter->translate(at);
        GCheckBoxRender::drawCheck(grid, painter, QSizeF(11, 11), style, checked);
        painter->translate(-at);
    }
    // Clipping is switched off, not put back to what it was, so a caller with a clip of its own
    // has to set it again.
    painter->setClipping(false);
}

// Either places the waiting editor over the part or draws the part, never both.
void GAreaPart::paint(GLineContext& line, QPainter* painter, const QRectF& partRect,
                      const QRectF& clip) {
    GGrid* grid = line.grid;
    GCellStyle* drawn = drawingStyle(*this);
    const float padding = paddingWidth(grid);
    GCache* cache = grid->cache();
    G3::IEditor* editor = cache->currentEditor();
    // An inline editor is placed by the part it belongs to, matched by record and key. In form
    // mode the record is not compared. Labels are left out because a header can carry the same key
    // as the field being edited.
    if (type != Label && editor != nullptr && cache->awaitsPlacement() && editor->isInline() &&
        (editor->recordId == line.record.id() || grid->formMode) && editor->fieldName == key) {
        const float s = grid->unitScale();
        // Turns grid units into widget pixels and widens the result by the padding and margins.
        // With left 10, scale 4, padding 2 and a left margin of 1, the editor starts at 40 - 2 - 1
        // = 37.
        const auto place = [&](const QRectF& r) {
            return QRect(int(r.left() * s - padding - drawn->marginLeft),
                         int(r.top() * s + drawn->marginTop + 1),
                         int(r.width() * s + 2 * padding + drawn->marginLeft + drawn->marginRight),
                         int(r.height() * s + drawn->marginTop + drawn->marginBottom + 0.5));
        };
        cache->placeEditor(place(partRect), place(clip), drawn);
        return;
    }
    // From here on, drawing starts at the part's own corner. The cases below leave with break, not
    // return, so that the translation at the end is undone.
    painter->translate(partRect.topLeft());
    const QRectF box(0, 0, partRect.width(), partRect.height());
    std::wstring text;
    switch (type) {
        case Field: {
            G3::IRender* found = render(grid);
            kiv::BField field;
            const bool hasValue = line.record.isValid() && line.record.getValue(key, field);
            if (found != nullptr && hasValue) {
                found->drawField(grid, painter, box.size(), drawn, field, this);
            }
            if (!hasEditor()) break;
            // c is the left edge of the next mark, counted in from the right. With a box 60 wide
            // the clear cross takes 55 to 59 and pushes the list mark to 50; without the cross the
            // list mark itself starts at 55.
            double c = box.width() - 5;
            // Divided by the painter's scale so that the line stays about 1.5 device pixels wide:
            // 0.375 at a scale of 4. The lower bound avoids a division by zero.
            const double penWidth = 1.5 / std::max(painter->transform().m11(), 0.0001);
            const GRowSelection& hover = grid->view.selection;
            // The record id has to match too, since one part object stands for its field in every
            // line.
            const bool hoveredHere = hover.hoveredPart == this && hover.highlight &&
                                     hover.hoveredRecordId == line.record.id();
            if (grid->supportClearField && hasValue && field.isValueValid() && hoveredHere &&
                mayEditField(grid, field)) {
                painter->save();
                painter->setRenderHint(QPainter::Antialiasing, true);
                painter->fillRect(QRectF(c, (box.height() - 4) / 2, 4, 4), Qt::white);
                painter->setPen(QPen(QColor(255, 50, 50), penWidth));
                const QRectF cross(c + 0.5, (box.height() - 3) / 2, 3, 3);
                painter->drawLine(cross.topLeft(), cross.bottomRight());
                painter->drawLine(cross.topRight(), cross.bottomLeft());
                painter->restore();
                c -= 5;
            }
            if (listEditor) {
                const QColor fill = drawn->fillMode != GCellStyle::NoFill
                                        ? drawn->fillColor
                                        : *grid->backgroundColor();
                // The ink follows the fill behind the mark: white on a dark fill, translucent
                // black on a light one. A style without fill goes by the grid's background.
                const QColor ink =
                    fill.lightness() < 128 ? QColor(Qt::white) : QColor(0, 0, 0, 200);
                const QRectF mark(c, (box.height() - 1.25) / 2, 2.5, 1.25);
                painter->save();
                painter->setRenderHint(QPainter::Antialiasing, true);
                painter->setPen(QPen(ink, penWidth));
                painter->drawPolyline(QPolygonF(
                    {mark.topLeft(), QPointF(mark.center().x(), mark.bottom()), mark.topRight()}));
                painter->restore();
            }
            break;
        }
        case Image: {
            QImage image;
            // An image the cache does not deliver leaves the box empty.
            if (cache->getImage(this->text, image)) {
                drawn->drawImage(painter, box, image);
            }
            break;
        }
        default:
            // Spacers and measured fields end up here too and draw nothing, as partText has no
            // text for them.
            if (partText(line, *this, text)) {
                drawn->drawText(grid->fontScale(), painter, box, qtText(text),
                                cache->paintedLines());
            }
            break;
    }
    painter->translate(-partRect.topLeft());
}

// Finds out by drawing: drawField and drawText report whether everything fitted, so the test
// follows the same rules as the painting. The painter is only a means to that end.
bool GAreaPart::isElided(GLineContext& line, QPainter* painter, const QRectF& partRect) {
    GGrid* grid = line.grid;
    GCellStyle* drawn = drawingStyle(*this);
    painter->translate(partRect.topLeft());
    const QRectF box(0, 0, partRect.width(), partRect.height());
    bool elided = false;
    std::wstring text;
    if (type == Field) {
        G3::IRender* found = render(grid);
        kiv::BField field;
        if (found != nullptr && line.record.isValid() && line.record.getValue(key, field)) {
            elided = !found->drawField(grid, painter, box.size(), drawn, field, nullptr);
        }
    } else if (partText(line, *this, text)) {
        elided = !drawn->drawText(grid->fontScale(), painter, box, qtText(text));
    }
    painter->translate(-partRect.topLeft());
    return elided;
}

bool GArea::Bind::isElided(GLineContext& line, const QRectF& cellRect, const QRectF& clip) {
    if (parts.empty() || !layout(line, cellRect, clip)) return false;
    // One pixel is enough, because only the return values matter and drawing outside the image is
    // dropped. The grid's unit scale is still applied, so that the parts are drawn at the size
    // they have on screen.
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    const float scale = line.grid->unitScale();
    painter.scale(scale, scale);
    float x = float(cellRect.left()) + parts.front()->x;
    float room = float(cellRect.width());
    for (const auto& part : parts) {
        if (part->width <= 0.0001f) continue;
        const bool elided =
            part->isElided(line, &painter,
                           QRectF(x, cellRect.top() + style->marginTop, part->width,
                                  cellRect.height() - style->marginBottom - style->marginTop));
        room -= part->width;
        if (elided && room < part->width) return true;
        x += part->width;
    }
    return false;
}

// Appends what the part has to show, in Qt values of different kinds: text as strings, images as
// QImage. A part without a value adds nothing, so the list can stay empty.
void GAreaPart::tooltipValues(GLineContext& line, QList<QVariant>& out) {
    GGrid* grid = line.grid;
    switch (type) {
        case Field: {
            G3::IRender* found = render(grid);
            kiv::BField field;
            if (found != nullptr && line.record.isValid() && line.record.getValue(key, field)) {
                found->tooltip(grid, field, out);
            }
            return;
        }
        case StaticText:
            out.append(qtText(kiv::tr(grid->languageContext, text)));
            return;
        case Image: {
            QImage image;
            if (grid->cache()->getImage(text, image)) out.append(image);
            return;
        }
        case Expression:
            if (line.record.isValid() && text == L"index")
                out.append(QString::number(line.row + 1));
            return;
        case Label:
        case MultiSortLabel: {
            bool known = true;
            const std::wstring label = headerPartLabel(grid, *this, known);
            // A heading that fell back to its key or own text for lack of a field is not worth a
            // tooltip and is left out.
            if (known) out.append(qtText(label));
            return;
        }
        default:
            return;
    }
}

void GArea::Bind::tooltipValues(GLineContext& line, QList<QVariant>& out) {
    for (const auto& part : parts) part->tooltipValues(line, out);
}

// Null means there are no parts or the point lies beside them. Only the horizontal position is
// looked at; the caller has to know that the point is in this cell.
GAreaPart* GArea::Bind::partAt(GLineContext& line, const QRectF& cellRect, const QRectF& clip,
                               const QPointF& pos, bool& onMarker) {
    onMarker = false;
    if (!layout(line, cellRect, clip)) return nullptr;
    const float d = float(pos.x() - cellRect.left());
    for (const auto& part : parts) {
        // Both ends count as inside, so a point on the edge shared by two parts goes to the left
        // one.
        if (part->x > d || d > part->x + part->width) continue;
        // The marker zone is the last 6 units of a part with an editor: in a part from 0 to 60, a
        // point at 55 is on it and one at 54 is not.
        onMarker = part->hasEditor() && part->x + part->width - d < 6;
        return part.get();
    }
    return nullptr;
}

// Zone 2 is the strip at the right edge, 1 the check box and 0 the rest. The edge is tested first
// and so wins where the two overlap. In a checkable header 100 wide, 97 gives 2, 90 gives 1 and 50
// gives 0; without check boxes 90 gives 0 as well.
int GArea::Bind::headerZone(GGrid* grid, const QRectF& cellRect, const QPointF& pos) const {
    const float d = float(pos.x() - cellRect.left());
    if (d > float(cellRect.width()) - 4 - 1) return 2;
    if (grid != nullptr && grid->fieldCheckable && d > float(cellRect.width()) - 12) return 1;
    return 0;
}
