/*
 * Runs each frame operation as a lambda handed to withFrame, which looks up the Qt widget and
 * calls the lambda only if there is one. Getters therefore leave their out parameters unchanged
 * when they answer RESULT_NONE. Shadow and shape travel as the plain numbers of the Qt
 * enumerations and are cast without a range check.
 */
#pragma once
// FrameGroup<Base>: the frame group of IFrame as operations of a class whose Qt widget is a
// QFrame (frame, frame container, scroll area, splitter, tool box); Base is its WidgetComponent.
// Each answers 0 without the Qt widget.

#include <QFrame>

#include "kiv/base/result.h"

namespace kiv::gui {

template <class Base>
class FrameGroup : public Base {
public:
    // Qt takes a null rectangle, with width and height 0, as a request to let the frame follow the
    // whole widget.
    RESULT setFrameRect(int left, int top, int width, int height) override {
        return withFrame(
            [&](QFrame& frame) { frame.setFrameRect(QRect(left, top, width, height)); });
    }
    RESULT frameRect(int& left, int& top, int& width, int& height) override {
        return withFrame([&](QFrame& frame) {
            const QRect area = frame.frameRect();
            left = area.left();
            top = area.top();
            // QRect's right edge is the last pixel inside, hence the 1: left 10 and right 109 give
            // a width of 100.
            width = area.right() - area.left() + 1;
            height = area.bottom() - area.top() + 1;
        });
    }
    RESULT setFrameShadow(int shadow) override {
        return withFrame(
            [&](QFrame& frame) { frame.setFrameShadow(static_cast<QFrame::Shadow>(shadow)); });
    }
    RESULT frameShadow(int& out) override {
        return withFrame([&](QFrame& frame) { out = static_cast<int>(frame.frameShadow()); });
    }
    RESULT setFrameShape(int shape) override {
        return withFrame(
            [&](QFrame& frame) { frame.setFrameShape(static_cast<QFrame::Shape>(shape)); });
    }
    RESULT frameShape(int& out) override {
        return withFrame([&](QFrame& frame) { out = static_cast<int>(frame.frameShape()); });
    }
    RESULT setLineWidth(int width) override {
        return withFrame([&](QFrame& frame) { frame.setLineWidth(width); });
    }
    RESULT lineWidth(int& out) override {
        return withFrame([&](QFrame& frame) { out = frame.lineWidth(); });
    }
    RESULT setMidLineWidth(int width) override {
        return withFrame([&](QFrame& frame) { frame.setMidLineWidth(width); });
    }
    RESULT midLineWidth(int& out) override {
        return withFrame([&](QFrame& frame) { out = frame.midLineWidth(); });
    }

private:
    template <class Work>
    RESULT withFrame(Work work) {
        // The Qt class bound by Base must derive from QFrame for this to compile. `this->` is
        // needed because binder() comes from a base that depends on the template parameter.
        QFrame* frame = this->binder().ui();
        if (frame == nullptr) return RESULT_NONE;
        work(*frame);
        return RESULT_OK;
    }
};

}  // namespace kiv::gui
