#pragma once
// The box layout interfaces: kiv::gui::ILayout ("kiv.gui.ILayout"), kiv::gui::IBoxLayout
// ("kiv.gui.IBoxLayout") and the two kinds IHLayout and IVLayout. A layout component's native
// object (owner) is its Qt layout; operations answer 0 while it has none.

#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::gui {

class ILayout : public BasicComponent {
public:
    KIV_INTERFACE(ILayout, "kiv.gui.ILayout")

    virtual RESULT setSpacing(unsigned int spacing) = 0;
    virtual RESULT spacing(unsigned int& out) = 0;
    virtual RESULT setEnabled(bool enabled) = 0;
    virtual RESULT isEnabled(bool& out) = 0;
    virtual RESULT setContentsMargins(int left, int top, int right, int bottom) = 0;
    virtual RESULT contentsMargins(int& left, int& top, int& right, int& bottom) = 0;
    virtual RESULT setGeometry(int left, int top, int width, int height) = 0;
    virtual RESULT geometry(int& left, int& top, int& width, int& height) = 0;
    // The component the form designer edits: the layout itself.
    virtual IComponent* designUiComponent() = 0;
    // A new Qt layout without a parent widget; the one held before goes.
    virtual RESULT createLayout() = 0;
    // The held Qt layout goes; with a widget component a new one is made on its Qt widget.
    virtual RESULT createOn(IComponent* widget) = 0;
    virtual RESULT addWidget(IComponent* widget) = 0;
    virtual RESULT addSpacing(int size) = 0;
    virtual RESULT insertSpacing(int index, int size) = 0;
    virtual RESULT addStretch(int stretch) = 0;
    virtual RESULT insertStretch(int index, int stretch) = 0;
    virtual RESULT count(int& out) = 0;
    virtual RESULT removeWidget(IComponent* widget) = 0;
    virtual RESULT removeAt(int index) = 0;
    virtual RESULT renderToImage(int width, int height, const data::Record& sample,
                                 IComponent*& image) = 0;
    virtual RESULT createForUiDesign(int width, int height, const data::Record& sample,
                                     bool applySample, int reserved, IComponent*& layout,
                                     bool& flag) = 0;
};

class IBoxLayout : public ILayout {
public:
    KIV_INTERFACE(IBoxLayout, "kiv.gui.IBoxLayout")

    virtual RESULT addLayout(IComponent* layout, int stretch) = 0;
    virtual RESULT insertLayout(int index, IComponent* layout, int stretch) = 0;
    virtual RESULT insertWidget(int index, IComponent* widget) = 0;
};

class IHLayout : public IBoxLayout {
public:
    KIV_INTERFACE(IHLayout, "kiv.gui.IHLayout")
};

class IVLayout : public IBoxLayout {
public:
    KIV_INTERFACE(IVLayout, "kiv.gui.IVLayout")
};

}  // namespace kiv::gui
