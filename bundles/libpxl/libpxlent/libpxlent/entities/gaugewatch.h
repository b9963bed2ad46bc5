#pragma once
// A dial gauge: bezel, face, graduated arc with numbers, title, value read-out and pointer,
// drawn around the entity's origin.

#include <QRectF>
#include <cstdint>
#include <memory>
#include <string>

#include "kivcommon/api.h"
#include "kx/entity/ecs.h"
#include "kx/timer/timerman.h"
#include "kx/value/attributes.h"
#include "libpxlent/entities/paintcache.h"

class QPainter;

namespace kx {

template <class Owner>
class PropertyTable;

class KIV_API DbGaugeWatch : public DbECSEntity, public ITimerResponse {
public:
    DbGaugeWatch(ClassDefine* classDefine, IObjectContainer* container);
    ~DbGaugeWatch() override;
    DbGaugeWatch& operator=(const DbGaugeWatch& other);

    // The class-definition text.
    static const char* definitionText();

    // The gauge never starts a timer.
    void onTimer(int id) override;

protected:
    RESULT onSet(const std::string& name, const Variable& value,
                 PropertyWriteReason reason) override;
    RESULT onGet(const std::string& name, Variable& value,
                 PropertyReadReason reason) const override;
    void onDraw(View& view, QPainter& painter) override;
    bool onGetBoundRect(QRectF& rect) const override;
    bool onHintTest(View& view, const QPointF& point, double tolerance, bool fill) override;
    bool onSelectByPolygon(View& view, const QPolygonF& polygon) override;

private:
    struct TextLayout;
    struct Face;
    struct Readout;

    // The class's properties.
    static const PropertyTable<DbGaugeWatch>& properties();
    // The dial's square around the origin.
    QRectF dialRect() const;
    // Painting steps, in their order; u is the unit length (width / 198).
    void drawCrown(QPainter& painter, double u) const;
    void drawBg(QPainter& painter, double u) const;
    void drawScale(QPainter& painter, double u) const;
    void drawScaleNum(QPainter& painter, const TextLayout& layout) const;
    void drawTitle(QPainter& painter, const TextLayout& layout) const;
    // Everything but the read-out and the pointer: bezel, face, ticks, numbers and title.
    void drawDial(QPainter& painter, double u, const TextLayout& layout) const;
    void drawValue(QPainter& painter, double u);
    // The texts placed for this unit length and the painter's device, made again when the dial
    // changes.
    const TextLayout& textLayout(QPainter& painter, double u);
    // What the dial is drawn from now; a change drops the kept texts and picture.
    Face face(double u) const;
    void drawIndicator(QPainter& painter, double u);
    // The sweep from the first to the last graduation, in degrees clockwise.
    double sweep() const;

    QRectF frame_{0, 0, 100, 100};
    double minValue_ = 0;
    double maxValue_ = 100;
    int64_t precision_ = 0;
    std::string unit_ = "km/h";
    std::string title_;
    int64_t scaleMajor_ = 10;
    int64_t scaleMinor_ = 10;
    int64_t startAngle_ = 60;
    int64_t endAngle_ = 60;
    bool animation_ = false;
    double animationStep_ = 0.5;
    AttrColor crownColorStart_{255, 255, 255, 255};
    AttrColor crownColorEnd_{166, 166, 166, 255};
    AttrColor foreground_{255, 255, 255, 255};
    AttrColor background_{65, 65, 65, 255};
    AttrColor pointerColor_{160, 160, 160, 255};
    double value_ = 0;
    std::unique_ptr<TextLayout> layout_;
    std::unique_ptr<Face> face_;
    std::unique_ptr<Readout> readout_;
    RasterLayer dial_;
};

}  // namespace kx
