#pragma once
// RulerBar: a vertical meter: a bar beside a ruler with long, middle and short ticks and a label
// at each long tick, over a vertical gradient. The ruler's ticks run down from the maximum by
// shortStep; a tick whose value longStep divides is long and labelled.
//
// shortStep is at least 1 and longStep at least shortStep (a setter that would break either is
// refused), so the tick loop always ends; the ticks drawn per paint are capped.

#include <QColor>
#include <QRectF>

#include "kiv.dkmview1/instrument/animatedgauge.h"

namespace kiv::dkmview1 {

class RulerBar : public AnimatedGauge {
    Q_OBJECT
    Q_PROPERTY(int precision READ precision WRITE setPrecision)
    Q_PROPERTY(int longStep READ longStep WRITE setLongStep)
    Q_PROPERTY(int shortStep READ shortStep WRITE setShortStep)
    Q_PROPERTY(int space READ space WRITE setSpace)
    Q_PROPERTY(QColor bgColorStart READ bgColorStart WRITE setBgColorStart)
    Q_PROPERTY(QColor bgColorEnd READ bgColorEnd WRITE setBgColorEnd)
    Q_PROPERTY(QColor lineColor READ lineColor WRITE setLineColor)
    Q_PROPERTY(QColor barBgColor READ barBgColor WRITE setBarBgColor)
    Q_PROPERTY(QColor barColor READ barColor WRITE setBarColor)

public:
    explicit RulerBar(QWidget* parent = nullptr);

    int precision() const { return precision_; }
    int longStep() const { return longStep_; }
    int shortStep() const { return shortStep_; }
    int space() const { return space_; }
    QColor bgColorStart() const { return bgColorStart_; }
    QColor bgColorEnd() const { return bgColorEnd_; }
    QColor lineColor() const { return lineColor_; }
    QColor barBgColor() const { return barBgColor_; }
    QColor barColor() const { return barColor_; }

    // Both steps at once; refused unless 1 <= shortStep <= longStep.
    void setSteps(int longStep, int shortStep);

    QSize sizeHint() const override { return QSize(100, 350); }
    QSize minimumSizeHint() const override { return QSize(20, 50); }

Q_SIGNALS:
    void valueChanged(double value);

public Q_SLOTS:
    void setPrecision(int precision);
    // Refused below shortStep.
    void setLongStep(int longStep);
    // Refused below 1 and above longStep.
    void setShortStep(int shortStep);
    void setSpace(int space);
    void setBgColorStart(const QColor& bgColorStart);
    void setBgColorEnd(const QColor& bgColorEnd);
    void setLineColor(const QColor& lineColor);
    void setBarBgColor(const QColor& barBgColor);
    void setBarColor(const QColor& barColor);

protected:
    void announceValue(double value) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void drawRuler(QPainter& painter);

    int precision_ = 0;
    int longStep_ = 10;
    int shortStep_ = 1;
    int space_ = 20;
    QColor bgColorStart_{100, 100, 100, 255};
    QColor bgColorEnd_{60, 60, 60, 255};
    QColor lineColor_{255, 255, 255, 255};
    QColor barBgColor_{250, 250, 250, 255};
    QColor barColor_{100, 184, 255, 255};
    QRectF barRect_;
};

}  // namespace kiv::dkmview1
