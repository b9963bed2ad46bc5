#pragma once
// kiv::dkmview1::IDkmGaugeWatch: the speedometer gauge component. Colours travel as colour
// texts (colortext.h). Operations needing the Qt widget answer 0 without it; getters then
// write nothing.

#include <string>

#include "kiv.gui/widget/iwidget.h"

namespace kiv::dkmview1 {

class IDkmGaugeWatch : public gui::IWidget {
public:
    KIV_INTERFACE(IDkmGaugeWatch, "kiv.dkmview1.IDkmGaugeWatch")

    // All four checked together and applied as one range; 0 and nothing changed when the
    // minimum is not below the maximum or a division count is not positive.
    virtual RESULT setMeterScale(double minValue, double maxValue, int scaleMajor,
                                 int scaleMinor) = 0;
    virtual RESULT getMeterScale(double& minValue, double& maxValue, int& scaleMajor,
                                 int& scaleMinor) = 0;
    virtual RESULT setScaleAngle(double startAngle, double endAngle) = 0;
    virtual RESULT getScaleAngle(double& startAngle, double& endAngle) = 0;
    virtual RESULT setPrecision(int precision) = 0;
    virtual RESULT getPrecision(int& out) = 0;
    virtual RESULT setUnit(const std::wstring& unit) = 0;
    virtual RESULT getUnit(std::wstring& out) = 0;
    virtual RESULT setTitle(const std::wstring& title) = 0;
    virtual RESULT getTitle(std::wstring& out) = 0;
    virtual RESULT setBackground(const std::string& color) = 0;
    virtual RESULT getBackground(std::string& out) = 0;
    virtual RESULT setForeground(const std::string& color) = 0;
    virtual RESULT getForeground(std::string& out) = 0;
    virtual RESULT setPointerColor(const std::string& color) = 0;
    virtual RESULT getPointerColor(std::string& out) = 0;
    // Both colours or neither.
    virtual RESULT setCrownColor(const std::string& start, const std::string& end) = 0;
    virtual RESULT getCrownColor(std::string& start, std::string& end) = 0;
    virtual RESULT setFieldName(const std::string& name) = 0;
    virtual RESULT getFieldName(std::string& out) = 0;
    virtual RESULT repaint() = 0;
    virtual RESULT reserved1(long long value) = 0;
    virtual RESULT reserved2(long long value) = 0;
    // Shows the bound field's value in the frame (kiv.dkmcommon.IFrame).
    virtual RESULT updateFromFrame(IComponent* frame) = 0;
    virtual RESULT reserved3(long long value) = 0;
    virtual RESULT reserved4(long long value, long long& out) = 0;
};

}  // namespace kiv::dkmview1
