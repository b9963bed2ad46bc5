/*
 * Creates two scroll bar components under a grid view, holds a reference to each and drives them
 * through IScrollBar. ensure() makes the bars; show() then applies a plan's ranges and page steps
 * and hands each wanted bar to place(), which positions and masks it or hides it. Reading or
 * setting a value reports false when the bar is missing or refuses the call.
 */
#include "kiv.grid/engine/gridscrollbars.h"

#include "kiv.grid/engine/scrollbarplan.h"
#include "kiv.gui/input/irangecontrols.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"

namespace kiv::grid {

namespace {

gui::IScrollBar* scrollBarOf(IComponent* bar) {
    return gui::IScrollBar::cast(bar);
}

// A component that was created but is no scroll bar is released here, so the caller gets either a
// usable bar it must release or null.
IComponent* makeScrollBar(const char* classId, IComponent* gridView) {
    IComponent* made = createComponent(std::string(classId), nullptr);
    gui::IScrollBar* bar = scrollBarOf(made);
    if (bar == nullptr) {
        if (made != nullptr) made->release();
        return nullptr;
    }
    bar->create(gridView);
    bar->hide();
    bar->setTracking(true);
    return made;
}

}  // namespace

GridScrollBars::~GridScrollBars() {
    release();
}

void GridScrollBars::release() {
    if (vertical_ != nullptr) vertical_->release();
    if (horizontal_ != nullptr) horizontal_->release();
    vertical_ = horizontal_ = nullptr;
    horizontalShown_ = verticalShown_ = false;
}

// A bar that could not be made stays null and is tried again by the next call, while the other one
// is kept.
bool GridScrollBars::ensure(IComponent* gridView) {
    if (gridView == nullptr) return false;
    if (horizontal_ == nullptr) horizontal_ = makeScrollBar("kiv.gui.HScrollBar", gridView);
    if (vertical_ == nullptr) vertical_ = makeScrollBar("kiv.gui.VScrollBar", gridView);
    return horizontal_ != nullptr && vertical_ != nullptr;
}

bool GridScrollBars::place(IComponent* component, const QRect& rect, const QRect& visible) {
    gui::IScrollBar* bar = scrollBarOf(component);
    const QRect inside = rect & visible.adjusted(1, 1, 1, 1);
    if (inside.width() < 2 || inside.height() < 2) {
        bar->hide();
        return false;
    }
    bar->setGeometry(rect.x(), rect.y(), rect.width(), rect.height());
    // The mask is in the bar's own coordinates: a bar at 100, 0 sized 16 x 200, with visible at 0,
    // 50 sized 300 x 100 (shifted by one to rows 51 to 150), gets the mask 0, 51, 15, 150.
    const QRect mask = inside.translated(-rect.topLeft());
    bar->setMask(mask.left(), mask.top(), mask.right(), mask.bottom());
    bar->show();
    return true;
}

void GridScrollBars::show(const ScrollBarPlan& plan, int rowOffset, const QRect& horizontalRect,
                          const QRect& verticalRect, const QRect& visible) {
    // The flags record what the plan wants, so they stay true for a bar that place() hides because
    // it is clipped away.
    horizontalShown_ = plan.horizontal;
    verticalShown_ = plan.vertical;
    if (gui::IScrollBar* bar = scrollBarOf(horizontal_)) {
        if (plan.horizontal) {
            bar->setRange(0, plan.horizontalMaximum);
            bar->setPageStep(plan.horizontalPage);
            place(horizontal_, horizontalRect, visible);
        } else {
            bar->hide();
        }
    }
    if (gui::IScrollBar* bar = scrollBarOf(vertical_)) {
        if (plan.vertical) {
            bar->setRange(0, plan.verticalMaximum);
            bar->setPageStep(plan.verticalPage);
            int current = 0;
            if (bar->value(current) == RESULT_OK && current != rowOffset) bar->setValue(rowOffset);
            place(vertical_, verticalRect, visible);
        } else {
            bar->hide();
        }
    }
}

void GridScrollBars::hide() {
    for (IComponent* component : {horizontal_, vertical_})
        if (gui::IScrollBar* bar = scrollBarOf(component)) bar->hide();
}

bool GridScrollBars::value(bool vertical, int& value) const {
    gui::IScrollBar* bar = scrollBarOf(vertical ? vertical_ : horizontal_);
    return bar != nullptr && bar->value(value) == RESULT_OK;
}

bool GridScrollBars::maximum(bool vertical, int& maximum) const {
    gui::IScrollBar* bar = scrollBarOf(vertical ? vertical_ : horizontal_);
    return bar != nullptr && bar->maximum(maximum) == RESULT_OK;
}

bool GridScrollBars::setValue(bool vertical, int value) {
    gui::IScrollBar* bar = scrollBarOf(vertical ? vertical_ : horizontal_);
    return bar != nullptr && bar->setValue(value) == RESULT_OK;
}

}  // namespace kiv::grid
