/*
 * Paints cells that look like closed drop-downs. setValue, and setAttribute for the enumeration,
 * fill a render's state; createRenderData hands that state out and setRenderData puts it back
 * before a draw. The date render turns its value into text as soon as it is set, while the
 * enumeration render looks up its label when it draws. Both end in paintDropDown.
 */
#include "kiv.mvc/cell/dropdownrenders.h"

#include <QDate>
#include <QPainter>
#include <QPolygon>
#include <QString>

#include "kiv.grid/istyle.h"
#include "kiv.gui/input/iformats.h"
#include "kiv.mvc/cell/renderdata.h"
#include "kiv.mvc/format/datevalue.h"

namespace kiv::mvc {

namespace {

// The triangle at the right edge and the text left of it, in the cell style.
void paintDropDown(const DrawContext& context, const std::wstring& text) {
    QPainter* painter = context.painter;
    auto* style = grid::IStyle::cast(context.style);
    int textWidth = 0;
    int textHeight = 0;
    if (style != nullptr) style->textSize(text, textWidth, textHeight);
    const int width = context.width;
    const int height = context.height;
    // In a cell 100 wide and 23 high, middle is 10 and the corners are (86, 9), (92, 9) and (89,
    // 12): a triangle pointing down with 8 pixels free at its right.
    const int middle = (height - 3) / 2;
    const QPolygon triangle({QPoint(width - 14, middle - 1), QPoint(width - 8, middle - 1),
                             QPoint(width - 11, middle + 2)});
    // The black pen and brush must not leak into the text or into later painting.
    painter->save();
    painter->setPen(QColor(0, 0, 0, 255));
    painter->setBrush(QBrush(QColor(0, 0, 0, 255), Qt::SolidPattern));
    painter->drawPolygon(triangle, Qt::OddEvenFill);
    painter->restore();
    if (style != nullptr) {
        // Centred by the measured height: a text 13 high in a cell 23 high gets 10 / 2 + 1 = 6 as
        // its y. Without a style only the triangle is painted.
        style->drawText(painter, 5, (height - textHeight) / 2 + 1, width - 10, height, text);
    }
}

}  // namespace

RESULT DateRenderImpl::setValue(const std::string&, const data::Variant& value) {
    // A formatter takes over completely: its result is returned as it is, and the date reading
    // below is not tried when it fails.
    if (auto* formator = gui::IFormator::cast(formator_.get()))
        return formator->format(value, text_);
    QDate date;
    if (!readDateValue(value, date)) {
        text_.clear();
        return RESULT_NONE;
    }
    text_ = date.toString(QStringLiteral("yyyy-MM-dd")).toStdWString();
    return RESULT_OK;
}

RESULT DateRenderImpl::setRenderData(int, int, ComponentData* data) {
    // Null, or data made by another kind of render, fails the cast and leaves the text alone.
    const auto* saved = dynamic_cast<const TextRenderData*>(data);
    if (saved == nullptr) return RESULT_NONE;
    text_ = saved->text;
    return RESULT_OK;
}

RESULT DateRenderImpl::createRenderData(int, int, ComponentData*& data) {
    data = new TextRenderData(this, text_);
    return RESULT_OK;
}

RESULT DateRenderImpl::draw(const DrawContext* context) {
    if (context == nullptr || context->painter == nullptr) return RESULT_NONE;
    context->painter->setBrush(Qt::NoBrush);
    paintDropDown(*context, text_);
    return RESULT_OK;
}

RESULT EnumComboBoxRenderImpl::setValue(const std::string& name, const data::Variant& value) {
    if (name == "value") value_ = value;
    return RESULT_OK;
}

RESULT EnumComboBoxRenderImpl::setAttribute(const std::string& name, const data::Variant& value) {
    // A name other than "define" changes nothing and still answers RESULT_OK.
    definition_.apply(name, value);
    return RESULT_OK;
}

RESULT EnumComboBoxRenderImpl::setRenderData(int, int, ComponentData* data) {
    const auto* saved = dynamic_cast<const EnumRenderData*>(data);
    if (saved == nullptr) return RESULT_NONE;
    value_ = saved->value;
    // Also rebuilds the choices, so the restored value is matched against its own define.
    definition_.restore(saved->define);
    return RESULT_OK;
}

RESULT EnumComboBoxRenderImpl::createRenderData(int, int, ComponentData*& data) {
    data = new EnumRenderData(this, value_, definition_.define());
    return RESULT_OK;
}

RESULT EnumComboBoxRenderImpl::draw(const DrawContext* context) {
    if (context == nullptr || context->painter == nullptr) return RESULT_NONE;
    // Looked up on each draw, so value and define may arrive in either order. A value that matches
    // no choice paints just the triangle.
    paintDropDown(*context, definition_.labelOf(value_));
    return RESULT_OK;
}

}  // namespace kiv::mvc
