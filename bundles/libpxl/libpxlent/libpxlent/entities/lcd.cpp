/*
 * Draws one seven-segment character from a table of polygons that is built once and shared by the
 * DbLcd objects. Writing the value property goes through setText, which lower-cases the text and
 * works out the dot and colon modes; onDraw checks those modes before asking segments for the
 * letters to fill and whether they are lit. Bounds, hit test and polygon selection use shapeRect,
 * so they follow the same modes and slant as the painting. Painting and geometry read the stored
 * mode flags, not the text, so the flags must be updated whenever value_ changes.
 */
#include "libpxlent/entities/lcd.h"

#include <QPainter>
#include <QPainterPath>
#include <initializer_list>

#include "kx/base/text.h"
#include "kx/value/variable.h"
#include "libpxlent/entities/propertytable.h"
#include "libpxlent/entities/shapesupport.h"

namespace kx {

namespace {

QPolygonF polygon(std::initializer_list<QPointF> points) {
    return QPolygonF(QVector<QPointF>(points));
}

LcdGeometry buildGeometry() {
    LcdGeometry g;
    // Each string lists the segments to fill: '2' has a, b, e, d and g, leaving c and f out. Keys
    // are lower case because the text is lower-cased before the lookup. The '_' entry must stay,
    // as segments fetches it with at(), which throws when the key is absent.
    g.characters = {
        {'0', "abcdef"}, {'1', "bc"},     {'2', "abedg"}, {'3', "abcdg"},   {'4', "bcfg"},
        {'5', "acdfg"},  {'6', "acdefg"}, {'7', "abc"},   {'8', "abcdefg"}, {'9', "abcdfg"},
        {'a', "abcefg"}, {'c', "adef"},   {'e', "adefg"}, {'f', "aefg"},    {'h', "bcefg"},
        {'l', "def"},    {'p', "abefg"},  {'u', "bcdef"}, {'-', "g"},       {'_', "d"},
    };
    // Index 0 to 6 stands for a to g: top, upper right, lower right, bottom, lower left, upper
    // left, middle. y grows downwards, so segment a reaches -24 and d reaches +24.
    QPolygonF* u = g.upright;
    u[0] = polygon({{6, -20}, {8, -22}, {6, -24}, {-6, -24}, {-8, -22}, {-6, -20}});
    u[1] = polygon({{11, -3.18}, {9, -1}, {7, -3.18}, {7, -18.84}, {9, -21}, {11, -18.84}});
    u[2] = polygon({{11, 18.82}, {9, 21}, {7, 18.82}, {7, 3.16}, {9, 1}, {11, 3.16}});
    u[3] = polygon({{-6, 20}, {-8, 22}, {-6, 24}, {6, 24}, {8, 22}, {6, 20}});
    u[4] = polygon({{-7, 18.82}, {-9, 21}, {-11, 18.82}, {-11, 3.16}, {-9, 1}, {-7, 3.16}});
    u[5] = polygon({{-7, -3.18}, {-9, -1}, {-11, -3.18}, {-11, -18.84}, {-9, -21}, {-7, -18.84}});
    u[6] = polygon({{-6, -2}, {-8, 0}, {-6, 2}, {6, 2}, {8, 0}, {6, -2}});
    QPolygonF* i = g.italic;
    // Same segment order as the upright set. Here e reaches left to -13.5 while f stops at about
    // -10.8, which is why the italic box below takes its left side from e.
    i[0] = polygon({{8.5520362, -20.61869557},
                    {10.83257919, -22.61869557},
                    {9.04072398, -24.61869557},
                    {-3.17647059, -24.61869557},
                    {-5.457013575, -22.61869557},
                    {-3.665158371, -20.61869557}});
    i[1] = polygon({{11.58597285, -3.798695566},
                    {9.28506787, -1.618695566},
                    {7.51357466, -3.798695566},
                    {9.42760181, -19.45869557},
                    {11.72850679, -21.61869557},
                    {13.5, -19.45869557}});
    i[2] = polygon({{8.89819005, 18.20130443},
                    {6.59728507, 20.38130443},
                    {4.82579186, 18.20130443},
                    {6.739819, 2.541304434},
                    {9.04072398, 0.3813044336},
                    {10.81221719, 2.541304434}});
    i[3] = polygon({{-8.552036199, 19.38130443},
                    {-10.83257919, 21.38130443},
                    {-9.040723982, 23.38130443},
                    {3.17647059, 23.38130443},
                    {5.45701357, 21.38130443},
                    {3.66515837, 19.38130443}});
    i[4] = polygon({{-9.42760181, 18.20130443},
                    {-11.72850679, 20.38130443},
                    {-13.5, 18.20130443},
                    {-11.58597285, 2.541304434},
                    {-9.285067873, 0.3813044336},
                    {-7.513574661, 2.541304434}});
    i[5] = polygon({{-6.739819005, -3.798695566},
                    {-9.040723982, -1.618695566},
                    {-10.8122172, -3.798695566},
                    {-8.898190045, -19.45869557},
                    {-6.597285068, -21.61869557},
                    {-4.825791855, -19.45869557}});
    i[6] = polygon({{-5.864253394, -2.618695566},
                    {-8.14479638, -0.6186955664},
                    {-6.352941176, 1.381304434},
                    {5.86425339, 1.381304434},
                    {8.14479638, -0.6186955664},
                    {6.35294118, -2.618695566}});
    for (int slant = 0; slant < 2; ++slant) {
        const QPolygonF* s = slant ? g.italic : g.upright;
        // Left of f (upright) or e (italic), top of a, right of b, bottom of d.
        const double left = s[slant ? 4 : 5].boundingRect().left();
        const double top = s[0].boundingRect().top();
        const double right = s[1].boundingRect().right();
        const double bottom = s[3].boundingRect().bottom();
        // Upright this gives x from -11 to 11 and y from -24 to 24; italic gives x from -13.5 to
        // 13.5 and y from about -24.6 to 23.4.
        g.digitRect[slant] = QRectF(left, top, right - left, bottom - top);
        // A square as high as segment d, at its top right.
        const QRectF d = s[3].boundingRect();
        // Upright, d spans x -8 to 8 and y 20 to 24, so the dot is a 4 x 4 square from (4, 20) to
        // (8, 24).
        g.dotRect[slant] = QRectF(d.right() - d.height(), d.top(), d.height(), d.height());
    }
    return g;
}

// Built with the library's other load-time tables.
[[maybe_unused]] const LcdGeometry& loadedGeometry = DbLcd::geometry();

}  // namespace

const QPolygonF& LcdGeometry::segment(char letter, bool slanted) const {
    // Letters outside a to g fall back to the middle segment, so the index stays within the seven
    // entries; 'c' gives 2.
    const int index = letter >= 'a' && letter <= 'g' ? letter - 'a' : 6;
    return slanted ? italic[index] : upright[index];
}

const LcdGeometry& DbLcd::geometry() {
    // A function-local static is built on the first call, so a caller running during static
    // initialisation elsewhere still gets a finished table.
    static const LcdGeometry table = buildGeometry();
    return table;
}

DbLcd::DbLcd(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container) {}

DbLcd::~DbLcd() = default;

DbLcd& DbLcd::operator=(const DbLcd& other) {
    if (this == &other) return *this;
    shape::copyEcsPart(*this, other);
    properties().copy(*this, other);
    // The modes have no entry in the property table, so they are carried over here to stay in step
    // with value_.
    dotMode_ = other.dotMode_;
    colonMode_ = other.colonMode_;
    regen();
    return *this;
}

const PropertyTable<DbLcd>& DbLcd::properties() {
    using Table = PropertyTable<DbLcd>;
    static const Table table(
        {
            Table::member<&DbLcd::color_>("color", R"(type="color" access=79)")
                .writtenBy(&shape::storeLeniently<&DbLcd::color_, DbLcd>),
            Table::member<&DbLcd::nullColor_>("nullcolor", R"(type="color" access=79)")
                .writtenBy(&shape::storeLeniently<&DbLcd::nullColor_, DbLcd>),
            Table::member<&DbLcd::italic_>("italic", R"(type="bool" access=79)")
                // Left out of a drawing file when upright.
                .readBy(&Table::readFlagUnlessDefault<&DbLcd::italic_, false>)
                .writtenBy([](DbLcd& owner, const Variable& value) {
                    value.get(owner.italic_);
                    // The slant selects a different digit and dot rectangle, so the bounds change
                    // with it.
                    owner.regen();
                    return true;
                }),
            Table::member<&DbLcd::value_>("value", R"(type="string" access=79)")
                .writtenBy([](DbLcd& owner, const Variable& value) {
                    owner.setText(value);
                    return true;
                }),
        },
        "color,nullcolor,italic,value");
    return table;
}

const char* DbLcd::definitionText() {
    return properties().definitionText();
}

// ---- properties

RESULT DbLcd::onSet(const std::string& name, const Variable& value, PropertyWriteReason reason) {
    // The base class is asked first; only a name it reports as undefined goes on to this class's
    // table, and any other result is returned as it is.
    const RESULT result = DbECSEntity::onSet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().set(*this, name, value);
}

void DbLcd::setText(const Variable& value) {
    value.get(value_);
    // Both modes are cleared first so that empty text leaves neither set. Only the first character
    // counts: ".5" becomes the decimal point, while "5." shows the digit 5.
    dotMode_ = false;
    colonMode_ = false;
    toLower(value_);
    if (!value_.empty()) {
        dotMode_ = value_[0] == '.';
        colonMode_ = value_[0] == ':';
    }
    regen();
}

RESULT DbLcd::onGet(const std::string& name, Variable& value, PropertyReadReason reason) const {
    const RESULT result = DbECSEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().get(*this, name, value, reason);
}

// ---- painting and geometry

std::string DbLcd::segments(bool& lit) {
    // The flag tells the caller which colour to use. "A" gives "abcefg" lit; empty text or an
    // unknown character such as 'z' gives "d" unlit; a typed '_' gives "d" lit, because it is
    // found in the table.
    lit = false;
    if (dotMode_ || colonMode_) return std::string();
    const LcdGeometry& g = geometry();
    const std::string& unlit = g.characters.at('_');
    if (value_.empty()) return unlit;
    toLower(value_);
    const auto it = g.characters.find(value_[0]);
    if (it == g.characters.end()) return unlit;
    lit = true;
    return it->second;
}

void DbLcd::onDraw(View&, QPainter& painter) {
    const LcdGeometry& g = geometry();
    // With a pen set, each outline would be stroked and the segments would spread past the
    // rectangles computed from the polygons.
    painter.setPen(Qt::NoPen);
    if (dotMode_) {
        painter.setBrush(QBrush(static_cast<const QColor&>(color_)));
        painter.drawRect(g.dotRect[italic_ ? 1 : 0]);
        return;
    }
    if (colonMode_) return;
    bool lit = false;
    const std::string letters = segments(lit);
    painter.setBrush(
        QBrush(lit ? static_cast<const QColor&>(color_) : static_cast<const QColor&>(nullColor_)));
    for (const char letter : letters)
        painter.drawPolygon(g.segment(letter, italic_), Qt::OddEvenFill);
}

QRectF DbLcd::shapeRect() const {
    const LcdGeometry& g = geometry();
    if (dotMode_) return g.dotRect[italic_ ? 1 : 0];
    if (colonMode_) return QRectF();
    return g.digitRect[italic_ ? 1 : 0];
}

bool DbLcd::onGetBoundRect(QRectF& rect) const {
    // Colon mode leaves the rectangle as it came.
    if (!colonMode_) rect = shapeRect();
    return true;
}

bool DbLcd::onHintTest(View&, const QPointF& point, double, bool) {
    // The whole box counts, gaps included: with an upright '1', a point at (0, 10) hits although
    // no segment is lit there. Edges count too, and the tolerance is not used.
    const QRectF r = shapeRect();
    return point.x() >= r.left() && point.x() <= r.right() && point.y() >= r.top() &&
           point.y() <= r.bottom();
}

bool DbLcd::onSelectByPolygon(View&, const QPolygonF& polygon) {
    QPainterPath area;
    area.addPolygon(polygon);
    // The path is treated as a filled area, so a polygon around the digit, across it or wholly
    // inside its box selects it.
    return area.intersects(shapeRect());
}

int DbLcd::onGetGripPoints(IGripSet&) {
    // The digit's size comes from the fixed polygons, so there is nothing for a grip to drag.
    return 0;
}

bool DbLcd::onSetGripPoints(const IGripSet&, int, QPointF&, GripDragMode) {
    return true;
}

bool DbLcd::onBasePointChanged(double, double) {
    // The shapes are defined around the local origin and none of this class's own fields holds a
    // position, so nothing has to be moved.
    return true;
}

}  // namespace kx
