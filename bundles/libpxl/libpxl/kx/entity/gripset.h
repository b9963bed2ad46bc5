#pragma once
// What an entity fills when a view asks for its grips: plain grips, helper figures and brush
// grips. The editors' grip set (kx/edit/entitygrip.h) implements it and turns it into drawing,
// hit tests and drags.

#include <QColor>
#include <QPointF>
#include <string>

#include "kivcommon/api.h"
#include "kx/entity/grippoint.h"

namespace kx {

class AttrBrush;
class ECS;
class IGripDrawable;
class ValueBrush;
class View;

// The steps of a grip drag.
enum GripDragMode : int {
    GripDragBegin = 0,
    GripDragMove = 1,
    GripDragEnd = 2,
};

class KIV_API IGripSet {
public:
    virtual View& view() const = 0;
    // Plain grips, mapped by the set's matrix; kept only where the editor shows grips.
    virtual void append(GripPoint::Type type, const QPointF& point, const std::wstring& tooltip,
                        const QColor& color, unsigned short snapMode) = 0;
    // Takes ownership of the figure.
    virtual void append(IGripDrawable* drawable) = 0;
    // Brush grips; kept only where the editor fills.
    virtual void append(AttrBrush& brush, const std::string& fieldName,
                        const std::wstring& tooltip) = 0;
    virtual void append(ValueBrush* brush, const std::string& fieldName,
                        const std::wstring& tooltip, bool writeBack) = 0;
    // Null outside the list.
    virtual GripPoint* at(int index) const = 0;
    virtual int count() const = 0;
    virtual int brushCount() const = 0;
    virtual int helperCount() const = 0;
    // The entity's frame, which maps the grips that follow.
    virtual void setECS(const ECS& ecs) = 0;

protected:
    ~IGripSet() = default;
};

}  // namespace kx
