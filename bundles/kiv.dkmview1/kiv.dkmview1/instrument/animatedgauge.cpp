/*
 * Holds an instrument's range and target value and moves the shown value after it. The setters
 * narrow down to setValue, which clamps, records the direction, announces the target and then
 * either starts the timer or shows the target at once. While the timer runs, stepAnimation changes
 * currentValue_ by one step per timeout and stops the timer on arrival.
 */
#include "kiv.dkmview1/instrument/animatedgauge.h"

namespace kiv::dkmview1 {

namespace {

constexpr int kStepMilliseconds = 10;

}  // namespace

AnimatedGauge::AnimatedGauge(QWidget* parent) : QWidget(parent), timer_(this) {
    timer_.setInterval(kStepMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &AnimatedGauge::stepAnimation);
}

AnimatedGauge::~AnimatedGauge() {
    timer_.stop();
}

void AnimatedGauge::setRange(double minValue, double maxValue) {
    // The negated test also refuses NaN ends. Since minimum and maximum can never be equal, the
    // instruments may divide by their difference.
    if (!(minValue < maxValue)) return;
    minValue_ = minValue;
    maxValue_ = maxValue;
    // The new ends are stored first because setValue clamps against them.
    if (minValue_ > value_) {
        setValue(minValue_);
    } else if (value_ > maxValue_) {
        setValue(maxValue_);
    }
    update();
}

void AnimatedGauge::setRange(int minValue, int maxValue) {
    setRange(static_cast<double>(minValue), static_cast<double>(maxValue));
}

void AnimatedGauge::setMinValue(double minValue) {
    if (minValue < maxValue_) setRange(minValue, maxValue_);
}

void AnimatedGauge::setMaxValue(double maxValue) {
    if (minValue_ < maxValue) setRange(minValue_, maxValue);
}

void AnimatedGauge::setValue(double value) {
    if (value == value_ || value != value) return;  // NaN has no place on the scale
    const double clamped = value < minValue_ ? minValue_ : value > maxValue_ ? maxValue_ : value;
    if (clamped > value_) {
        reverse_ = false;
    } else if (clamped < value_) {
        reverse_ = true;
    }
    value_ = clamped;
    // Announced before the shown value moves, so a slot that reads currentValue() here still gets
    // the old one.
    announceValue(value_);
    if (animation_) {
        timer_.start();
        return;
    }
    currentValue_ = value_;
    update();
}

void AnimatedGauge::setValue(int value) {
    setValue(static_cast<double>(value));
}

// Takes effect with the next setValue; a walk already under way goes on until stepAnimation ends
// it.
void AnimatedGauge::setAnimation(bool animation) {
    if (animation == animation_) return;
    animation_ = animation;
    update();
}

// A step of 0 or less, or NaN, would never reach the target.
void AnimatedGauge::setAnimationStep(double animationStep) {
    if (!(animationStep > 0) || animationStep == animationStep_) return;
    animationStep_ = animationStep;
    update();
}

// The arrival test precedes the move: from 0 to 1.2 by 0.5 the timeouts give 0.5, 1.0, 1.5, and
// the fourth sets exactly 1.2 and stops.
void AnimatedGauge::stepAnimation() {
    if (!reverse_) {
        if (currentValue_ >= value_) {
            currentValue_ = value_;
            timer_.stop();
        } else {
            currentValue_ += animationStep_;
        }
    } else {
        if (currentValue_ <= value_) {
            currentValue_ = value_;
            timer_.stop();
        } else {
            currentValue_ -= animationStep_;
        }
    }
    update();
}

}  // namespace kiv::dkmview1
