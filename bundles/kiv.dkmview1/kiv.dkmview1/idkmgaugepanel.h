#pragma once
// kiv::dkmview1::IDkmGaugePanel: the dial gauge component. Colours travel as colour texts
// (colortext.h). Operations needing the Qt widget answer 0 without it; getters then write
// nothing.

#include <string>

#include "kiv.gui/widget/iwidget.h"

namespace kiv::dkmview1 {

class IDkmGaugePanel : public gui::IWidget {
public:
    KIV_INTERFACE(IDkmGaugePanel, "kiv.dkmview1.IDkmGaugePanel")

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
    virtual RESULT setScalePrecision(int precision) = 0;
    virtual RESULT getScalePrecision(int& out) = 0;
    virtual RESULT setUnit(const std::wstring& unit) = 0;
    virtual RESULT getUnit(std::wstring& out) = 0;
    virtual RESULT setText(const std::wstring& text) = 0;
    virtual RESULT getText(std::wstring& out) = 0;
    virtual RESULT setBackground(const std::string& color) = 0;
    virtual RESULT getBackground(std::string& out) = 0;
    virtual RESULT setTextColor(const std::string& color) = 0;
    virtual RESULT getTextColor(std::string& out) = 0;
    virtual RESULT setPointerColor(const std::string& color) = 0;
    virtual RESULT getPointerColor(std::string& out) = 0;
    virtual RESULT setScaleColor(const std::string& color) = 0;
    virtual RESULT getScaleColor(std::string& out) = 0;
    virtual RESULT setFieldName(const std::string& name) = 0;
    virtual RESULT getFieldName(std::string& out) = 0;
    // Width and colour together; a colour text that does not read changes neither.
    virtual RESULT setRingInfo(int ringWidth, const std::string& color) = 0;
    virtual RESULT getRingInfo(int& ringWidth, std::string& color) = 0;
    virtual RESULT repaint() = 0;
    virtual RESULT reserved1(long long value) = 0;
    virtual RESULT reserved2(long long value) = 0;
    // Shows the bound field's value in the frame (kiv.dkmcommon.IFrame).
    virtual RESULT updateFromFrame(IComponent* frame) = 0;
    virtual RESULT reserved3(long long value) = 0;
    virtual RESULT reserved4(long long value, long long& out) = 0;
};

}  // namespace kiv::dkmview1
