/*
 * Carries the speedometer's title and colours between the component interface and its GaugeWatch
 * widget, which is the only place they are kept. Colours are parsed on the way in and turned back
 * into text on the way out by the helpers of GaugeComponent.
 */
#include "kiv.dkmview1/gauge/dkmgaugewatchimpl.h"

namespace kiv::dkmview1 {

RESULT DkmGaugeWatchImpl::setTitle(const std::wstring& title) {
    // Answers RESULT_OK whether or not a widget took the title; the colour setters below report a
    // missing widget as RESULT_NONE.
    withUi([&](UIDkmGaugeWatch& ui) { ui.setTitle(QString::fromStdWString(title)); });
    return RESULT_OK;
}

RESULT DkmGaugeWatchImpl::getTitle(std::wstring& out) {
    return withUi([&](UIDkmGaugeWatch& ui) { out = ui.title().toStdWString(); });
}

RESULT DkmGaugeWatchImpl::setBackground(const std::string& color) {
    return applyColor(color, &GaugeWatch::setBackground);
}

RESULT DkmGaugeWatchImpl::getBackground(std::string& out) {
    return readColor(out, &GaugeWatch::background);
}

RESULT DkmGaugeWatchImpl::setForeground(const std::string& color) {
    return applyColor(color, &GaugeWatch::setForeground);
}

RESULT DkmGaugeWatchImpl::getForeground(std::string& out) {
    return readColor(out, &GaugeWatch::foreground);
}

RESULT DkmGaugeWatchImpl::setPointerColor(const std::string& color) {
    return applyColor(color, &GaugeWatch::setPointerColor);
}

RESULT DkmGaugeWatchImpl::getPointerColor(std::string& out) {
    return readColor(out, &GaugeWatch::pointerColor);
}

RESULT DkmGaugeWatchImpl::setCrownColor(const std::string& start, const std::string& end) {
    // Both texts are parsed before either setter runs, so an unreadable end colour also leaves the
    // start colour unchanged.
    return applyColors(start, end, &GaugeWatch::setCrownColorStart, &GaugeWatch::setCrownColorEnd);
}

RESULT DkmGaugeWatchImpl::getCrownColor(std::string& start, std::string& end) {
    return readColors(start, end, &GaugeWatch::crownColorStart, &GaugeWatch::crownColorEnd);
}

}  // namespace kiv::dkmview1
