// The page containers (stacked widget, tab widget, tool box), the tab bar, the splitter and the
// spacer, with the features a page container offers or calls and the signals they send.

#include "kiv.gui/bundle.h"
#include "kiv.gui/container/groupdeclarations.h"
#include "kiv.gui/container/spacerimpl.h"
#include "kiv.gui/container/splitterimpl.h"
#include "kiv.gui/container/stackedwidgetimpl.h"
#include "kiv.gui/container/tabimpl.h"
#include "kiv.gui/container/tabwidgetimpl.h"
#include "kiv.gui/container/toolboximpl.h"
#include "kiv.gui/features.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetdeclaration.h"

namespace kiv::gui {

namespace {

// Shared by both services of DesignPageContainer, so label and tool tip take the same arguments: a
// component typed kiv.IComponent, then one entry written #C, the key that setTabText and
// setItemText also use for their text. The component is asked for as kiv.IComponent, not as the
// kiv.gui.IWidget that the add and insert procedures name.
constexpr const char* kPageKey = "@ZEkiv.IComponent #C";

// Only service names and argument keys are given here; no member function is bound to them, unlike
// the interface rows. The page containers refer to DesignPageContainer through the same kType
// constant, so the feature's name has one source.
void declarePageFeatures(kit::BundleBuilder& bundle) {
    bundle.feature(feature::DesignPageContainer::kType)
        .service("setPageLabel", kPageKey)
        .service("setPageToolTip", kPageKey);
    // Unlike DesignPageContainer, this feature is listed by none of the interfaces or classes
    // declared below, so declaring it here does not make any of them offer it.
    bundle.feature(feature::TabPageModule::kType)
        .service("onShowPageModule", "")
        .service("onHidePageModule", "")
        .service("onRequestClosePageModule", "");
}

// Each row ties a published string to a member function given as a template argument. Renaming the
// C++ method therefore leaves the published name alone, while editing the string changes the name
// callers see. The two may differ: setCurrentPageByName is published as setCurrentChild here, in
// the tab widget and in the tool box.
void declareStackedWidgetInterface(kit::BundleBuilder& bundle) {
    using S = IStackedWidget;
    // The builder is kept in a variable because the rows come from two places: the chains here and
    // declarePageBlock, which adds to the same interface. The second id names the base interface.
    auto rows = bundle.interface<IStackedWidget>(S::kInterfaceId, IWidget::kInterfaceId);
    // Count has nullptr for its setter and an empty write key, so it is read-only. CurrentIndex
    // shows both directions: the read key opens with a parenthesis, the write key with an
    // exclamation mark. Procedures mix them in one key, so in indexOf the widget goes in and the
    // number comes out.
    rows.feature(feature::DesignPageContainer::kType)
        .property<&S::count, nullptr>("Count", ")l", "", {"_count"})
        .property<&S::currentIndex, &S::setCurrentIndex>("CurrentIndex", ")l", "!l", {"_index"})
        .procedure<&S::addWidget>("addWidget", "@ZEkiv.gui.IWidget")
        .procedure<&S::currentWidget>("currentWidget", ")ZEkiv.IComponent")
        .procedure<&S::indexOf>("indexOf", "@ZEkiv.gui.IWidget )l")
        .procedure<&S::insertWidget>("insertWidget", "!l @ZEkiv.gui.IWidget")
        .procedure<&S::removeWidget>("removeWidget", "@ZEkiv.gui.IWidget")
        .procedure<&S::widget>("widget", "!l )ZEkiv.IComponent")
        .procedure<&S::setCurrentPageByName>("setCurrentChild", "#B")
        .procedure<&S::requestDisplayChild>("requestDisplayChild", "#B");
    // One helper adds the rows shared by the stacked widget, tab widget, tool box and splitter, so
    // a change in it reaches all four interfaces.
    declarePageBlock(rows);
    // The reserved rows pass a name but no argument key, unlike the procedures above.
    rows.procedure<&S::reserved873>("reserved873")
        .procedure<&S::reserved874>("reserved874")
        .procedure<&S::reserved882>("reserved882");
}

// insertTab takes the arguments of addTab behind a leading index: text, page widget, flag and icon
// keep their order, so a change to one key normally belongs in the other too.
// setCloseButtonVisible is published under another name, setTabButtonVisible.
void declareTabWidgetInterface(kit::BundleBuilder& bundle) {
    using T = ITabWidget;
    auto rows = bundle.interface<ITabWidget>(T::kInterfaceId, IWidget::kInterfaceId);
    // IconSize is one property with two values: each key holds two entries and the name list holds
    // _width and _height in that order. Keys and names have to stay in step, or a value would go
    // under the wrong name.
    rows.feature(feature::DesignPageContainer::kType)
        .property<&T::count, nullptr>("Count", ")l", "", {"_count"})
        .property<&T::currentIndex, &T::setCurrentIndex>("CurrentIndex", ")l", "!l", {"_index"})
        .property<&T::isMovable, &T::setMovable>("Movable", ")7", "!7", {"_movable"})
        .property<&T::isCloseable, &T::setCloseable>("Closeable", ")7", "!7", {"_closeable"})
        .property<&T::isExpanding, &T::setExpanding>("Expanding", ")7", "!7", {"_expanding"})
        .property<&T::iconSize, &T::setIconSize>("IconSize", ")l )l", "!l !l",
                                                 {"_width", "_height"})
        .property<&T::tabPosition, &T::setTabPosition>("TabPosition", ")l", "!l", {"_tabPosition"})
        .property<&T::currentTabText, &T::setCurrentTabText>("CurrentTabText", ")C", "#C",
                                                             {"_currentTabText"})
        .property<&T::isTabBarVisible, &T::setTabBarVisible>("TabBarVisible", ")7", "!7",
                                                             {"_visible"})
        .procedure<&T::addTab>("addTab", "#C @ZEkiv.gui.IWidget !7 @ZEkiv.gui.IIcon")
        .procedure<&T::insertTab>("insertTab", "!l #C @ZEkiv.gui.IWidget !7 @ZEkiv.gui.IIcon")
        .procedure<&T::removeTab>("removeTab", "!l")
        .procedure<&T::isTabEnabled>("isTabEnabled", "!l )7")
        .procedure<&T::setTabEnabled>("setTabEnabled", "!l !7")
        .procedure<&T::setTabText>("setTabText", "!l #C")
        .procedure<&T::setCloseButtonVisible>("setTabButtonVisible", "!l !7")
        .procedure<&T::indexOf>("indexOf", "@ZEkiv.gui.IWidget )l")
        .procedure<&T::widget>("widget", "!l )ZEkiv.IComponent")
        .procedure<&T::setTabModified>("setTabModified", "!l !7")
        .procedure<&T::tabToolTip>("tabToolTip", "!l )C")
        .procedure<&T::setTabToolTip>("setTabToolTip", "!l #C")
        .procedure<&T::clear>("clear", "")
        .procedure<&T::setCurrentPageByName>("setCurrentChild", "#B")
        .procedure<&T::requestDisplayChild>("requestDisplayChild", "#B");
    declarePageBlock(rows);
    rows.procedure<&T::reserved438>("reserved438")
        .procedure<&T::reserved442>("reserved442")
        .procedure<&T::reserved443>("reserved443")
        .procedure<&T::reserved453>("reserved453")
        .procedure<&T::reserved454>("reserved454")
        .procedure<&T::reserved462>("reserved462");
}

// A tab bar without pages: addTab takes only a text and an icon, no widget, and the interface has
// neither the DesignPageContainer feature nor the shared page block. With no helper to call in
// between, a single chain is enough.
void declareTabInterface(kit::BundleBuilder& bundle) {
    using T = ITab;
    // The property is spelled Moveable here but Movable in the tab widget, and the value names
    // differ likewise, so a name that works for one does not fit the other.
    bundle.interface<ITab>(T::kInterfaceId, IWidget::kInterfaceId)
        .property<&T::count, nullptr>("Count", ")l", "", {"_count"})
        .property<&T::currentIndex, &T::setCurrentIndex>("CurrentIndex", ")l", "!l", {"_index"})
        .property<&T::isMoveable, &T::setMoveable>("Moveable", ")7", "!7", {"_moveable"})
        .property<&T::isExpanding, &T::setExpanding>("Expanding", ")7", "!7", {"_expanding"})
        .property<&T::iconSize, &T::setIconSize>("IconSize", ")l )l", "!l !l",
                                                 {"_width", "_height"})
        .property<&T::tabPosition, &T::setTabPosition>("TabPosition", ")l", "!l", {"_tabPosition"})
        .property<&T::shape, &T::setShape>("Shape", ")l", "!l", {"_shape"})
        .procedure<&T::addTab>("addTab", "#C @ZEkiv.gui.IIcon")
        .procedure<&T::reserved310>("reserved310")
        .procedure<&T::reserved311>("reserved311")
        .procedure<&T::reserved312>("reserved312")
        .procedure<&T::reserved313>("reserved313")
        .procedure<&T::reserved314>("reserved314")
        .procedure<&T::reserved315>("reserved315")
        .procedure<&T::reserved316>("reserved316")
        .procedure<&T::reserved317>("reserved317")
        .procedure<&T::reserved318>("reserved318");
}

// The base is IFrame, not IWidget as for the stacked and tab widgets. Items take text, widget and
// icon, without the flag that sits before the icon in the tab widget's addTab.
void declareToolBoxInterface(kit::BundleBuilder& bundle) {
    using T = IToolBox;
    auto rows = bundle.interface<IToolBox>(T::kInterfaceId, IFrame::kInterfaceId);
    // CurrentWidget is asymmetric: it reads as a plain kiv.IComponent but is set with a
    // kiv.gui.IWidget. A caller passing back what it read hands over a component typed by the
    // wider interface.
    rows.feature(feature::DesignPageContainer::kType)
        .property<&T::count, nullptr>("Count", ")l", "", {"_count"})
        .property<&T::currentIndex, &T::setCurrentIndex>("CurrentIndex", ")l", "!l", {"_index"})
        .property<&T::currentWidget, &T::setCurrentWidget>("CurrentWidget", ")ZEkiv.IComponent",
                                                           "@ZEkiv.gui.IWidget", {"_widget"})
        .property<&T::currentItemText, &T::setCurrentItemText>("CurrentItemText", ")C", "#C",
                                                               {"_currentItemText"})
        .procedure<&T::addItem>("addItem", "#C @ZEkiv.gui.IWidget @ZEkiv.gui.IIcon")
        .procedure<&T::insertItem>("insertItem", "!l #C @ZEkiv.gui.IWidget @ZEkiv.gui.IIcon")
        .procedure<&T::removeItem>("removeItem", "!l")
        .procedure<&T::setItemText>("setItemText", "!l #C")
        .procedure<&T::setItemEnabled>("setItemEnabled", "!l !7")
        .procedure<&T::setItemIcon>("setItemIcon", "!l @ZEkiv.gui.IIcon")
        .procedure<&T::setItemToolTip>("setItemToolTip", "!l #C")
        .procedure<&T::setCurrentPageByName>("setCurrentChild", "#B")
        .procedure<&T::requestDisplayChild>("requestDisplayChild", "#B");
    declarePageBlock(rows);
    rows.procedure<&T::reserved507>("reserved507")
        .procedure<&T::reserved508>("reserved508")
        .procedure<&T::reserved516>("reserved516");
}

// Declares two interfaces, the splitter's and the spacer's, although the other functions of this
// kind declare one each.
void declareSplitterInterfaces(kit::BundleBuilder& bundle) {
    using S = ISplitter;
    auto rows = bundle.interface<ISplitter>(S::kInterfaceId, IFrame::kInterfaceId);
    // Orientation is write-only text, while OrientationType is a number that can be read and
    // written, so reading goes through the latter. Sizes has separate getter and setter rows with
    // list keys and no value names; SizesString carries the sizes as one text property.
    // restoreStatus is published as setSaveStatus and saveStatus as getSaveStatus, whereas
    // saveState and restoreState keep their own names and use a different key.
    rows.property<&S::isChildrenCollapsible, &S::setChildrenCollapsible>(
            "ChildrenCollapsible", ")7", "!7", {"_collapsible"})
        .property<&S::handleWidth, &S::setHandleWidth>("HandleWidth", ")l", "!l", {"_width"})
        .property<&S::isOpaqueResize, &S::setOpaqueResize>("OpaqueResize", ")7", "!7",
                                                           {"_opaqueResize"})
        .property<nullptr, &S::setOrientation>("Orientation", "", "#B", {"_orientation"})
        .property<&S::orientationType, &S::setOrientationType>("OrientationType", ")l", "!l",
                                                               {"_orientationType"})
        .getter<&S::sizes>("Sizes", "+l")
        .setter<&S::setSizes>("Sizes", "*l")
        .property<&S::sizesString, &S::setSizesString>("SizesString", ")B", "#B", {"_sizes"})
        .property<&S::isSupportSaveStatus, &S::setSupportSaveStatus>("SupportSaveStatus", ")7",
                                                                     "!7", {"_support"})
        .procedure<&S::widget>("widget", "!l )ZEkiv.IComponent")
        .procedure<&S::refresh>("refresh", "")
        .procedure<&S::count>("count", ")l")
        .procedure<&S::addWidget>("addWidget", "@ZEkiv.gui.IWidget")
        .procedure<&S::insertWidget>("insertWidget", "!l @ZEkiv.gui.IWidget")
        .procedure<&S::indexOf>("indexOf", "@ZEkiv.gui.IWidget )l")
        .procedure<&S::setStretchFactor>("setStretchFactor", "!l !l")
        .procedure<&S::setCollapsible>("setCollapsible", "!l !7")
        .procedure<&S::saveState>("saveState", ")A")
        .procedure<&S::restoreState>("restoreState", "#A")
        .procedure<&S::restoreStatus>("setSaveStatus", "#x")
        .procedure<&S::saveStatus>("getSaveStatus", ")x");
    // The splitter gets the shared page rows without listing DesignPageContainer, so having these
    // rows does not imply that feature.
    declarePageBlock(rows);
    rows.procedure<&S::reserved638>("reserved638");

    using P = ISpacer;
    // No base interface id is passed here, unlike for the other interfaces in this file. The key
    // of createForUiDesign starts with the same three arguments as renderToImage, adds a flag and
    // a number, and returns a component together with a flag.
    bundle.interface<ISpacer>(P::kInterfaceId)
        .property<&P::sizePolicy, &P::setSizePolicy>("SizePolicy", ")l", "!l", {"_sizePolicy"})
        .property<&P::sizeHint, &P::setSizeHint>("SizeHint", ")l )l", "!l !l",
                                                 {"_width", "_height"})
        .procedure<&P::renderToImage>("renderToImage", "!l !l #x )ZEkiv.gui.IImage")
        .procedure<&P::createForUiDesign>("createForUiDesign",
                                          "!l !l #x !7 !l )ZEkiv.IComponent )7");
}

}  // namespace

// Features come first, ahead of the interfaces that list one of them. Component classes are not
// registered here: each has its own function below, which names its interface as a template
// argument.
void declarePageInterfaces(kit::BundleBuilder& bundle) {
    declarePageFeatures(bundle);
    declareStackedWidgetInterface(bundle);
    declareTabWidgetInterface(bundle);
    declareTabInterface(bundle);
    declareToolBoxInterface(bundle);
    declareSplitterInterfaces(bundle);
}

// DesignPageContainer is listed on the class as well as on its interface, while DesignContainer
// appears on the class alone. The focus group slot is typed by the IFocusGroup interface id, and
// its name comes from FocusGroupSlot, so declaration and slot share one constant.
void declareStackedWidgetClass(kit::BundleBuilder& bundle) {
    declareWidgetComponent<StackedWidgetImpl, IStackedWidget>(bundle, "kiv.gui.StackedWidget")
        .feature(feature::DesignPageContainer::kType)
        .feature(feature::DesignContainer::kType)
        .plugSlot(FocusGroupSlot::kName, kit::componentType(IFocusGroup::kInterfaceId), true);
}

// Adds two signals to what the stacked widget class declares: current page changed and close
// requested. Id and key are taken from the same signal constant, which keeps the pair matched.
void declareTabWidgetClass(kit::BundleBuilder& bundle) {
    declareWidgetComponent<TabWidgetImpl, ITabWidget>(bundle, "kiv.gui.TabWidget")
        .feature(feature::DesignPageContainer::kType)
        .feature(feature::DesignContainer::kType)
        .signal(kCurrentChangedSignal.id, kCurrentChangedSignal.key)
        .signal(kCloseRequestedSignal.id, kCloseRequestedSignal.key)
        .plugSlot(FocusGroupSlot::kName, kit::componentType(IFocusGroup::kInterfaceId), true);
}

// Declares the same two signals as the tab widget, but no design features and no focus group slot.
void declareTabClass(kit::BundleBuilder& bundle) {
    declareWidgetComponent<TabImpl, ITab>(bundle, "kiv.gui.Tab")
        .signal(kCurrentChangedSignal.id, kCurrentChangedSignal.key)
        .signal(kCloseRequestedSignal.id, kCloseRequestedSignal.key);
}

// Carries both design features like the stacked and tab widgets, yet has no focus group slot and
// declares no signal of its own here.
void declareToolBoxClass(kit::BundleBuilder& bundle) {
    declareWidgetComponent<ToolBoxImpl, IToolBox>(bundle, "kiv.gui.ToolBox")
        .feature(feature::DesignPageContainer::kType)
        .feature(feature::DesignContainer::kType);
}

// The property-changed signal is the only addition; no design feature is listed for the splitter.
void declareSplitterClass(kit::BundleBuilder& bundle) {
    declareWidgetComponent<SplitterImpl, ISplitter>(bundle, "kiv.gui.Splitter")
        .signal(kPropertyChangedSignal.id, kPropertyChangedSignal.key);
}

// Registered straight on the bundle with bundle.component and not through declareWidgetComponent,
// so whatever that helper adds for widgets is not added for the spacer.
void declareSpacerClass(kit::BundleBuilder& bundle) {
    bundle.component<SpacerImpl>("kiv.gui.Spacer").implements<ISpacer>();
}

}  // namespace kiv::gui
