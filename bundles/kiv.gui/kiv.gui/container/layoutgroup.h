#pragma once
// LayoutGroup<Base>: the layout group (containerlayout.h) as operations of a container class;
// Base is its WidgetComponent. The host of the layout is the Qt widget unless the class says
// otherwise, and setLayout arranges the host's widget children.

#include <vector>

#include "kiv.gui/container/containerlayout.h"
#include "kiv/base/result.h"

namespace kiv::gui {

template <class Base>
class LayoutGroup : public Base {
public:
    RESULT setLayoutType(int type) override {
        return containerlayout::setLayoutType(*this, layoutHost(), type);
    }
    RESULT layoutType(int& out) override { return containerlayout::layoutType(layoutHost(), out); }
    RESULT setSpacing(unsigned int spacing) override {
        return containerlayout::setSpacing(layoutHost(), spacing);
    }
    RESULT spacing(unsigned int& out) override {
        return containerlayout::spacing(layoutHost(), out);
    }
    RESULT setContentsMargins(int left, int top, int right, int bottom) override {
        return containerlayout::setContentsMargins(layoutHost(), left, top, right, bottom);
    }
    RESULT contentsMargins(int& left, int& top, int& right, int& bottom) override {
        return containerlayout::contentsMargins(layoutHost(), left, top, right, bottom);
    }
    RESULT layout(IComponent*& out) override { return containerlayout::layout(layoutHost(), out); }
    RESULT setLayout(IComponent* layout) override {
        return containerlayout::installLayout(layoutHost(), layout, childrenToArrange());
    }

protected:
    virtual QWidget* layoutHost() { return this->binder().widget(); }
    virtual std::vector<QWidget*> childrenToArrange() {
        return containerlayout::childWidgets(layoutHost(), false);
    }
};

}  // namespace kiv::gui
