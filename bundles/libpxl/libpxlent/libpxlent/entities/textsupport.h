#pragma once
// Helpers shared by the text entities: the four anchor slots of a box, the two size grips, the
// alignment properties and their text flags, the editor opened on a text, and the check of a
// value format.

#include <QFont>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <string>
#include <type_traits>

#include "kivcommon/api.h"
#include "kx/base/encoding.h"
#include "kx/base/result.h"
#include "kx/object/dbobject.h"
#include "kx/value/variable.h"

class QMatrix;

namespace kx {

class IGripSet;

namespace textsupport {

// Middles of the top, left, bottom and right edges of the box (0, 0, size), mapped through
// matrix; horizontal is true for the left and right slots. rect, when given, receives the mapped
// box's bounds. False for any other slot.
bool boxAnchorSlot(const QSizeF& size, const QMatrix& matrix, int slot, QPointF& point,
                   bool& horizontal, QRectF* rect);

// The width grip at (width, height / 4) and the height grip at (width / 4, height).
void appendSizeGrips(IGripSet& grip, const QSizeF& size);

// The box (0, 0, size) meets the polygon.
bool boxCrossesPolygon(const QSizeF& size, const QPolygonF& polygon);

// The definition's enums of "align_h" and "align_v".
inline constexpr const char* kAlignmentEnums =
    R"(define{ enums{ align_h{ t="int"; { k="LEFT" v="0"} { k="CENTER" v="1"} )"
    R"({ k="RIGHT" v="2"} } align_v{ t="int"; { k="TOP" v="0"} { k="CENTER" v="1"} )"
    R"({ k="BOTTOM" v="2"} } } } )";

// Property-list readers of a text kept in a QString member (as UTF-8), and of the width and the
// height of a box kept in a QSizeF member.
template <auto Member, class Owner>
bool readText(const Owner& owner, Variable& value, PropertyReadReason) {
    value.set(toString((owner.*Member).toStdWString()));
    return true;
}
template <auto Member, class Owner>
bool readWidth(const Owner& owner, Variable& value, PropertyReadReason) {
    value.set((owner.*Member).width());
    return true;
}
template <auto Member, class Owner>
bool readHeight(const Owner& owner, Variable& value, PropertyReadReason) {
    value.set((owner.*Member).height());
    return true;
}

// Property-list writers of the width and the height of a box kept in a QSizeF member; then
// Changed, when given, is called on the owner. False without a number.
template <auto Member, class Owner, auto Changed = nullptr>
bool storeWidth(Owner& owner, const Variable& value) {
    double number = 0;
    if (!value.get(number)) return false;
    (owner.*Member).setWidth(number);
    if constexpr (!std::is_null_pointer_v<decltype(Changed)>) (owner.*Changed)();
    return true;
}
template <auto Member, class Owner, auto Changed = nullptr>
bool storeHeight(Owner& owner, const Variable& value) {
    double number = 0;
    if (!value.get(number)) return false;
    (owner.*Member).setHeight(number);
    if constexpr (!std::is_null_pointer_v<decltype(Changed)>) (owner.*Changed)();
    return true;
}

// Property-list writer of a text kept in a QString member, from UTF-8; false without a string.
template <auto Member, class Owner>
bool storeText(Owner& owner, const Variable& value) {
    std::string text;
    if (!value.get(text)) return false;
    owner.*Member = QString::fromStdWString(toWString(text));
    return true;
}

// Property-list writer of an alignment: the low byte of an integer; false without one.
template <auto Member, class Owner>
bool storeAlignment(Owner& owner, const Variable& value) {
    long long number = 0;
    if (!value.get(number)) return false;
    owner.*Member = static_cast<uint8_t>(number & 0xFF);
    return true;
}

// Word wrap, tab expansion and the alignment flags of align_h / align_v.
KIV_API int textFlags(int alignH, int alignV);

// The font the plain-text editor opens with: the entity's font when its pixel size is above 12,
// else the application's default font.
KIV_API QFont editorFont(const QFont& font);

// Runs the editor modally in its plain-text form; true with the edited text when accepted.
bool editPlainText(const QFont& font, const QString& text, QString& edited);
// Runs the editor modally in its full form; true with the edited HTML when accepted.
bool editHtml(const QString& html, QString& edited);

}  // namespace textsupport
}  // namespace kx
