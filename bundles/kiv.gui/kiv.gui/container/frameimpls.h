#pragma once
// The framed widget components: FrameImpl ("kiv.gui.Frame"), GroupBoxImpl ("kiv.gui.GroupBox"),
// FrameContainerImpl ("kiv.gui.FrameContainer") and ScrollAreaImpl ("kiv.gui.ScrollArea"). Each
// makes its Qt widget at construction, so that properties applied before it is placed are kept;
// placing it re-parents the widget. Their children are re-parented, not laid out, until a
// layout is installed.

#include <vector>

#include "kiv.gui/container/framegroup.h"
#include "kiv.gui/container/iframes.h"
#include "kiv.gui/container/layoutgroup.h"
#include "kiv.gui/container/uiframes.h"
#include "kiv.gui/widget/widgetcomponent.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

class FrameImpl : public FrameGroup<WidgetComponent<IFrame, UiFrame>> {
public:
    FrameImpl(MetaObject* meta, IComponent* parent);
};

class GroupBoxImpl : public LayoutGroup<WidgetComponent<IGroupBox, UiGroupBox>> {
public:
    GroupBoxImpl(MetaObject* meta, IComponent* parent);

    // The label is the title.
    RESULT setLabel(const std::wstring& label) override;
    RESULT label(std::wstring& out) override;

    RESULT setAlignment(int alignment) override;
    RESULT alignment(int& out) override;
    RESULT setCheckable(bool checkable) override;
    RESULT isCheckable(bool& out) override;
    RESULT setChecked(bool checked) override;
    RESULT isChecked(bool& out) override;
    RESULT setFlat(bool flat) override;
    RESULT isFlat(bool& out) override;
    RESULT setTitle(const std::wstring& title) override;
    RESULT title(std::wstring& out) override;
};

class FrameContainerImpl
    : public LayoutGroup<FrameGroup<WidgetComponent<IFrameContainer, UiFrame>>> {
public:
    FrameContainerImpl(MetaObject* meta, IComponent* parent);

    RESULT setLayoutDirection(int direction) override;
    RESULT layoutDirection(int& out) override;
};

class ScrollAreaImpl : public LayoutGroup<FrameGroup<WidgetComponent<IScrollArea, UiScrollArea>>> {
public:
    ScrollAreaImpl(MetaObject* meta, IComponent* parent);

    // Children go into the scrolled content widget.
    RESULT addChild(const Feature& child) override;
    RESULT setLayoutDirection(int direction) override;
    RESULT layoutDirection(int& out) override;
    RESULT setAlignment(int alignment) override;
    RESULT alignment(int& out) override;
    RESULT setWidgetResizable(bool resizable) override;
    RESULT isWidgetResizable(bool& out) override;
    RESULT setHorizontalScrollBarPolicy(int policy) override;
    RESULT horizontalScrollBarPolicy(int& out) override;
    RESULT setVerticalScrollBarPolicy(int policy) override;
    RESULT verticalScrollBarPolicy(int& out) override;

protected:
    QWidget* layoutHost() override;
    // The component widgets placed on the scroll area itself, then the content's children.
    std::vector<QWidget*> childrenToArrange() override;
};

}  // namespace kiv::gui
