#pragma once
// The Qt layouts of the box layout components, and the binder that ties a layout component to
// its Qt layout: the Qt side's Wrapper points back, so that a widget's layout leads to its
// component (layoutComponentOf).

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "kiv.gui/widget/binder.h"

namespace kiv::gui {

class ILayout;

class UiHBoxLayout : public QHBoxLayout, public Wrapper {
public:
    using QHBoxLayout::QHBoxLayout;
};

class UiVBoxLayout : public QVBoxLayout, public Wrapper {
public:
    using QVBoxLayout::QVBoxLayout;
};

class LayoutBinder : public ObjectBinder {
public:
    explicit LayoutBinder(ILayout* holder) : holder_(holder) {}

    ILayout* component() const { return holder_; }
    QBoxLayout* layout() const { return static_cast<QBoxLayout*>(object()); }
    // Makes `layout` the bound one; the one held before goes with retireLater.
    template <class UiLayout>
    void attach(UiLayout* layout) {
        adopt(layout, layout);
    }

private:
    ILayout* holder_;
};

// The layout component bound to a Qt layout, or null (none, another kind, or it let go).
ILayout* layoutComponentOf(const QLayout* layout);

}  // namespace kiv::gui
