// The container family: box layouts, the widget container and the framed widgets.

#include "kiv.gui/bundle.h"
#include "kiv.gui/container/boxlayoutimpl.h"
#include "kiv.gui/container/frameimpls.h"
#include "kiv.gui/container/groupdeclarations.h"
#include "kiv.gui/container/widgetcontainerimpl.h"
#include "kiv.gui/widget/widgetdeclaration.h"

namespace kiv::gui {

namespace {

// Publishes the layout interfaces as a chain in which each level names its base by id: ILayout,
// then IBoxLayout, then IHLayout and IVLayout.
void declareLayoutInterfaces(kit::BundleBuilder& bundle) {
    using L = ILayout;
    // Each signature string has one code per parameter of the bound method, in the same order;
    // createForUiDesign, for example, has seven of both. A property also names its values, so
    // ContentsMargins has four codes for the getter, four for the setter and four names. Change a
    // method's parameters and its string together. Published names are separate from the C++
    // names: removeAt is published as "removeItem".
    bundle.interface<ILayout>(ILayout::kInterfaceId)
        .property<&L::spacing, &L::setSpacing>("Spacing", ")m", "!m", {"_spacing"})
        .property<&L::isEnabled, &L::setEnabled>("Enabled", ")7", "!7", {"_enabled"})
        .property<&L::contentsMargins, &L::setContentsMargins>(
            "ContentsMargins", ")l )l )l )l", "!l !l !l !l", {"_left", "_top", "_right", "_bottom"})
        .property<&L::geometry, &L::setGeometry>("Geometry", ")l )l )l )l", "!l !l !l !l",
                                                 {"_left", "_top", "_width", "_height"})
        .procedure<&L::createLayout>("createLayout", "")
        .procedure<&L::createOn>("createOn", "@ZEkiv.gui.IWidget")
        .procedure<&L::addWidget>("addWidget", "@ZEkiv.gui.IWidget")
        .procedure<&L::addSpacing>("addSpacing", "!l")
        .procedure<&L::insertSpacing>("insertSpacing", "!l !l")
        .procedure<&L::addStretch>("addStretch", "!l")
        .procedure<&L::insertStretch>("insertStretch", "!l !l")
        .procedure<&L::count>("count", ")l")
        .procedure<&L::removeWidget>("removeWidget", "@ZEkiv.gui.IWidget")
        .procedure<&L::removeAt>("removeItem", "!l")
        .procedure<&L::renderToImage>("renderToImage", "!l !l #x )ZEkiv.gui.IImage")
        .procedure<&L::createForUiDesign>("createForUiDesign",
                                          "!l !l #x !7 !l )ZEkiv.IComponent )7");
    using B = IBoxLayout;
    // Only the three operations that ILayout lacks are listed; the second id links to the rest.
    bundle.interface<IBoxLayout>(IBoxLayout::kInterfaceId, ILayout::kInterfaceId)
        .procedure<&B::addLayout>("addLayout", "@ZEkiv.gui.ILayout !l")
        .procedure<&B::insertLayout>("insertLayout", "!l @ZEkiv.gui.ILayout !l")
        .procedure<&B::insertWidget>("insertWidget", "!l @ZEkiv.gui.IWidget");
    // The horizontal and vertical interfaces add no members. They exist as separate types so that
    // code such as kindOf in the container layout group can tell the two kinds apart by a cast.
    bundle.interface<IHLayout>(IHLayout::kInterfaceId, IBoxLayout::kInterfaceId);
    bundle.interface<IVLayout>(IVLayout::kInterfaceId, IBoxLayout::kInterfaceId);
}

void declareWidgetContainerInterface(kit::BundleBuilder& bundle) {
    using C = IWidgetContainer;
    // The builder is kept in a variable because declareLayoutGroup adds the shared layout members
    // to it before the container's own properties follow.
    auto rows =
        bundle.interface<IWidgetContainer>(IWidgetContainer::kInterfaceId, IWidget::kInterfaceId);
    declareLayoutGroup(rows);
    // AsButton is one property with four values, so a caller that wants to change the border width
    // alone still passes the flag and both colors.
    rows.property<&C::asButton, &C::setAsButton>(
            "AsButton", ")7 )B )B )l", "!7 #B #B !l",
            {"_asbutton", "_borderBkColor", "_borderColor", "_borderWidth"})
        .property<&C::backgroundColor, &C::setBackgroundColor>("BackgroundColor", ")B", "#B",
                                                               {"_color"})
        .property<&C::backgroundImage, &C::setBackgroundImage>("BackgroundImage", ")C", "#C",
                                                               {"_url"})
        .property<&C::layoutDirection, &C::setLayoutDirection>("LayoutDirection", ")l", "!l",
                                                               {"_direction"});
}

// Combines two shared groups over four interfaces: the frame group goes to IFrame and
// IFrameContainer, the layout group to IGroupBox and IFrameContainer. IScrollArea gets neither
// directly.
void declareFrameInterfaces(kit::BundleBuilder& bundle) {
    auto frame = bundle.interface<IFrame>(IFrame::kInterfaceId, IWidget::kInterfaceId);
    declareFrameGroup(frame);

    using G = IGroupBox;
    auto box = bundle.interface<IGroupBox>(IGroupBox::kInterfaceId, IWidget::kInterfaceId);
    box.property<&G::alignment, &G::setAlignment>("Alignment", ")l", "!l", {"_halignment"})
        .property<&G::isCheckable, &G::setCheckable>("Checkable", ")7", "!7", {"_checkable"})
        .property<&G::isChecked, &G::setChecked>("Checked", ")7", "!7", {"_checked"})
        .property<&G::isFlat, &G::setFlat>("Flat", ")7", "!7", {"_flat"});
    // The shared group is added in the middle, so the properties are declared in the order Flat,
    // layout group, Title.
    declareLayoutGroup(box);
    box.property<&G::title, &G::setTitle>("Title", ")C", "#C", {"_title"});

    using F = IFrameContainer;
    auto container =
        bundle.interface<IFrameContainer>(IFrameContainer::kInterfaceId, IWidget::kInterfaceId);
    // IFrameContainer is based on IWidget and not on IFrame, so the frame members have to be
    // declared on it again.
    declareFrameGroup(container);
    declareLayoutGroup(container);
    container.property<&F::layoutDirection, &F::setLayoutDirection>("LayoutDirection", ")l", "!l",
                                                                    {"_direction"});

    using S = IScrollArea;
    // Based on IFrameContainer, whose frame and layout members therefore need no second
    // declaration here.
    bundle.interface<IScrollArea>(IScrollArea::kInterfaceId, IFrameContainer::kInterfaceId)
        .property<&S::alignment, &S::setAlignment>("Alignment", ")l", "!l", {"_alignment"})
        .property<&S::isWidgetResizable, &S::setWidgetResizable>("WidgetResizable", ")7", "!7",
                                                                 {"_widgetResizable"})
        .property<&S::horizontalScrollBarPolicy, &S::setHorizontalScrollBarPolicy>(
            "HorizontalScrollBarPolicy", ")l", "!l", {"_horizontalScrollBarPolicy"})
        .property<&S::verticalScrollBarPolicy, &S::setVerticalScrollBarPolicy>(
            "VerticalScrollBarPolicy", ")l", "!l", {"_verticalScrollBarPolicy"});
}

}  // namespace

// Covers interfaces only; the component classes that implement them are declared one by one by the
// functions below.
void declareContainerInterfaces(kit::BundleBuilder& bundle) {
    declareLayoutInterfaces(bundle);
    declareWidgetContainerInterface(bundle);
    declareFrameInterfaces(bundle);
}

// The class id must stay equal to the string that containerlayout::setLayoutType passes to
// createComponent, or setting a horizontal layout fails. The class is declared on the bundle
// directly, without the widget helper, because a layout is not a widget.
void declareHLayoutClass(kit::BundleBuilder& bundle) {
    bundle.component<HLayoutImpl>("kiv.gui.HLayout").implements<IHLayout>();
}

// setLayoutType creates the vertical kind by this id, so the two strings must change together.
void declareVLayoutClass(kit::BundleBuilder& bundle) {
    bundle.component<VLayoutImpl>("kiv.gui.VLayout").implements<IVLayout>();
}

void declareWidgetContainerClass(kit::BundleBuilder& bundle) {
    auto component = declareWidgetComponent<WidgetContainerImpl, IWidgetContainer>(
        bundle, "kiv.gui.WidgetContainer");
    // The slot is bound to the DesignPageContainer feature type; the slot name is a constant of
    // the implementation class, so both sides use the same one.
    component.plugSlot(WidgetContainerImpl::kPageContainerSlot,
                       kit::featureType(feature::DesignPageContainer::kType), true);
    // Takes the common widget event set, where the framed classes below list their signals one by
    // one.
    declareWidgetEvents(component);
}

void declareFrameClass(kit::BundleBuilder& bundle) {
    auto component = declareWidgetComponent<FrameImpl, IFrame>(bundle, "kiv.gui.Frame");
    declareSignals(component, {kResizeEventSignal, kPaintEventSignal});
}

// Declares the paint signal but, unlike the frame classes, no resize signal.
void declareGroupBoxClass(kit::BundleBuilder& bundle) {
    auto component = declareWidgetComponent<GroupBoxImpl, IGroupBox>(bundle, "kiv.gui.GroupBox");
    declareSignals(component, {kPaintEventSignal});
}

void declareFrameContainerClass(kit::BundleBuilder& bundle) {
    auto component = declareWidgetComponent<FrameContainerImpl, IFrameContainer>(
        bundle, "kiv.gui.FrameContainer");
    declareSignals(component, {kResizeEventSignal, kPaintEventSignal});
}

// Signals are declared per class: although IScrollArea extends IFrameContainer, the resize and
// paint signals are listed again here.
void declareScrollAreaClass(kit::BundleBuilder& bundle) {
    auto component =
        declareWidgetComponent<ScrollAreaImpl, IScrollArea>(bundle, "kiv.gui.ScrollArea");
    declareSignals(component, {kResizeEventSignal, kPaintEventSignal});
}

}  // namespace kiv::gui
