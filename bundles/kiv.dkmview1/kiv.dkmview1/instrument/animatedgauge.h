#pragma once
// AnimatedGauge: the value half of the bundle's instruments (dial, speedometer, linear meter).
// It keeps the range, the target value and the value shown, and with animation on walks the
// shown value toward the target by the animation step every 10 ms until it reaches it. The
// instruments paint from currentValue() and announce accepted values in their own signal.
//
// A value equal to the stored one is ignored (compared before clamping, so a value beyond the
// range goes through again); a range whose minimum is not below its maximum is refused, and a
// range change pulls the stored value inside. An animation step must be above 0.

#include <QTimer>
#include <QWidget>

namespace kiv::dkmview1 {

class AnimatedGauge : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(double maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(double value READ value WRITE setValue)
    Q_PROPERTY(bool animation READ animation WRITE setAnimation)
    Q_PROPERTY(double animationStep READ animationStep WRITE setAnimationStep)

public:
    explicit AnimatedGauge(QWidget* parent);
    ~AnimatedGauge() override;

    double minValue() const { return minValue_; }
    double maxValue() const { return maxValue_; }
    double value() const { return value_; }
    bool animation() const { return animation_; }
    double animationStep() const { return animationStep_; }
    double currentValue() const { return currentValue_; }
    bool isAnimating() const { return timer_.isActive(); }

public Q_SLOTS:
    void setRange(double minValue, double maxValue);
    void setRange(int minValue, int maxValue);
    void setMinValue(double minValue);
    void setMaxValue(double maxValue);
    void setValue(double value);
    void setValue(int value);
    void setAnimation(bool animation);
    void setAnimationStep(double animationStep);

public:
    // One animation step, as the timer makes it.
    void stepAnimation();

protected:
    // An accepted value, already clamped: the instrument emits its valueChanged.
    virtual void announceValue(double value) = 0;
    // Stores a setting and repaints when it differs from the stored one.
    template <class T>
    void changeSetting(T& member, const T& value) {
        if (member == value) return;
        member = value;
        update();
    }

private:
    double minValue_ = 0;
    double maxValue_ = 100;
    double value_ = 0;
    bool animation_ = false;
    double animationStep_ = 0.5;
    bool reverse_ = false;
    double currentValue_ = 0;
    QTimer timer_;
};

}  // namespace kiv::dkmview1
