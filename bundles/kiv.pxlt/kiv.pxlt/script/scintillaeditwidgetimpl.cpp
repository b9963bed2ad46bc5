#include "kiv.pxlt/script/scintillaeditwidgetimpl.h"

namespace kiv::pxlt {

namespace {

bool countsAsHint(const QSize& size) {
    return size.width() >= 0 && size.height() >= 0;
}

}  // namespace

QSize VScintillaEditWidget::sizeHint() const {
    return countsAsHint(sizeHint_) ? sizeHint_ : QWidget::sizeHint();
}

QSize VScintillaEditWidget::minimumSizeHint() const {
    return countsAsHint(minimumSizeHint_) ? minimumSizeHint_ : QWidget::minimumSizeHint();
}

ScintillaEditWidgetImpl::ScintillaEditWidgetImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

RESULT ScintillaEditWidgetImpl::setFocus() {
    return withUi(
        [](VScintillaEditWidget& ui) { ui.SendScintilla(QsciScintillaBase::SCI_SETFOCUS, 1UL); });
}

RESULT ScintillaEditWidgetImpl::setMouseFocus() {
    return withUi(
        [](VScintillaEditWidget& ui) { ui.SendScintilla(QsciScintillaBase::SCI_SETFOCUS, 0UL); });
}

RESULT ScintillaEditWidgetImpl::setSection(const data::Record&) {
    return withUi([](VScintillaEditWidget&) {});
}

RESULT ScintillaEditWidgetImpl::commitSection() {
    return withUi([](VScintillaEditWidget&) {});
}

}  // namespace kiv::pxlt
