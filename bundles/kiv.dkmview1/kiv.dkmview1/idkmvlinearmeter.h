#pragma once
// kiv::dkmview1::IDkmVLinearMeter: the vertical linear meter component. Colours travel as
// colour texts (colortext.h). Operations needing the Qt widget answer 0 without it; getters
// then write nothing.

#include <string>

#include "kiv.gui/widget/iwidget.h"

namespace kiv::dkmview1 {

class IDkmVLinearMeter : public gui::IWidget {
public:
    KIV_INTERFACE(IDkmVLinearMeter, "kiv.dkmview1.IDkmVLinearMeter")

    // All five checked together and applied at once; 0 and nothing changed when the minimum is
    // not below the maximum, the short step is below 1 or the long step below the short step.
    virtual RESULT setMeterScale(double minValue, double maxValue, int longStep, int shortStep,
                                 int space) = 0;
    virtual RESULT getMeterScale(double& minValue, double& maxValue, int& longStep, int& shortStep,
                                 int& space) = 0;
    virtual RESULT setPrecision(int precision) = 0;
    virtual RESULT getPrecision(int& out) = 0;
    // Both gradient colours or neither.
    virtual RESULT setBackground(const std::string& start, const std::string& end) = 0;
    virtual RESULT getBackground(std::string& start, std::string& end) = 0;
    virtual RESULT setLineColor(const std::string& color) = 0;
    virtual RESULT getLineColor(std::string& out) = 0;
    virtual RESULT setBarBgColor(const std::string& color) = 0;
    virtual RESULT getBarBgColor(std::string& out) = 0;
    virtual RESULT setBarColor(const std::string& color) = 0;
    virtual RESULT getBarColor(std::string& out) = 0;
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
