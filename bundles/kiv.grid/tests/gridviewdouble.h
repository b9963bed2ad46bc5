/*
 * Stands in for a grid's view so that a test can drive the engine with no widget on screen. Calls
 * made on it either raise a public counter or hand back state that the test set beforehand. The
 * widget operations get one common answer through the base class, and the overrides here add the
 * grid view's own operations with fixed answers. What is painted through a canvas lands in the
 * shared image, where a test can read the pixels back.
 */
#pragma once
// A grid view for the engine's tests: every widget operation answers 0; it counts the updates,
// canvases, hover clearings and repaint reports asked of it, reports itself visible when told,
// hands out a canvas of its own image (cleared where asked) and holds an optional focus group.

#include <QImage>
#include <QPainter>
#include <string>

#include "kiv.grid/igridview.h"
#include "kiv.gui/widget/inertwidget.h"
#include "kiv/data/record.h"

namespace gridtest {

class GridViewDouble : public kiv::gui::InertWidget<kiv::grid::IGridView> {
public:
    GridViewDouble() : InertWidget(kiv::gui::InertAnswers::all(kiv::RESULT_NONE)) {}

    // Nothing in the class sets a counter back to 0, so a test that cares about a single step
    // compares the values before and after it.
    int updates = 0;
    int canvases = 0;
    int hoverClears = 0;
    int repaintReports = 0;
    int focusRequests = 0;
    bool visible = true;
    // Borrowed: the class hands this pointer out in focusGroup() and does not delete it.
    kiv::IComponent* group = nullptr;
    // QImage leaves new pixels uninitialised, so they have defined values only once they have been
    // filled, cleared or painted over.
    QImage image{200, 200, QImage::Format_ARGB32};

    kiv::RESULT setProperty(const std::string&, const kiv::data::Record&,
                            const kiv::Order&) override {
        return kiv::RESULT_NO_PROPERTY;
    }
    kiv::RESULT getProperty(const std::string&, kiv::data::Record&, kiv::Order&) override {
        return kiv::RESULT_NO_PROPERTY;
    }

    kiv::RESULT update() override {
        ++updates;
        return kiv::RESULT_OK;
    }
    kiv::RESULT setFocus() override {
        ++focusRequests;
        return kiv::RESULT_OK;
    }
    kiv::RESULT isVisible(bool& out) override {
        out = visible;
        return kiv::RESULT_OK;
    }
    kiv::RESULT stackUnder(kiv::IComponent*) override { return kiv::RESULT_OK; }
    kiv::IComponent* focusGroup() override { return group; }
    // Clears the rectangle (inclusive, at scroll 0) in its image when asked to.
    kiv::RESULT canvas(int left, int top, int right, int bottom, bool clear,
                       kiv::grid::GridCanvas& out) override {
        ++canvases;
        if (clear) {
            // The painter lives in this block because an image takes one active painter at a time;
            // it has ended before the caller gets the image to paint on.
            QPainter painter(&image);
            // In the default mode, filling with a transparent colour would leave the pixels as
            // they are; the clear mode sets them to transparent.
            painter.setCompositionMode(QPainter::CompositionMode_Clear);
            // A QRect built from two points includes both corners: left 0 and right 9 clear 10
            // columns.
            painter.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), Qt::transparent);
        }
        // The canvas points into this object, so it is usable only while the double lives. Its
        // width and height are those of the whole image, not of the rectangle asked for.
        out.view = this;
        out.image = &image;
        out.width = image.width();
        out.height = image.height();
        return kiv::RESULT_OK;
    }

    kiv::IComponent* designUiComponent() override { return nullptr; }
    // Refuses and leaves the group member alone; focusGroup() changes only when a test assigns
    // that member.
    bool setFocusGroup(kiv::IComponent*) override { return false; }
    bool clearFocusGroup() override { return false; }
    kiv::RESULT focusNotify() override { return kiv::RESULT_NONE; }
    kiv::RESULT focusNotifyAlt() override { return kiv::RESULT_NONE; }
    kiv::RESULT setScale(float) override { return kiv::RESULT_NONE; }
    kiv::RESULT scale(float&) override { return kiv::RESULT_NONE; }
    kiv::IComponent* viewModel() override { return nullptr; }
    kiv::IComponent* background() override { return nullptr; }
    bool setViewModel(kiv::IComponent*) override { return false; }
    bool clearViewModel() override { return false; }
    kiv::RESULT nextId(unsigned long long&) override { return kiv::RESULT_NONE; }
    // Not counted: the updates counter follows update() alone.
    kiv::RESULT repaint() override { return kiv::RESULT_NONE; }
    kiv::RESULT relayout(unsigned long long) override { return kiv::RESULT_NONE; }
    kiv::RESULT reservedGridViewOperation1() override { return kiv::RESULT_NONE; }
    kiv::RESULT clearHover() override {
        ++hoverClears;
        return kiv::RESULT_OK;
    }
    kiv::RESULT isPainting() override { return kiv::RESULT_NONE; }
    kiv::RESULT gridRepainted(kiv::IComponent*) override {
        ++repaintReports;
        return kiv::RESULT_OK;
    }
};

}  // namespace gridtest
