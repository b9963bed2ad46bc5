#pragma once
// Qt colours, brushes and pens that may carry the name of a theme item.

#include <QBrush>
#include <QColor>
#include <QPen>
#include <QRectF>
#include <QTransform>
#include <string>

#include "kivcommon/api.h"

namespace kx {

class DbObject;
class DbObjectReader;
class ThemeItem;

// A colour that may name a theme item; a named colour takes its RGB from the current theme when
// it is named and keeps it afterwards.
class KIV_API KxColor {
public:
    KxColor() = default;
    KxColor(const QColor& color);  // NOLINT: a plain colour converts implicitly
    KxColor(const std::string& name, const QColor& color);

    QColor& color() { return color_; }
    const QColor& color() const { return color_; }
    QColor* operator->() { return &color_; }
    const QColor* operator->() const { return &color_; }
    const std::string& name() const { return name_; }

    // A plain colour: the name is cleared.
    void setColor(const QColor& color);
    // Names the colour. The same name again applies only the alpha of the given colour.
    void setColor(const std::string& name, const QColor& color);

    // The current theme's item of this colour's name, or the none item.
    const ThemeItem& themeItem() const;

    bool operator==(const KxColor& other) const;
    bool operator!=(const KxColor& other) const { return !(*this == other); }

private:
    void resolve(const std::string& name, const QColor& color);

    QColor color_;
    std::string name_;
};

// A brush with a theme-aware colour, optionally bound to a drawing object so that a gradient in
// unit coordinates can be fitted to the object's bounds.
class KIV_API KxBrush {
public:
    KxBrush() = default;
    KxBrush(const QBrush& brush);  // NOLINT: a plain brush converts implicitly
    KxBrush(const KxBrush& other);
    ~KxBrush();
    KxBrush& operator=(const KxBrush& other);

    QBrush& brush() { return brush_; }
    const QBrush& brush() const { return brush_; }
    QBrush* operator->() { return &brush_; }
    const QBrush* operator->() const { return &brush_; }
    const KxColor& kxcolor() const { return color_; }
    // The bound object reference, or the shared empty reference when unbound.
    const DbObjectReader& object() const;

    void setBrush(const QBrush& brush);
    void setBrush(const QBrush& brush, const KxColor& color);
    // Gradient brushes keep their Qt colour; others take the given one.
    void setColor(const KxColor& color);
    // Binds the brush to an object (null gives a bound but empty reference).
    void setObject(const DbObject* object);
    // Fits a unit linear or radial gradient to the bound entity's bounds; true when it changed.
    // Defined with the entities (kx/entity/brushfit.cpp), whose bounds it reads.
    bool apply();
    void updateTheme() {}

    // The object binding is not compared.
    bool operator==(const KxBrush& other) const;
    bool operator!=(const KxBrush& other) const { return !(*this == other); }

private:
    // apply's work once the bounds are known.
    bool fitGradient(const QRectF& bounds);

    KxColor color_;
    QBrush brush_;
    DbObjectReader* object_ = nullptr;
};

// A pen with a theme-aware colour.
class KIV_API KxPen {
public:
    KxPen() = default;
    KxPen(const QPen& pen);  // NOLINT: a plain pen converts implicitly

    QPen& pen() { return pen_; }
    const QPen& pen() const { return pen_; }
    QPen* operator->() { return &pen_; }
    const QPen* operator->() const { return &pen_; }
    const KxColor& kxcolor() const { return color_; }

    void setPen(const QPen& pen);
    void setPen(const QPen& pen, const KxColor& color);
    void setColor(const KxColor& color);
    void updateTheme() {}

    bool operator==(const KxPen& other) const;
    bool operator!=(const KxPen& other) const { return !(*this == other); }

private:
    KxColor color_;
    QPen pen_;
};

// True for the linear, radial and conical gradient styles.
bool isGradientStyle(Qt::BrushStyle style);

// Moves the gradient geometry of a brush with a transform; other brushes stay as they are.
KIV_API void transformBrush(const QTransform& transform, QBrush& brush);

}  // namespace kx
