/*
 * Passes the dial gauge's own settings to its GaugePanel widget and reads them back from there;
 * nothing is cached here. Plain values go through withUi, single colours through applyColor and
 * readColor, which convert between text and QColor and take the widget's accessor as a member
 * pointer. Getters leave their outputs untouched when there is no widget.
 */
#include "kiv.dkmview1/gauge/dkmgaugepanelimpl.h"

#include "kiv/base/result.h"

namespace kiv::dkmview1 {

RESULT DkmGaugePanelImpl::setScalePrecision(int precision) {
    // The result of withUi is dropped, so the caller gets RESULT_OK even when no widget exists to
    // take the value.
    withUi([&](UIDkmGaugePanel& ui) { ui.setScalePrecision(precision); });
    return RESULT_OK;
}

RESULT DkmGaugePanelImpl::getScalePrecision(int& out) {
    return withUi([&](UIDkmGaugePanel& ui) { out = ui.scalePrecision(); });
}

RESULT DkmGaugePanelImpl::setText(const std::wstring& text) {
    withUi([&](UIDkmGaugePanel& ui) { ui.setText(QString::fromStdWString(text)); });
    return RESULT_OK;
}

RESULT DkmGaugePanelImpl::getText(std::wstring& out) {
    return withUi([&](UIDkmGaugePanel& ui) { out = ui.text().toStdWString(); });
}

RESULT DkmGaugePanelImpl::setBackground(const std::string& color) {
    // Unlike the precision and text setters, a colour setter answers RESULT_NONE when the text
    // does not parse or the widget is absent.
    return applyColor(color, &GaugePanel::setBgColor);
}

RESULT DkmGaugePanelImpl::getBackground(std::string& out) {
    return readColor(out, &GaugePanel::bgColor);
}

RESULT DkmGaugePanelImpl::setTextColor(const std::string& color) {
    return applyColor(color, &GaugePanel::setTextColor);
}

RESULT DkmGaugePanelImpl::getTextColor(std::string& out) {
    return readColor(out, &GaugePanel::textColor);
}

RESULT DkmGaugePanelImpl::setPointerColor(const std::string& color) {
    return applyColor(color, &GaugePanel::setPointerColor);
}

RESULT DkmGaugePanelImpl::getPointerColor(std::string& out) {
    return readColor(out, &GaugePanel::pointerColor);
}

RESULT DkmGaugePanelImpl::setScaleColor(const std::string& color) {
    return applyColor(color, &GaugePanel::setScaleColor);
}

RESULT DkmGaugePanelImpl::getScaleColor(std::string& out) {
    return readColor(out, &GaugePanel::scaleColor);
}

RESULT DkmGaugePanelImpl::setRingInfo(int ringWidth, const std::string& color) {
    QColor ring;
    // Parsed before the widget is touched, so a bad text cannot leave a new width beside the old
    // colour: width 12 with an unreadable text keeps both old values, and the answer is still
    // RESULT_OK.
    if (!parseColorText(color, ring)) return RESULT_OK;
    withUi([&](UIDkmGaugePanel& ui) {
        ui.setRingWidth(ringWidth);
        ui.setRingColor(ring);
    });
    return RESULT_OK;
}

RESULT DkmGaugePanelImpl::getRingInfo(int& ringWidth, std::string& color) {
    return withUi([&](UIDkmGaugePanel& ui) {
        ringWidth = ui.ringWidth();
        color = colorText(ui.ringColor());
    });
}

}  // namespace kiv::dkmview1
