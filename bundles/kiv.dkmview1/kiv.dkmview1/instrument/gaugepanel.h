#pragma once
// GaugePanel: a round dial: a coloured ring arc, ticks, scale numbers, a kite-shaped pointer and
// below the centre the value with its unit and a title line. The dial is drawn in a square of
// 200 units centred on the widget and scaled by its smaller side; the scale starts startAngle
// degrees clockwise from straight down and ends endAngle degrees before it.

#include <QColor>
#include <QFont>
#include <QString>

#include "kiv.dkmview1/instrument/animatedgauge.h"
#include "kiv.dkmview1/instrument/layercache.h"

namespace kiv::dkmview1 {

class GaugePanel : public AnimatedGauge {
    Q_OBJECT
    Q_PROPERTY(int precision READ precision WRITE setPrecision)
    Q_PROPERTY(int scalePrecision READ scalePrecision WRITE setScalePrecision)
    Q_PROPERTY(int scaleMajor READ scaleMajor WRITE setScaleMajor)
    Q_PROPERTY(int scaleMinor READ scaleMinor WRITE setScaleMinor)
    Q_PROPERTY(int startAngle READ startAngle WRITE setStartAngle)
    Q_PROPERTY(int endAngle READ endAngle WRITE setEndAngle)
    Q_PROPERTY(int ringWidth READ ringWidth WRITE setRingWidth)
    Q_PROPERTY(QColor ringColor READ ringColor WRITE setRingColor)
    Q_PROPERTY(QColor scaleColor READ scaleColor WRITE setScaleColor)
    Q_PROPERTY(QColor pointerColor READ pointerColor WRITE setPointerColor)
    Q_PROPERTY(QColor bgColor READ bgColor WRITE setBgColor)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(QString unit READ unit WRITE setUnit)
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    explicit GaugePanel(QWidget* parent = nullptr);

    int precision() const { return precision_; }
    int scalePrecision() const { return scalePrecision_; }
    int scaleMajor() const { return scaleMajor_; }
    int scaleMinor() const { return scaleMinor_; }
    int startAngle() const { return startAngle_; }
    int endAngle() const { return endAngle_; }
    int ringWidth() const { return ringWidth_; }
    QColor ringColor() const { return ringColor_; }
    QColor scaleColor() const { return scaleColor_; }
    QColor pointerColor() const { return pointerColor_; }
    QColor bgColor() const { return bgColor_; }
    QColor textColor() const { return textColor_; }
    QString unit() const { return unit_; }
    QString text() const { return text_; }

    QSize sizeHint() const override { return QSize(200, 200); }
    QSize minimumSizeHint() const override { return QSize(50, 50); }

Q_SIGNALS:
    void valueChanged(int value);

public Q_SLOTS:
    void setPrecision(int precision);
    void setScalePrecision(int scalePrecision);
    void setScaleMajor(int scaleMajor);
    void setScaleMinor(int scaleMinor);
    void setStartAngle(int startAngle);
    void setEndAngle(int endAngle);
    void setRingWidth(int ringWidth);
    void setRingColor(const QColor& ringColor);
    void setScaleColor(const QColor& scaleColor);
    void setPointerColor(const QColor& pointerColor);
    void setBgColor(const QColor& bgColor);
    void setTextColor(const QColor& textColor);
    void setUnit(const QString& unit);
    void setText(const QString& text);

protected:
    void announceValue(double value) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What the face (background, ring, ticks, numbers) is drawn from besides the widget's size.
    struct FaceKey {
        QColor bgColor, ringColor, scaleColor;
        int startAngle, endAngle, ringWidth, scaleMajor, scaleMinor, scalePrecision;
        double minValue, maxValue;
        QFont font;
        bool operator==(const FaceKey& other) const;
    };

    void drawFace(QPainter& painter) const;

    LayerCache<FaceKey> face_;
    QFont valueFont_;
    QFont titleFont_;
    int precision_ = 0;
    int scalePrecision_ = 0;
    int scaleMajor_ = 10;
    int scaleMinor_ = 5;
    int startAngle_ = 45;
    int endAngle_ = 45;
    int ringWidth_ = 10;
    QColor ringColor_{54, 192, 254};
    QColor scaleColor_{34, 163, 169};
    QColor pointerColor_{34, 163, 169};
    QColor bgColor_{Qt::transparent};
    QColor textColor_{50, 50, 50};
    QString unit_;
    QString text_;
};

}  // namespace kiv::dkmview1
