#pragma once
// A paint device that records what is painted on it, in the painter's own coordinates together
// with the transform in force, so that tests can check the geometry of a drawing exactly.

#include <QBrush>
#include <QFont>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QString>
#include <QTextItem>
#include <QTransform>
#include <climits>
#include <vector>

namespace painttest {

struct RecordedLine {
    QLineF line;  // as given to the painter
    QTransform transform;
    QPen pen;
    // The line on the device.
    QLineF mapped() const { return transform.map(line); }
};

struct RecordedText {
    QPointF baseline;  // the start of the baseline, as given to the engine
    QString text;
    QTransform transform;
    QFont font;
    QPen pen;
    QPointF mapped() const { return transform.map(baseline); }
};

// Polygons, ellipses and paths.
struct RecordedShape {
    QPainterPath path;
    QTransform transform;
    QPen pen;
    QBrush brush;
    QPainterPath mapped() const { return transform.map(path); }
};

class RecordingEngine : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    std::vector<RecordedLine> lines;
    std::vector<RecordedText> texts;
    std::vector<RecordedShape> shapes;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override {
        const QPaintEngine::DirtyFlags flags = state.state();
        if (flags & DirtyTransform) transform_ = state.transform();
        if (flags & DirtyPen) pen_ = state.pen();
        if (flags & DirtyBrush) brush_ = state.brush();
        if (flags & DirtyFont) font_ = state.font();
    }
    void drawLines(const QLineF* list, int count) override {
        for (int i = 0; i < count; ++i) lines.push_back({list[i], transform_, pen_});
    }
    void drawTextItem(const QPointF& point, const QTextItem& item) override {
        texts.push_back({point, item.text(), transform_, font_, pen_});
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
        QPainterPath path;
        path.addPolygon(QPolygonF(QVector<QPointF>(points, points + count)));
        path.closeSubpath();
        shapes.push_back({path, transform_, pen_, brush_});
    }
    void drawEllipse(const QRectF& rect) override {
        QPainterPath path;
        path.addEllipse(rect);
        shapes.push_back({path, transform_, pen_, brush_});
    }
    void drawPath(const QPainterPath& path) override {
        shapes.push_back({path, transform_, pen_, brush_});
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

private:
    QTransform transform_;
    QPen pen_;
    QBrush brush_;
    QFont font_;
};

class RecordingDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine; }

    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
            case PdmHeight:
                return 1000;
            case PdmWidthMM:
            case PdmHeightMM:
                return 265;
            case PdmNumColors:
                return INT_MAX;
            case PdmDepth:
                return 32;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }
};

}  // namespace painttest
