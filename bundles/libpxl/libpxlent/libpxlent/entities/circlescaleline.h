#pragma once
// A circular scale: an arc of major and minor ticks with numbers beside the major ones, an
// optional arc line and an optional warning band. Ticks, numbers and the band are cached and
// rebuilt at the first paint after a change.

#include <QBrush>
#include <QLineF>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QVector>
#include <cstdint>
#include <string>

#include "kivcommon/api.h"
#include "kx/entity/ecs.h"
#include "kx/value/attributes.h"
#include "libpxlent/entities/paintcache.h"

class QPainter;

namespace kx {

template <class Owner>
class PropertyTable;

class KIV_API DbCircleScaleLine : public DbECSEntity {
public:
    // Sides of the ticks and numbers against the scale radius.
    enum Align : int32_t { Inner = 0, Outside = 1 };
    // A laid-out number: its centre, text and rectangle.
    struct Label {
        QPointF centre;
        QString text;
        QRectF rect;
    };

    DbCircleScaleLine(ClassDefine* classDefine, IObjectContainer* container);
    ~DbCircleScaleLine() override;
    DbCircleScaleLine& operator=(const DbCircleScaleLine& other);

    // The class-definition text.
    static const char* definitionText();

protected:
    RESULT onSet(const std::string& name, const Variable& value,
                 PropertyWriteReason reason) override;
    RESULT onGet(const std::string& name, Variable& value,
                 PropertyReadReason reason) const override;
    void onDraw(View& view, QPainter& painter) override;
    int onGetGripPoints(IGripSet& grip) override;
    bool onGetBoundRect(QRectF& rect) const override;
    bool onHintTest(View& view, const QPointF& point, double tolerance, bool fill) override;
    bool onSelectByPolygon(View& view, const QPolygonF& polygon) override;

private:
    // The class's properties.
    static const PropertyTable<DbCircleScaleLine>& properties();
    // A warning value into target; false, and target unchanged, outside the scale's range.
    bool storeWarningValue(double& target, const Variable& value) const;
    // The band between radius r and r +/- w (by the tick side) from angle a through span b.
    QPolygonF scaleArea(double a, double b, double r, double w) const;
    // Rebuilds the outline: the tick band over the whole arc.
    void updateEntity() const;
    // Lays out ticks and numbers; the numbers are measured with numFont on the painter.
    void updateScaleLines(QPainter& painter);
    void updateWarningPolygon();
    void drawWarning(QPainter& painter) const;
    void drawScale(QPainter& painter) const;
    void drawScaleNum(QPainter& painter) const;
    // The band, ticks, arc line and numbers.
    void drawAll(QPainter& painter) const;
    // What they cover.
    QRectF covered() const;
    bool ticksOutside() const { return tickPosition_ == Outside; }

    double minValue_ = 0;
    double maxValue_ = 100;
    int32_t tickPosition_ = Inner;
    int32_t numPosition_ = Outside;
    int64_t precision_ = 0;
    int64_t scaleMajor_ = 10;
    int64_t scaleMinor_ = 10;
    double startAngle_ = 300;
    double spanAngle_ = 300;
    bool inverse_ = true;
    int64_t margin_ = 12;
    double majorTickWidth_ = 1.5;
    double minorTickWidth_ = 0.5;
    double majorLineWidth_ = 0;
    double majorTickLength_ = 10;
    double minorTickLength_ = 5;
    AttrColor lineColor_{0, 0, 255, 255};
    AttrColor numColor_{0, 0, 255, 255};
    AttrFont numFont_;
    double warningStartValue_ = 90;
    double warningEndValue_ = 100;
    AttrBrush warningBrush_;
    double radius_ = 100;
    bool dirty_ = true;
    QPolygonF warningPolygon_;
    QVector<QLineF> majorLines_;
    QVector<QLineF> minorLines_;
    QVector<Label> labels_;
    mutable QPainterPath outline_;
    // The picture of the last layout and the band's brush it was drawn with.
    RasterLayer picture_;
    QRectF pictureArea_;
    QBrush pictureBrush_;
};

}  // namespace kx
