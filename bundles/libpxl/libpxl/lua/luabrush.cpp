#include "lua/luabrush.h"

#include "kx/value/objectref.h"
#include "kx/value/valuearrays.h"
#include "kx/value/values.h"
#include "lua/luacolor.h"
#include "lua/luaobject.h"
#include "lua/luavectors.h"
#include "lua/scriptlibrary.h"

namespace lua {

namespace {

using kx::KxBrush;
using kx::KxColor;
using kx::ValueBrush;

ScriptMethodTable brushMethods(kBrushType);

const ScriptConstant kBrushConstants[] = {
    {"NoBrush", Qt::NoBrush},
    {"SolidPattern", Qt::SolidPattern},
    {"Dense1Pattern", Qt::Dense1Pattern},
    {"Dense2Pattern", Qt::Dense2Pattern},
    {"Dense3Pattern", Qt::Dense3Pattern},
    {"Dense4Pattern", Qt::Dense4Pattern},
    {"Dense5Pattern", Qt::Dense5Pattern},
    {"Dense6Pattern", Qt::Dense6Pattern},
    {"Dense7Pattern", Qt::Dense7Pattern},
    {"HorPattern", Qt::HorPattern},
    {"VerPattern", Qt::VerPattern},
    {"CrossPattern", Qt::CrossPattern},
    {"BDiagPattern", Qt::BDiagPattern},
    {"FDiagPattern", Qt::FDiagPattern},
    {"DiagCrossPattern", Qt::DiagCrossPattern},
    {"LinearGradientPattern", Qt::LinearGradientPattern},
    {"RadialGradientPattern", Qt::RadialGradientPattern},
    {"ConicalGradientPattern", Qt::ConicalGradientPattern},
    {"TexturePattern", Qt::TexturePattern},
    {nullptr, 0},
};

// The constant's name of a style, empty when it has none.
QString styleName(int style) {
    for (const ScriptConstant* c = kBrushConstants; c->name; ++c)
        if (c->value == style) return QString::fromLatin1(c->name);
    return QString();
}

// Styles outside the enumeration's range of values are ignored (they would not convert).
void setStyle(QBrush& brush, lua_Integer style) {
    if (style >= 0 && style <= 31) brush.setStyle(static_cast<Qt::BrushStyle>(style));
}

KxBrush* brushSelf(lua_State* state, int* first) {
    return selfPayload<ValueBrush>(state, kBrushType, first);
}

int brushColor(lua_State* state) {
    const KxBrush* b = brushSelf(state, nullptr);
    if (!b) {
        lua_pushnil(state);
        return 1;
    }
    pushColor(state, b->kxcolor());
    return 1;
}

int brushSetColor(lua_State* state) {
    int first = 0;
    KxBrush* b = brushSelf(state, &first);
    if (!b) return 0;
    if (isNumber(state, first) && isNumber(state, first + 1) && isNumber(state, first + 2)) {
        // Only the Qt brush's colour; the named colour stays.
        const int alpha = isNumber(state, first + 3) ? toInt(state, first + 3) : 255;
        QColor color;
        color.setRgb(toInt(state, first), toInt(state, first + 1), toInt(state, first + 2), alpha);
        b->brush().setColor(color);
        return 0;
    }
    if (const KxColor* c = checkColor(state, first)) b->setColor(*c);
    return 0;
}

int brushStyle(lua_State* state) {
    const KxBrush* b = brushSelf(state, nullptr);
    if (!b) {
        lua_pushnil(state);
        return 1;
    }
    lua_pushinteger(state, b->brush().style());
    return 1;
}

int brushSetStyle(lua_State* state) {
    int first = 0;
    KxBrush* b = brushSelf(state, &first);
    if (b && isNumber(state, first)) setStyle(b->brush(), lua_tointegerx(state, first, nullptr));
    return 0;
}

// The brush's gradient when its style is a gradient style, else null.
const QGradient* brushGradientOf(const KxBrush& brush) {
    return kx::isGradientStyle(brush.brush().style()) ? brush.brush().gradient() : nullptr;
}

int brushColorStop(lua_State* state) {
    const KxBrush* b = brushSelf(state, nullptr);
    const QGradient* gradient = b ? brushGradientOf(*b) : nullptr;
    if (!gradient) {
        lua_pushnil(state);
        lua_pushnil(state);
        return 2;
    }
    std::vector<double> positions;
    std::vector<KxColor> colors;
    for (const QGradientStop& stop : gradient->stops()) {
        positions.push_back(stop.first);
        colors.emplace_back(stop.second);
    }
    pushDoubleVectorValue(state, new kx::ValueRealArray(positions), false);
    pushColorVectorValue(state, new kx::ValueColorArray(colors), false);
    return 2;
}

int brushSetColorStop(lua_State* state) {
    int first = 0;
    KxBrush* b = brushSelf(state, &first);
    const QGradient* gradient = b ? brushGradientOf(*b) : nullptr;
    if (!gradient) {
        lua_pushboolean(state, 0);
        return 1;
    }
    const std::vector<double>* positions = checkDoubleVector(state, first);
    const std::vector<KxColor>* colors = checkColorVector(state, first + 1);
    if (!positions || !colors) {
        lua_pushboolean(state, 0);
        return 1;
    }
    QGradientStops stops;
    const size_t count = std::min(positions->size(), colors->size());
    for (size_t i = 0; i < count; ++i) stops.append({(*positions)[i], (*colors)[i].color()});
    QGradient changed(*gradient);
    changed.setStops(stops);
    QBrush brush(changed);
    brush.setTransform(b->brush().transform());
    brush.setColor(b->brush().color());
    b->brush() = brush;
    lua_pushboolean(state, 1);
    return 1;
}

int brushSetObject(lua_State* state) {
    int first = 0;
    KxBrush* b = brushSelf(state, &first);
    if (!b) return 0;
    if (const kx::DbObjectReader* reader = toObjectReader(state, first))
        b->setObject(reader->object());
    return 0;
}

int brushNew(lua_State* state) {
    KxBrush brush;
    if (lua_type(state, 1) == LUA_TUSERDATA) {
        if (const KxColor* c = testPayload<kx::ValueColor>(state, 1, kColorType)) {
            brush.setColor(KxColor(c->color()));
            if (isNumber(state, 2)) setStyle(brush.brush(), lua_tointegerx(state, 2, nullptr));
        } else if (const KxBrush* other = checkBrush(state, 1)) {
            brush = *other;
        }
    } else if (isNumber(state, 1)) {
        setStyle(brush.brush(), lua_tointegerx(state, 1, nullptr));
    }
    pushBrush(state, brush);
    return 1;
}

int brushIndex(lua_State* state) {
    return indexValue(state, brushMethods, IndexKey::StrictString, "invalid brush");
}

int brushText(lua_State* state) {
    const KxBrush* b = checkBrush(state, 1);
    const QBrush brush = b ? b->brush() : QBrush();
    const QColor color = brush.color();
    const QString colorText = QString("Color(%1,%2,%3)[%4]")
                                  .arg(color.red())
                                  .arg(color.green())
                                  .arg(color.blue())
                                  .arg(color.alpha());
    return pushText(state, QString("QBursh: %1, %2").arg(colorText, styleName(brush.style())));
}

int openBrush(lua_State* state) {
    static const luaL_Reg meta[] = {{"__tostring", brushText},
                                    {"__index", brushIndex},
                                    {"__gc", collectValue},
                                    {nullptr, nullptr}};
    static const luaL_Reg functions[] = {{"new", brushNew}, {nullptr, nullptr}};
    return openValueType(state, kBrushType, meta, functions, kBrushConstants);
}

const bool registered = [] {
    registerScriptLibrary(kBrushType, openBrush);
    brushMethods.add("color", brushColor, true);
    brushMethods.add("setColor", brushSetColor, false);
    brushMethods.add("style", brushStyle, true);
    brushMethods.add("setStyle", brushSetStyle, false);
    brushMethods.add("colorStop", brushColorStop, false);
    brushMethods.add("setColorStop", brushSetColorStop, false);
    brushMethods.add("setObject", brushSetObject, false);
    return true;
}();

}  // namespace

KxBrush* checkBrush(lua_State* state, int index) {
    return checkPayload<ValueBrush>(state, index, kBrushType);
}

void pushBrush(lua_State* state, const KxBrush& brush) {
    pushCopy<ValueBrush>(state, brush, kBrushType);
}

void pushBrushValue(lua_State* state, kx::IValue* value, bool addRef) {
    pushShared<ValueBrush>(state, value, addRef, kBrushType);
}

}  // namespace lua
