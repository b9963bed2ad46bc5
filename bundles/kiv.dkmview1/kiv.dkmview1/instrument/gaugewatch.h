#pragma once
// GaugeWatch: a speedometer dial: a crown ring with a vertical gradient, a dark face, ticks with
// numbered major divisions, a title above the centre, the value with its unit below it and a
// tapered pointer on a hub. Drawn in a square of 200 units centred on the widget and scaled by
// its smaller side; the scale starts startAngle degrees clockwise from straight down.

#include <QColor>
#include <QFont>
#include <QString>

#include "kiv.dkmview1/instrument/animatedgauge.h"
#include "kiv.dkmview1/instrument/layercache.h"

namespace kiv::dkmview1 {

class GaugeWatch : public AnimatedGauge {
    Q_OBJECT
    Q_PROPERTY(int precision READ precision WRITE setPrecision)
    Q_PROPERTY(QString unit READ unit WRITE setUnit)
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(int scaleMajor READ scaleMajor WRITE setScaleMajor)
    Q_PROPERTY(int scaleMinor READ scaleMinor WRITE setScaleMinor)
    Q_PROPERTY(int startAngle READ startAngle WRITE setStartAngle)
    Q_PROPERTY(int endAngle READ endAngle WRITE setEndAngle)
    Q_PROPERTY(QColor crownColorStart READ crownColorStart WRITE setCrownColorStart)
    Q_PROPERTY(QColor crownColorEnd READ crownColorEnd WRITE setCrownColorEnd)
    Q_PROPERTY(QColor foreground READ foreground WRITE setForeground)
    Q_PROPERTY(QColor background READ background WRITE setBackground)
    Q_PROPERTY(QColor pointerColor READ pointerColor WRITE setPointerColor)

public:
    explicit GaugeWatch(QWidget* parent = nullptr);

    int precision() const { return precision_; }
    QString unit() const { return unit_; }
    QString title() const { return title_; }
    int scaleMajor() const { return scaleMajor_; }
    int scaleMinor() const { return scaleMinor_; }
    int startAngle() const { return startAngle_; }
    int endAngle() const { return endAngle_; }
    QColor crownColorStart() const { return crownColorStart_; }
    QColor crownColorEnd() const { return crownColorEnd_; }
    QColor foreground() const { return foreground_; }
    QColor background() const { return background_; }
    QColor pointerColor() const { return pointerColor_; }

    QSize sizeHint() const override { return QSize(200, 200); }
    QSize minimumSizeHint() const override { return QSize(50, 50); }

Q_SIGNALS:
    void valueChanged(int value);

public Q_SLOTS:
    void setPrecision(int precision);
    void setUnit(const QString& unit);
    void setTitle(const QString& title);
    void setScaleMajor(int scaleMajor);
    void setScaleMinor(int scaleMinor);
    void setStartAngle(int startAngle);
    void setEndAngle(int endAngle);
    void setCrownColorStart(const QColor& crownColorStart);
    void setCrownColorEnd(const QColor& crownColorEnd);
    void setForeground(const QColor& foreground);
    void setBackground(const QColor& background);
    void setPointerColor(const QColor& pointerColor);

protected:
    void announceValue(double value) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What the face (crown, face, ticks, numbers) is drawn from besides the widget's size.
    struct FaceKey {
        QColor crownColorStart, crownColorEnd, foreground, background;
        int startAngle, endAngle, scaleMajor, scaleMinor, precision;
        double minValue, maxValue;
        QFont font;
        bool operator==(const FaceKey& other) const;
    };

    void drawFace(QPainter& painter) const;

    LayerCache<FaceKey> face_;
    int precision_ = 0;
    QString unit_;
    QString title_;
    int scaleMajor_ = 10;
    int scaleMinor_ = 10;
    int startAngle_ = 60;
    int endAngle_ = 60;
    QColor crownColorStart_{255, 255, 255, 255};
    QColor crownColorEnd_{166, 166, 166, 255};
    QColor foreground_{255, 255, 255, 255};
    QColor background_{65, 65, 65, 255};
    QColor pointerColor_{160, 160, 160, 255};
};

}  // namespace kiv::dkmview1
