/*
 * Converts between kx variables and the records a property grid shows and edits. On the way out
 * fillValueRow writes a row's type, value and member rows; on the way back convertValue rebuilds a
 * whole value, convertSubValue changes one member inside an existing composite, and
 * convertEnumerated goes by a kind its caller passes in. The type names written to the rows are
 * the keys the conversions look up after cutting the view's prefix, so both sides must change
 * together. registerEnumeration adds what an enumerated row needs to the definitions, from two
 * templates parsed in the constructor.
 */
#include "kiv.pxlt/properties/propertytemplates.h"

#include <QConicalGradient>
#include <QFontDatabase>
#include <QLinearGradient>
#include <QRadialGradient>
#include <cstdint>
#include <cwchar>
#include <iterator>

#include "kiv.pxlt/properties/displaytexts.h"
#include "kiv/base/textutils.h"
#include "kiv/data/variant.h"
#include "kiv/log/log.h"
#include "kiv/runtime/language.h"
#include "kx/base/datetime.h"
#include "kx/base/encoding.h"
#include "kx/data/data.h"
#include "kx/value/parametertable.h"
#include "kx/value/themecolor.h"
#include "kx/value/variable.h"

namespace kiv::pxlt {

namespace {

using kx::ParameterTable;
using type::DATA_TYPE;

constexpr const wchar_t* kTemplateChannel = L"元件设计";
constexpr float kTemplateLogLevel = 3;
// Decimals in the one-line point, size and rectangle texts only; the member rows below them carry
// the unrounded doubles.
constexpr int kDisplayPrecision = 2;
// Switching bold on or off overwrites the weight with one of these two numbers, so a font with
// another weight does not get it back when bold is switched off again.
constexpr int kBoldWeight = 75;
constexpr int kNormalWeight = 50;

// Pattern for the meta of an enumerated property. The order of the fields matters: the constructor
// and addEnumMeta reach the "value" field by its index 2 to replace its metameta, so a field put
// before it would receive the enumeration type instead.
const char* const kMetaTemplateText =
    "meta{ wstring name=\"PEN_STYLE\";"
    " field{ wstring label=\"name\"; wstring metameta=\"string\"; wstring name=\"name\"; }"
    " field{ wstring label=\"label\"; wstring metameta=\"wstring\"; wstring name=\"label\"; }"
    " field{ wstring label=\"value\"; wstring metameta=\"PenStyle\"; wstring name=\"value\"; }"
    " field{ wstring label=\"pxledit\"; wstring metameta=\"bool\"; wstring name=\"pxledit\"; }"
    " }";

// Pattern for the grid row of an enumerated property: a bold label cell, then a cell at x=1 that
// shows the value as text and edits it with a combobox. The constructor replaces the keyword
// PEN_STYLE by the prefixed one.
const char* const kRowTemplateText =
    "PEN_STYLE{"
    " cell{ parts{ field{ string field=\"#label\"; } } font{ bool bold=true; } }"
    " cell{ position{ int32 x=1; } parts{ field{ wstring render=\"text\"; wstring "
    "editor=\"combobox\";"
    " wstring field=\"#value\"; } } }"
    " }";

// One member of a composite value: its type key after the prefix, the composite's kind and the
// kind an edited value must have.
struct MemberRow {
    const char* key;
    // convertSubValue refuses a variable of another type, so a pen member cannot be applied to a
    // brush.
    ParameterTable::Type composite;
    // Compared exactly with the edited value's type: an int32 for PEN_WIDTH is refused, not
    // widened to double.
    DATA_TYPE edited;
};

// The keys are the row types given to pushMember, without the prefix. The last member of each
// composite is handled by a plain else in its change function, so a new key added here without its
// own branch there would silently change that last member, for example the kerning of a font.
constexpr MemberRow kMemberRows[] = {
    {"PEN_COLOR", ParameterTable::TypePen, type::TYPE_UINT32},
    {"PEN_WIDTH", ParameterTable::TypePen, type::TYPE_DOUBLE},
    {"PEN_STYLE", ParameterTable::TypePen, type::TYPE_INT32},
    {"PEN_COSMETIC", ParameterTable::TypePen, type::TYPE_BOOL},
    {"BRUSH_COLOR", ParameterTable::TypeBrush, type::TYPE_UINT32},
    {"BRUSH_STYLE", ParameterTable::TypeBrush, type::TYPE_INT32},
    {"FONT_FAMILY", ParameterTable::TypeFont, type::TYPE_WSTR},
    {"FONT_SIZE", ParameterTable::TypeFont, type::TYPE_INT32},
    {"FONT_BOLD", ParameterTable::TypeFont, type::TYPE_BOOL},
    {"FONT_ITALIC", ParameterTable::TypeFont, type::TYPE_BOOL},
    {"FONT_UNDERLINE", ParameterTable::TypeFont, type::TYPE_BOOL},
    {"FONT_STRIKEOUT", ParameterTable::TypeFont, type::TYPE_BOOL},
    {"FONT_KERNING", ParameterTable::TypeFont, type::TYPE_BOOL},
    {"POINT_X", ParameterTable::TypePoint, type::TYPE_DOUBLE},
    {"POINT_Y", ParameterTable::TypePoint, type::TYPE_DOUBLE},
    {"SIZE_WIDTH", ParameterTable::TypeSize, type::TYPE_DOUBLE},
    {"SIZE_HEIGHT", ParameterTable::TypeSize, type::TYPE_DOUBLE},
    {"RECT_X", ParameterTable::TypeRect, type::TYPE_DOUBLE},
    {"RECT_Y", ParameterTable::TypeRect, type::TYPE_DOUBLE},
    {"RECT_WIDTH", ParameterTable::TypeRect, type::TYPE_DOUBLE},
    {"RECT_HEIGHT", ParameterTable::TypeRect, type::TYPE_DOUBLE},
};

// Null for an unknown key. The empty key that keyAfterPrefix returns for a foreign prefix matches
// no entry either, so callers need just this one test.
const MemberRow* memberRowOf(const std::string& key) {
    for (const MemberRow& row : kMemberRows) {
        if (key == row.key) return &row;
    }
    return nullptr;
}

// The type key after the view's prefix, or empty when it has another prefix.
std::string keyAfterPrefix(const std::string& typeKey, const std::string& prefix) {
    // A type key that is nothing but the prefix also gives the empty result. With the prefix "A_",
    // "A_PEN" gives "PEN", while "A_" and "B_PEN" give an empty key.
    if (typeKey.size() <= prefix.size() || typeKey.compare(0, prefix.size(), prefix) != 0) {
        return std::string();
    }
    return typeKey.substr(prefix.size());
}

// A member row; its value is set by the caller.
data::Record& pushMember(data::Record& row, const char* name, const wchar_t* rowType,
                         const wchar_t* label) {
    data::Record& member = row.push(name);
    member.setValueByName("name", std::string(name));
    member.setValueByName("*", std::wstring(rowType));
    member.setValueByName("label", tr(std::string("properties"), std::wstring(label)));
    return member;
}

// Without a value the member row still gets a "value" entry, holding an empty variant. The numbers
// of the default-constructed pen, brush or font passed in are therefore not shown as if they had
// been set.
template <class Value>
void setMemberValue(data::Record& member, bool hasValue, const Value& value) {
    if (hasValue) {
        member.setValueByName("value", value);
    } else {
        member.setValueByName("value", data::Variant());
    }
}

// An enumerated row carries its enumeration key as type in place of INT, REAL, BOOL or STRING,
// which ties it to the definitions made by registerEnumeration. Composite, colour, date and time
// rows do not come through here and keep their plain type.
void setRowType(data::Record& row, const wchar_t* rowType, const std::string& enumerationKey) {
    if (enumerationKey.empty()) {
        row.setValueByName("*", std::wstring(rowType));
    } else {
        row.setValueByName("*", toWString(enumerationKey));
    }
}

// Writes the type and one-line text of a composite. It takes no enumeration key, so a composite
// keeps its own type even when fillValueRow was given one.
void setTextValue(data::Record& row, const wchar_t* rowType, const std::string& text) {
    row.setValueByName("*", std::wstring(rowType));
    row.setValueByName("value", text);
}

// The brush styles are not one unbroken range: they run from 0 to 17 for the conical gradient, and
// the texture pattern stands apart at 24. A code such as 20 lies in the gap and is no style.
bool isBrushStyleCode(int code) {
    return (code >= Qt::NoBrush && code <= Qt::ConicalGradientPattern) ||
           code == Qt::TexturePattern;
}

// Pen styles run without a gap from 0 for no pen to 6 for the custom dash line, so 7 and -1 are
// rejected before the cast to the Qt enumeration.
bool isPenStyleCode(int code) {
    return code >= Qt::NoPen && code <= Qt::CustomDashLine;
}

using Conversion = PropertyTemplates::Conversion;

// Reads a colour word for colorFromWord; opaque red is 0xFF0000FF, with alpha in the high byte and
// red in the low one. Both conversions check for TYPE_UINT32 before they get here.
std::uint32_t wordOf(const data::Variant& value) {
    unsigned int word = 0;
    value.get(word);
    return word;
}

// Changes the caller's copy of the pen. The key must be one of the PEN_ keys of kMemberRows, as
// whatever is not colour, width or style is taken for the cosmetic flag.
Conversion changePen(const std::string& key, const data::Variant& value, kx::KxPen& pen) {
    if (key == "PEN_COLOR") {
        pen.setColor(kx::KxColor(colorFromWord(wordOf(value))));
    } else if (key == "PEN_WIDTH") {
        pen->setWidthF(value.toDouble());
    } else if (key == "PEN_STYLE") {
        const int code = value.toInt32();
        if (!isPenStyleCode(code)) return Conversion::Refused;
        pen->setStyle(static_cast<Qt::PenStyle>(code));
    } else {
        pen->setCosmetic(value.toBool());
    }
    return Conversion::Converted;
}

// Any key other than BRUSH_COLOR is read as a style code. A refused code leaves the brush
// untouched.
Conversion changeBrush(const std::string& key, const data::Variant& value, kx::KxBrush& brush) {
    if (key == "BRUSH_COLOR") {
        brush.setColor(kx::KxColor(colorFromWord(wordOf(value))));
        return Conversion::Converted;
    }
    const int code = value.toInt32();
    // QBrush::setStyle cannot make a gradient brush, so the three gradient styles build a new
    // brush from a default gradient, which replaces the old brush altogether, its colour included.
    // A texture code leaves the brush as it is and still counts as converted.
    switch (code) {
        case Qt::LinearGradientPattern:
            brush.setBrush(QBrush(QLinearGradient()));
            break;
        case Qt::RadialGradientPattern:
            brush.setBrush(QBrush(QRadialGradient()));
            break;
        case Qt::ConicalGradientPattern:
            brush.setBrush(QBrush(QConicalGradient()));
            break;
        case Qt::TexturePattern:
            break;
        default:
            // The gradients and the texture have their own cases, so what passes here is 0 to 14,
            // the plain and hatched styles that setStyle can apply.
            if (!isBrushStyleCode(code)) return Conversion::Refused;
            brush->setStyle(static_cast<Qt::BrushStyle>(code));
            break;
    }
    return Conversion::Converted;
}

Conversion changeFont(const std::string& key, const data::Variant& value, QFont& font) {
    if (key == "FONT_FAMILY") {
        font.setFamily(QString::fromStdWString(value.toWString()));
    } else if (key == "FONT_SIZE") {
        const int pixels = value.toInt32();
        // QFont accepts only pixel sizes above zero, so 0 and negative numbers are refused here
        // and the font keeps the size it had.
        if (pixels <= 0) return Conversion::Refused;
        font.setPixelSize(pixels);
    } else if (key == "FONT_BOLD") {
        font.setWeight(value.toBool() ? kBoldWeight : kNormalWeight);
    } else if (key == "FONT_ITALIC") {
        // Switching italic off sets the normal style, which also ends an oblique one.
        font.setStyle(value.toBool() ? QFont::StyleItalic : QFont::StyleNormal);
    } else if (key == "FONT_UNDERLINE") {
        font.setUnderline(value.toBool());
    } else if (key == "FONT_STRIKEOUT") {
        font.setStrikeOut(value.toBool());
    } else {
        // Reached for FONT_KERNING, the one font key of kMemberRows without a branch above.
        font.setKerning(value.toBool());
    }
    return Conversion::Converted;
}

void changePoint(const std::string& key, double value, QPointF& point) {
    if (key == "POINT_X") {
        point.setX(value);
    } else {
        point.setY(value);
    }
}

void changeSize(const std::string& key, double value, QSizeF& size) {
    if (key == "SIZE_WIDTH") {
        size.setWidth(value);
    } else {
        size.setHeight(value);
    }
}

// QRectF::setX and setY move the left or top edge and keep the opposite one, so they change the
// extent too: with x 0 and width 10, setting x to 4 leaves width 6. Setting the width or height
// moves the right or bottom edge and keeps the position.
void changeRect(const std::string& key, double value, QRectF& rect) {
    if (key == "RECT_X") {
        rect.setX(value);
    } else if (key == "RECT_Y") {
        rect.setY(value);
    } else if (key == "RECT_WIDTH") {
        rect.setWidth(value);
    } else {
        rect.setHeight(value);
    }
}

// Reads the composite into a local copy, lets the change work on it and writes it back only when
// that reports Converted. A refused edit therefore leaves the variable as it was, even if the
// change had already touched the copy. A composite that cannot be read as Value is refused as
// well.
template <class Value, class Change>
Conversion changeMember(kx::Variable& composite, Change change) {
    Value current;
    if (!composite.get(current)) return Conversion::Refused;
    const Conversion made = change(current);
    if (made == Conversion::Converted) composite.set(current);
    return made;
}

}  // namespace

// The parameter is moved into the member first, so the body must build its names from prefix_ and
// not from prefix, which may be empty by then.
PropertyTemplates::PropertyTemplates(std::string prefix)
    : prefix_(std::move(prefix)), log_([](const std::wstring& text) {
          logWriteRecord(kTemplateChannel, text, kTemplateLogLevel);
      }) {
    metaTemplate_.loadFromString(kMetaTemplateText);
    // Index 2 is the template's "value" field. addEnumMeta overwrites this name again in each copy
    // it makes.
    metaTemplate_.at(2).setValueByName("metameta", toWString(prefix_ + "PenStyle"));
    rowTemplate_.loadFromString(kRowTemplateText);
    // registerEnumeration looks for repeat entries under prefix plus key, so the template's own
    // keyword carries the prefix as well.
    rowTemplate_.setKeyword(prefix_ + "PEN_STYLE");
}

// --- rows -------------------------------------------------------------------------------------

void PropertyTemplates::addPenRows(data::Record& row, bool hasValue, const QPen& pen) {
    // The row types used here must stay equal to the PEN_ keys of kMemberRows, and the values of
    // the kind listed there: the word as uint32, the width as double, the style as int32 and the
    // flag as bool.
    setMemberValue(pushMember(row, "color", L"PEN_COLOR", L"颜色"), hasValue,
                   colorToWord(pen.color()));
    setMemberValue(pushMember(row, "width", L"PEN_WIDTH", L"笔宽"), hasValue, pen.widthF());
    setMemberValue(pushMember(row, "style", L"PEN_STYLE", L"样式"), hasValue,
                   static_cast<int>(pen.style()));
    setMemberValue(pushMember(row, "cosmetic", L"PEN_COSMETIC", L"cosmetic"), hasValue,
                   pen.isCosmetic());
}

void PropertyTemplates::addBrushRows(data::Record& row, bool hasValue, const QBrush& brush) {
    setMemberValue(pushMember(row, "color", L"BRUSH_COLOR", L"颜色"), hasValue,
                   colorToWord(brush.color()));
    setMemberValue(pushMember(row, "style", L"BRUSH_STYLE", L"样式"), hasValue,
                   static_cast<int>(brush.style()));
}

void PropertyTemplates::addFontRows(data::Record& row, bool hasValue, const QFont& font) {
    setMemberValue(pushMember(row, "family", L"FONT_FAMILY", L"文字字体"), hasValue,
                   font.family().toStdWString());
    // pixelSize gives -1 for a font sized in points. convertValue turns point sizes into pixels,
    // so a font that came in through it shows a real size here.
    setMemberValue(pushMember(row, "size", L"FONT_SIZE", L"尺寸"), hasValue, font.pixelSize());
    setMemberValue(pushMember(row, "bold", L"FONT_BOLD", L"加粗"), hasValue, font.bold());
    setMemberValue(pushMember(row, "italic", L"FONT_ITALIC", L"斜体"), hasValue, font.italic());
    setMemberValue(pushMember(row, "underline", L"FONT_UNDERLINE", L"下划线"), hasValue,
                   font.underline());
    setMemberValue(pushMember(row, "strikeout", L"FONT_STRIKEOUT", L"中划线"), hasValue,
                   font.strikeOut());
}

void PropertyTemplates::addPointRows(data::Record& row, bool hasValue, const QPointF& point) {
    setMemberValue(pushMember(row, "x", L"POINT_X", L"x"), hasValue, point.x());
    setMemberValue(pushMember(row, "y", L"POINT_Y", L"y"), hasValue, point.y());
}

void PropertyTemplates::addSizeRows(data::Record& row, bool hasValue, const QSizeF& size) {
    setMemberValue(pushMember(row, "width", L"SIZE_WIDTH", L"宽度"), hasValue, size.width());
    setMemberValue(pushMember(row, "height", L"SIZE_HEIGHT", L"高度"), hasValue, size.height());
}

void PropertyTemplates::addRectRows(data::Record& row, bool hasValue, const QRectF& rect) {
    // The left and top edges are what changeRect later sets through setX and setY.
    setMemberValue(pushMember(row, "x", L"RECT_X", L"x"), hasValue, rect.left());
    setMemberValue(pushMember(row, "y", L"RECT_Y", L"y"), hasValue, rect.top());
    setMemberValue(pushMember(row, "width", L"RECT_WIDTH", L"宽度"), hasValue, rect.width());
    setMemberValue(pushMember(row, "height", L"RECT_HEIGHT", L"高度"), hasValue, rect.height());
}

// Writes the type, the value and, for composites, the member rows that convertSubValue can edit
// one by one. The row must be fresh, since members are pushed without looking for existing ones.
// Arrays and types without a case give false, and nothing has been written to the row by then.
bool PropertyTemplates::fillValueRow(data::Record& row, const kx::Variable& value,
                                     const std::string& enumerationKey) {
    if (value.isArray()) return false;
    switch (value.type()) {
        case ParameterTable::TypeInt: {
            long long number = 0;
            value.get(number);
            setRowType(row, L"INT", enumerationKey);
            // The enumeration key changes only the row's type; the value is written in the same
            // way as for a plain row.
            row.setValueByName("value", number);
            return true;
        }
        case ParameterTable::TypeReal: {
            double number = 0;
            value.get(number);
            setRowType(row, L"REAL", enumerationKey);
            row.setValueByName("value", number);
            return true;
        }
        case ParameterTable::TypeBool: {
            bool flag = false;
            value.get(flag);
            setRowType(row, L"BOOL", enumerationKey);
            row.setValueByName("value", flag);
            return true;
        }
        case ParameterTable::TypeString: {
            std::string text;
            value.get(text);
            setRowType(row, L"STRING", enumerationKey);
            row.setValueByName("value", text);
            return true;
        }
        case ParameterTable::TypeColor: {
            kx::KxColor color;
            value.get(color);
            row.setValueByName("*", std::wstring(L"COLOR"));
            // A colour travels as one number, the same word that convertValue expects back for
            // COLOR.
            row.setValueByName("value", colorToWord(color.color()));
            return true;
        }
        case ParameterTable::TypePen: {
            kx::KxPen pen;
            // An unset pen still gets its whole row: the value text then describes a
            // default-constructed pen, the readable label is left out and the members stay empty.
            // Brushes and fonts follow the same pattern; points, sizes and rectangles do too, but
            // have no label.
            const bool has = value.get(pen);
            std::string text;
            penToText(pen.pen(), text);
            setTextValue(row, L"PEN", text);
            if (has) row.setValueByName("text", penLabel(pen.pen()));
            addPenRows(row, has, pen.pen());
            return true;
        }
        case ParameterTable::TypeBrush: {
            kx::KxBrush brush;
            const bool has = value.get(brush);
            std::string text;
            brushToText(brush.brush(), text);
            setTextValue(row, L"BRUSH", text);
            if (has) row.setValueByName("text", brushLabel(brush.brush()));
            addBrushRows(row, has, brush.brush());
            return true;
        }
        case ParameterTable::TypeFont: {
            QFont font;
            const bool has = value.get(font);
            // QFont's own text form is used because convertValue reads it back with
            // QFont::fromString.
            setTextValue(row, L"FONT", font.toString().toStdString());
            if (has) row.setValueByName("text", fontLabel(font));
            addFontRows(row, has, font);
            return true;
        }
        case ParameterTable::TypePoint: {
            QPointF point;
            const bool has = value.get(point);
            setTextValue(row, L"POINT", pointText(point, kDisplayPrecision));
            addPointRows(row, has, point);
            return true;
        }
        case ParameterTable::TypeSize: {
            QSizeF size;
            const bool has = value.get(size);
            setTextValue(row, L"SIZE", sizeText(size, kDisplayPrecision));
            addSizeRows(row, has, size);
            return true;
        }
        case ParameterTable::TypeRect: {
            QRectF rect;
            const bool has = value.get(rect);
            setTextValue(row, L"RECT", rectText(rect, kDisplayPrecision));
            addRectRows(row, has, rect);
            return true;
        }
        case ParameterTable::TypeTime: {
            kx::Time time;
            value.get(time);
            row.setValueByName("*", std::wstring(L"TIME"));
            // Times, dates and moments are stored as their plain number, from which convertValue
            // constructs the kx value again.
            row.setValueByName("value", time.value());
            return true;
        }
        case ParameterTable::TypeDate: {
            kx::Date date;
            value.get(date);
            row.setValueByName("*", std::wstring(L"DATE"));
            row.setValueByName("value", date.value());
            return true;
        }
        case ParameterTable::TypeDateTime: {
            kx::DateTime moment;
            value.get(moment);
            row.setValueByName("*", std::wstring(L"DATETIME"));
            row.setValueByName("value", moment.value());
            return true;
        }
        case ParameterTable::TypeObject:
            // An object row carries its type alone; no value is written, and convertValue has no
            // entry for OBJECT.
            row.setValueByName("*", std::wstring(L"OBJECT"));
            return true;
        default:
            return false;
    }
}

// --- definitions ------------------------------------------------------------------------------

bool PropertyTemplates::hasMetaNamed(const data::Record& metas, const std::string& key) {
    // Compares the "name" value and not the keyword, because the entries are pushed under one
    // shared keyword, "meta" or "metameta". The name buffer is reused between rounds, which does
    // no harm as a failed read ends the test before the comparison.
    const std::wstring wanted = toWString(key);
    std::wstring name;
    for (unsigned int i = 0; i < metas.count(); ++i) {
        if (metas.const_at(i).getValueByName("name", name) && name == wanted) return true;
    }
    return false;
}

// Adds a single-choice set type for the enumeration, unless one of that name exists, which counts
// as success. It fails when the type list is missing or empty, or when the kind under "t" is not
// int, bool, real or string.
bool PropertyTemplates::addEnumMetaType(data::Record& definitions, const kx::Data& enumeration,
                                        const std::string& key) const {
    data::Record& metaTypes = definitions.atPath("metadefine/metametas");
    if (!metaTypes.isValid()) return false;
    if (hasMetaNamed(metaTypes, key)) return true;
    if (metaTypes.count() == 0) return false;
    std::string kind;
    enumeration.getValue("t", kind);
    static const std::pair<const char*, const char*> kValueTypes[] = {
        {"int", "int32"}, {"bool", "bool"}, {"real", "double"}, {"string", "string"}};
    const char* valueType = nullptr;
    // Translates the kx kind to the grid's value type, so "real" becomes "double" and "int"
    // becomes "int32". The pointer stays null for an unknown kind, and that is tested before
    // anything is pushed, so a bad kind leaves no half-made type behind.
    for (const auto& [name, made] : kValueTypes) {
        if (kind == name) valueType = made;
    }
    if (valueType == nullptr) {
        log_(L"错误的枚举类型" + toWString(kind) + L"。");
        return false;
    }
    data::Record& metaType = metaTypes.push("metameta");
    metaType.setValueByName("name", toWString(key));
    metaType.setValueByName("type", std::string("set"));
    metaType.setValueByName("valuetype", std::string(valueType));
    data::Record& choices = metaType.push("set");
    choices.setValueByName("type", std::string("singlechoice"));
    for (int i = 0; i < enumeration.count(); ++i) {
        const kx::Data& choice = enumeration.const_at(i);
        std::string shown;
        std::string stored;
        // A choice needs both its shown text "k" and its stored value "v". One that lacks either
        // is logged and left out, while the type and its other choices are still made.
        if (!choice.getValue("k", shown) || !choice.getValue("v", stored)) {
            log_(L"枚举" + toWString(key) + L"的item定义错误，缺失k或v。");
            continue;
        }
        data::Record& item = choices.push("item");
        item.setValueByName("label", kx::toWString(shown));
        item.setValueByName("value", kx::toWString(stored));
    }
    return true;
}

// The copy comes first, since the name and the metameta set afterwards would otherwise be
// overwritten by those of the template.
void PropertyTemplates::addEnumMeta(const std::string& key, data::Record& meta) const {
    meta.copyFrom(metaTemplate_, true);
    meta.setValueByName("name", toWString(key));
    meta.at(2).setValueByName("metameta", toWString(prefix_ + key));
}

// Adds up to three entries for the key: the choice type, the meta and the repeat row. Each part is
// looked up before it is added, so registering a key again does not double it, and a definitions
// record without one of the lists just goes without that part.
void PropertyTemplates::registerEnumeration(data::Record& definitions, const kx::Data& enumeration,
                                            const std::string& key) const {
    // A failed type is only logged; the meta and the repeat row are still added.
    if (enumeration.isValid() && !addEnumMetaType(definitions, enumeration, key)) {
        log_(L"加载枚举类型" + toWString(key) + L"失败。");
    }
    data::Record& metas = definitions.atPath("metadefine/metas");
    if (metas.isValid() && !hasMetaNamed(metas, key)) addEnumMeta(key, metas.push("meta"));
    data::Record& repeat = definitions.at("repeat");
    if (repeat.isValid() && !repeat.at(prefix_ + key).isValid()) {
        repeat.push(prefix_ + key).copyFrom(rowTemplate_, false);
    }
}

// Replaces the choices of the first type named "FontFamily" by the font families installed on this
// machine. False when no type has that name.
bool PropertyTemplates::fillFontFamilies(data::Record& definitions) {
    data::Record& metaTypes = definitions.atPath("metadefine/metametas");
    std::wstring name;
    for (unsigned int i = 0; i < metaTypes.count(); ++i) {
        data::Record& metaType = metaTypes.at(i);
        if (!metaType.getValueByName("name", name) || name != L"FontFamily") continue;
        data::Record* choices = &metaType.at("set");
        if (!choices->isValid()) choices = &metaType.push("set");
        // Clearing first drops the choices the definitions came with and keeps a second call from
        // listing the families twice.
        choices->clearChildren();
        for (const QString& family : QFontDatabase().families()) {
            data::Record& item = choices->push("item");
            item.setValueByName("label", family.toStdWString());
            item.setValueByName("value", family.toStdWString());
        }
        return true;
    }
    return false;
}

// --- conversions ------------------------------------------------------------------------------

PropertyTemplates::Conversion PropertyTemplates::convertValue(const std::string& typeKey,
                                                              const data::Variant& value,
                                                              kx::Variable& out) const {
    // NoEntry means the type is not handled here, as with a foreign prefix, a member key or an
    // enumeration key; Refused means it is known but the value does not fit. In both cases out is
    // left alone.
    const std::string key = keyAfterPrefix(typeKey, prefix_);
    static const std::pair<const char*, DATA_TYPE> kWholeValues[] = {
        {"INT", type::TYPE_INT32},  {"REAL", type::TYPE_DOUBLE},   {"BOOL", type::TYPE_BOOL},
        {"STRING", type::TYPE_STR}, {"COLOR", type::TYPE_UINT32},  {"PEN", type::TYPE_STR},
        {"BRUSH", type::TYPE_STR},  {"FONT", type::TYPE_STR},      {"TIME", type::TYPE_INT32},
        {"DATE", type::TYPE_INT32}, {"DATETIME", type::TYPE_INT64}};
    const auto* entry = std::begin(kWholeValues);
    while (entry != std::end(kWholeValues) && key != entry->first) ++entry;
    if (entry == std::end(kWholeValues)) return Conversion::NoEntry;
    // The type must match exactly. An INT row accepts an int32 only and a DATETIME row an int64
    // only; numbers are not converted into each other.
    if (!value.isValid() || value.type() != entry->second) return Conversion::Refused;
    if (key == "INT") {
        out.set(static_cast<long long>(value.toInt32()));
    } else if (key == "REAL") {
        out.set(value.toDouble());
    } else if (key == "BOOL") {
        out.set(value.toBool());
    } else if (key == "STRING") {
        std::string text;
        value.get(text);
        out.set(text);
    } else if (key == "COLOR") {
        out.set(kx::KxColor(colorFromWord(wordOf(value))));
    } else if (key == "PEN" || key == "BRUSH" || key == "FONT") {
        std::string text;
        value.get(text);
        if (key == "PEN") {
            QPen pen;
            // The text is read into a default pen, so an attribute whose code lies outside the Qt
            // enumeration keeps the default, not the value the property had before.
            if (!textToPen(text, pen)) return Conversion::Refused;
            out.set(kx::KxPen(pen));
        } else if (key == "BRUSH") {
            QBrush brush;
            if (!textToBrush(text, brush)) return Conversion::Refused;
            out.set(kx::KxBrush(brush));
        } else {
            QFont font;
            if (!font.fromString(QString::fromStdString(text))) return Conversion::Refused;
            // pointSizeF is -1 when the text gave a pixel size, which then stays. Otherwise the
            // points, 72 to the inch, become whole pixels with the fraction cut: at a resolution
            // of 96, 10 points give 13.33 and so 13.
            if (font.pointSizeF() > 0) {
                font.setPixelSize(static_cast<int>(kScreenResolution * font.pointSizeF() / 72));
            }
            out.set(font);
        }
    } else if (key == "TIME") {
        out.set(kx::Time(value.toInt32()));
    } else if (key == "DATE") {
        out.set(kx::Date(value.toInt32()));
    } else {
        long long moment = 0;
        value.get(moment);
        out.set(kx::DateTime(moment));
    }
    return Conversion::Converted;
}

// Goes by the kind of the enumerated field and not by a type key. The edited value need not have
// that very type; it is enough that get can deliver it as the kind asked for. Kinds other than the
// four listed are refused, the same four that setRowType serves.
PropertyTemplates::Conversion PropertyTemplates::convertEnumerated(int kind,
                                                                   const data::Variant& value,
                                                                   kx::Variable& out) {
    switch (kind) {
        case ParameterTable::TypeInt: {
            long long number = 0;
            if (!value.get(number)) return Conversion::Refused;
            out.set(number);
            return Conversion::Converted;
        }
        case ParameterTable::TypeReal: {
            double number = 0;
            if (!value.get(number)) return Conversion::Refused;
            out.set(number);
            return Conversion::Converted;
        }
        case ParameterTable::TypeBool: {
            bool flag = false;
            if (!value.get(flag)) return Conversion::Refused;
            out.set(flag);
            return Conversion::Converted;
        }
        case ParameterTable::TypeString: {
            std::string text;
            if (!value.get(text)) return Conversion::Refused;
            out.set(text);
            return Conversion::Converted;
        }
        default:
            return Conversion::Refused;
    }
}

// Tells a member row from a whole-value row by the same lookup convertSubValue makes, so a key
// accepted here never ends there as NoEntry.
bool PropertyTemplates::isSubPropertyKey(const std::string& typeKey) const {
    return memberRowOf(keyAfterPrefix(typeKey, prefix_)) != nullptr;
}

PropertyTemplates::Conversion PropertyTemplates::convertSubValue(const std::string& typeKey,
                                                                 const data::Variant& value,
                                                                 kx::Variable& composite) const {
    const std::string key = keyAfterPrefix(typeKey, prefix_);
    const MemberRow* member = memberRowOf(key);
    if (member == nullptr) return Conversion::NoEntry;
    // This check comes before the switch because the switch relies on the table's composite alone
    // to pick the type that is read from the variable.
    if (composite.isArray() || composite.type() != member->composite) return Conversion::Refused;
    if (!value.isValid() || value.type() != member->edited) return Conversion::Refused;
    // Points, sizes and rectangles have double members only, so one number serves all three. The
    // pen, brush and font changes read the variant themselves.
    const double number = member->edited == type::TYPE_DOUBLE ? value.toDouble() : 0;
    switch (member->composite) {
        case ParameterTable::TypePen:
            return changeMember<kx::KxPen>(
                composite, [&](kx::KxPen& pen) { return changePen(key, value, pen); });
        case ParameterTable::TypeBrush:
            return changeMember<kx::KxBrush>(
                composite, [&](kx::KxBrush& brush) { return changeBrush(key, value, brush); });
        case ParameterTable::TypeFont:
            return changeMember<QFont>(composite,
                                       [&](QFont& font) { return changeFont(key, value, font); });
        case ParameterTable::TypePoint:
            return changeMember<QPointF>(composite, [&](QPointF& point) {
                changePoint(key, number, point);
                return Conversion::Converted;
            });
        case ParameterTable::TypeSize:
            return changeMember<QSizeF>(composite, [&](QSizeF& size) {
                changeSize(key, number, size);
                return Conversion::Converted;
            });
        // Only rectangles get here, as the table names six composites and five have their own
        // case. A new composite kind in the table needs a case above, or it would be read as a
        // rectangle.
        default:
            return changeMember<QRectF>(composite, [&](QRectF& rect) {
                changeRect(key, number, rect);
                return Conversion::Converted;
            });
    }
}

// --- texts ------------------------------------------------------------------------------------

bool isValidObjectId(const std::string& id) {
    // The empty test must come first, as front on an empty string is undefined.
    if (id.empty()) return false;
    // Explicit ASCII ranges keep the result independent of the locale. "Pen_1" is valid; "1Pen",
    // "_pen" and "pen-1" are not.
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!isLetter(id.front())) return false;
    for (char c : id) {
        if (!isLetter(c) && !(c >= '0' && c <= '9') && c != '_') return false;
    }
    return true;
}

// Works in one pass over the source, so the ampersand of a replacement is not escaped a second
// time. Text that is already escaped does change again: "&amp;" becomes "&amp;amp;".
std::wstring escapeHtml(const std::wstring& text) {
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        switch (c) {
            case L'&':
                out += L"&amp;";
                break;
            case L'<':
                out += L"&lt;";
                break;
            case L'>':
                out += L"&gt;";
                break;
            case L'"':
                out += L"&quot;";
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

// Cuts the tags and decodes six entities in one pass. What an entity gives is not looked at again,
// so "&amp;lt;" ends as "&lt;" and not as a bracket, which makes it undo escapeHtml exactly.
std::wstring plainTextOfHtml(const std::wstring& html) {
    static const std::pair<const wchar_t*, wchar_t> kEntities[] = {
        {L"&amp;", L'&'},  {L"&lt;", L'<'},   {L"&gt;", L'>'},
        {L"&quot;", L'"'}, {L"&#39;", L'\''}, {L"&nbsp;", L' '}};
    std::wstring out;
    out.reserve(html.size());
    for (std::size_t i = 0; i < html.size();) {
        if (html[i] == L'<') {
            const std::size_t end = html.find(L'>', i);
            // An opening bracket that is never closed ends the text: everything from it on is
            // dropped.
            if (end == std::wstring::npos) break;
            i = end + 1;
            continue;
        }
        bool decoded = false;
        if (html[i] == L'&') {
            for (const auto& [entity, character] : kEntities) {
                // compare stops at the end of the text, so a cut-off entity such as "&am" simply
                // does not match. It and unknown entities are then copied character by character.
                if (html.compare(i, std::wcslen(entity), entity) == 0) {
                    out.push_back(character);
                    i += std::wcslen(entity);
                    decoded = true;
                    break;
                }
            }
        }
        if (!decoded) out.push_back(html[i++]);
    }
    return out;
}

}  // namespace kiv::pxlt
