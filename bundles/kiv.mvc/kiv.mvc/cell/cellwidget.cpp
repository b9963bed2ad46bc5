/*
 * Carries an editor's widget component from creation to release. create has to succeed before the
 * widget can be used: it makes the component, puts it under the parent and gives it the style's
 * font, after which place moves it with each paint record. The Qt object is looked up through the
 * component whenever it is needed and is not stored.
 */
#include "kiv.mvc/cell/cellwidget.h"

#include "kiv.grid/istyle.h"
#include "kiv.gui/graphic/ifont.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv.gui/widget/nativewidget.h"
#include "kiv/component/componentinfo.h"

namespace kiv::mvc {

namespace {

// A font component of the style's family and point size, handed to the widget.
void giveStyleFont(gui::IWidget* widget, IComponent* style) {
    auto* cellStyle = grid::IStyle::cast(style);
    if (cellStyle == nullptr) return;
    IComponent* font = createComponent(std::string("kiv.gui.Font"), nullptr);
    auto* fontOps = gui::IFont::cast(font);
    if (fontOps != nullptr) {
        std::wstring family;
        int points = 0;
        if (cellStyle->getFontFamily(family) == RESULT_OK) fontOps->setFamily(family);
        // A size of 0 or less leaves the font component's own size in place.
        if (cellStyle->getPointSize(points) == RESULT_OK && points > 0) {
            fontOps->setPointSize(points);
        }
        widget->setFont(font);
    }
    // Gives up the reference made here, whether or not the font was handed on.
    if (font != nullptr) font->release();
}

}  // namespace

QWidget* CellWidget::nativeWidget() const {
    return gui::nativeObject<QWidget>(component_, gui::IWidget::kInterfaceId);
}

// The editor hears nothing more once it goes.
CellWidget::~CellWidget() {
    // Has to come before the release, while the Qt widget can still be reached through component_.
    if (QWidget* widget = nativeWidget()) QObject::disconnect(widget, nullptr, &listener_, nullptr);
    if (component_ != nullptr) component_->release();
}

bool CellWidget::create(IComponent* parentWidget, IComponent* style) {
    if (parentWidget == nullptr) return false;
    // A later call keeps the component and runs only the steps below again.
    if (component_ == nullptr) component_ = createComponent(std::string(classId_), nullptr);
    auto* widget = gui::IWidget::cast(component_);
    if (widget == nullptr || widget->create(parentWidget) != RESULT_OK) return false;
    giveStyleFont(widget, style);
    return true;
}

bool CellWidget::place(const grid::DrawContext* context) {
    auto* widget = gui::IWidget::cast(component_);
    if (context == nullptr || widget == nullptr) return false;
    // With the default cut of 2, a cell 100 wide gets a widget 98 wide.
    return widget->setGeometry(context->x, context->y, context->width - widthCut_,
                               context->height) == RESULT_OK;
}

}  // namespace kiv::mvc
