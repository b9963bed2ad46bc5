// The declaration of the bundle kiv.dkmview1: its eight classes in the order of the factory
// table, their interfaces (whose rows make the 201 entries of the procedure table) and the
// signal of the drawing views.

#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv.dkmview1/drawing/pxlsceneimpl.h"
#include "kiv.dkmview1/drawing/pxlscrollareaimpl.h"
#include "kiv.dkmview1/drawing/pxlwidgetimpl.h"
#include "kiv.dkmview1/gauge/dkmgaugepanelimpl.h"
#include "kiv.dkmview1/gauge/dkmgaugewatchimpl.h"
#include "kiv.dkmview1/gauge/dkmvlinearmeterimpl.h"
#include "kiv.dkmview1/ialarmsource.h"
#include "kiv.dkmview1/ids.h"
#include "kiv.dkmview1/ipxldatasource.h"
#include "kiv.dkmview1/ipxlscene.h"
#include "kiv.dkmview1/source/alarmsourceimpl.h"
#include "kiv.dkmview1/source/pxldatasourceimpl.h"
#include "kiv.gui/container/focusgroupslot.h"
#include "kiv.gui/container/focuswidgetdeclaration.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetdeclaration.h"
#include "kiv/kit/entry.h"

namespace kiv::dkmview1 {

namespace {

using kit::BundleBuilder;

// The bound field and the procedures every gauge interface ends with.
template <class G>
void declareGaugeTail(kit::InterfaceBuilder<G>& gauge) {
    // The builder's type depends on G, which is why the calls carry the template keyword. The
    // reserved rows hold places between the working ones, so taking one out would move the rows
    // after it in the procedure table. updateFromFrame uses dkmcommon::kFrameDataChangedKey, the
    // same constant declareGaugeClass gives the slot, which keeps procedure and slot on one
    // argument list.
    gauge.template property<&G::getFieldName, &G::setFieldName>("FieldName", ")B", "#B", {"_field"})
        .template procedure<&G::repaint>("repaint", "")
        .template procedure<&G::reserved1>("reserved1", "!n")
        .template procedure<&G::reserved2>("reserved2", "!n")
        .template procedure<&G::updateFromFrame>("updateFromFrame", dkmcommon::kFrameDataChangedKey)
        .template procedure<&G::reserved3>("reserved3", "!n")
        .template procedure<&G::reserved4>("reserved4", "!n )n");
}

// A gauge class: a widget component whose updateFromFrame is also the slot a module connects
// the kernel's frame signal to.
template <class Impl, class Interface>
void declareGaugeClass(BundleBuilder& bundle, const char* classId) {
    // The slot is bound to the method of Interface, so Impl takes part only through its override,
    // and the same lines serve classes 0, 1 and 5 of the class table.
    gui::declareWidgetComponent<Impl, Interface>(bundle, classId)
        .signal(gui::kDestroyEventSignal.id, gui::kDestroyEventSignal.key)
        .template signalSlot<&Interface::updateFromFrame>(
            "updateFromFrame", dkmcommon::kFrameDataChangedSignal, dkmcommon::kFrameDataChangedKey);
}

// The rows follow the order of the methods in IDkmGaugePanel, because a row's position decides its
// place in the procedure table. A new property belongs at the matching place here, not simply at
// the end.
void declareGaugePanel(BundleBuilder& bundle) {
    using G = IDkmGaugePanel;
    auto gauge = bundle.interface<IDkmGaugePanel>(G::kInterfaceId, gui::IWidget::kInterfaceId);
    // A property names the getter, then the setter, then the key of each in that order, then one
    // field name for each value. MeterScale shows the match: the four parts ")r )r )l )l" stand
    // for _minValue, _maxValue, _scaleMajor and _scaleMinor, and the setter's "!r !r !l !l"
    // repeats the same letters. Changing the arguments of a method means changing both keys and
    // the name list together.
    gauge
        .property<&G::getMeterScale, &G::setMeterScale>(
            "MeterScale", ")r )r )l )l", "!r !r !l !l",
            {"_minValue", "_maxValue", "_scaleMajor", "_scaleMinor"})
        .property<&G::getScaleAngle, &G::setScaleAngle>("ScaleAngle", ")r )r", "!r !r",
                                                        {"_startAngle", "_endAngle"})
        .property<&G::getPrecision, &G::setPrecision>("Precision", ")l", "!l", {"_precision"})
        .property<&G::getScalePrecision, &G::setScalePrecision>("ScalePrecision", ")l", "!l",
                                                                {"_scalePrecision"})
        .property<&G::getUnit, &G::setUnit>("Unit", ")C", "#C", {"_unit"})
        .property<&G::getText, &G::setText>("Text", ")C", "#C", {"_text"})
        .property<&G::getBackground, &G::setBackground>("Background", ")B", "#B", {"_background"})
        .property<&G::getTextColor, &G::setTextColor>("TextColor", ")B", "#B", {"_textColor"})
        .property<&G::getPointerColor, &G::setPointerColor>("PointerColor", ")B", "#B", {"_color"})
        .property<&G::getScaleColor, &G::setScaleColor>("ScaleColor", ")B", "#B", {"_scaleColor"});
    // Properties take their places before procedures: FieldName before RingInfo, as in the
    // interface.
    declareGaugeTail(gauge);
    // The two values differ in type, so the setter key mixes prefixes: "!l" for _ringWidth and
    // "#B" for _ringColor. In the property setters of this bundle the letters l, r, m and 7 go
    // with "!", B and C with "#", while getter keys put ")" before every value.
    gauge.property<&G::getRingInfo, &G::setRingInfo>("RingInfo", ")l )B", "!l #B",
                                                     {"_ringWidth", "_ringColor"});
}

void declareLinearMeter(BundleBuilder& bundle) {
    using G = IDkmVLinearMeter;
    // The base is gui::IWidget, as for the other gauges, so a linear meter answers the plain
    // widget operations as well as the rows below.
    auto gauge = bundle.interface<IDkmVLinearMeter>(G::kInterfaceId, gui::IWidget::kInterfaceId);
    // Property names shared with the other gauges do not mean shared keys. MeterScale has five
    // values here, with _longStep, _shortStep and _space in place of the major and minor scale,
    // and Background has a start and an end colour where the panel and the watch have one. Rows
    // copied from another gauge need their keys and field names adapted.
    gauge
        .property<&G::getMeterScale, &G::setMeterScale>(
            "MeterScale", ")r )r )l )l )l", "!r !r !l !l !l",
            {"_minValue", "_maxValue", "_longStep", "_shortStep", "_space"})
        .property<&G::getPrecision, &G::setPrecision>("Precision", ")l", "!l", {"_precision"})
        .property<&G::getBackground, &G::setBackground>("Background", ")B )B", "#B #B",
                                                        {"_backgroundStart", "_backgroundEnd"})
        .property<&G::getLineColor, &G::setLineColor>("LineColor", ")B", "#B", {"_lineColor"})
        .property<&G::getBarBgColor, &G::setBarBgColor>("BarBgColor", ")B", "#B", {"_barBgColor"})
        .property<&G::getBarColor, &G::setBarColor>("BarColor", ")B", "#B", {"_barColor"});
    // Called last, as the tail's procedures close the interface; this gauge has no property after
    // FieldName, unlike the panel with its RingInfo.
    declareGaugeTail(gauge);
}

void declareGaugeWatch(BundleBuilder& bundle) {
    using G = IDkmGaugeWatch;
    auto gauge = bundle.interface<IDkmGaugeWatch>(G::kInterfaceId, gui::IWidget::kInterfaceId);
    // MeterScale and ScaleAngle have the same keys and field names as in the panel. The field name
    // need not follow the property name: PointerColor is stored under "_color", and CrownColor is
    // split into "_colorStart" and "_colorEnd".
    gauge
        .property<&G::getMeterScale, &G::setMeterScale>(
            "MeterScale", ")r )r )l )l", "!r !r !l !l",
            {"_minValue", "_maxValue", "_scaleMajor", "_scaleMinor"})
        .property<&G::getScaleAngle, &G::setScaleAngle>("ScaleAngle", ")r )r", "!r !r",
                                                        {"_startAngle", "_endAngle"})
        .property<&G::getPrecision, &G::setPrecision>("Precision", ")l", "!l", {"_precision"})
        .property<&G::getUnit, &G::setUnit>("Unit", ")C", "#C", {"_unit"})
        .property<&G::getTitle, &G::setTitle>("Title", ")C", "#C", {"_title"})
        .property<&G::getBackground, &G::setBackground>("Background", ")B", "#B", {"_background"})
        .property<&G::getForeground, &G::setForeground>("Foreground", ")B", "#B", {"_foreground"})
        .property<&G::getPointerColor, &G::setPointerColor>("PointerColor", ")B", "#B", {"_color"})
        .property<&G::getCrownColor, &G::setCrownColor>("CrownColor", ")B )B", "#B #B",
                                                        {"_colorStart", "_colorEnd"});
    declareGaugeTail(gauge);
}

// The scroll area is the one class here whose interface chain has three steps: IPxlScrollArea,
// then gui::IFocusWidget, then gui::IWidget.
void declareScrollArea(BundleBuilder& bundle) {
    using S = IPxlScrollArea;
    // The middle interface belongs to kiv.gui, so its rows come from that library's own helper
    // instead of being spelled out. It is declared before the interface that names it as base.
    gui::declareFocusWidgetRows(bundle.foreignInterface<gui::IFocusWidget>(
        gui::IFocusWidget::kInterfaceId, gui::IWidget::kInterfaceId));
    // The accessors of Transparent are isTransparent and setTransparent, and FrameWidth keeps its
    // value in the field "_width"; the strings, not the method names, are what the tables carry.
    bundle.interface<IPxlScrollArea>(S::kInterfaceId, gui::IFocusWidget::kInterfaceId)
        .property<&S::pxlUrl, &S::setPxlUrl>("PxlUrl", ")C", "#C", {"_url"})
        .property<&S::antialias, &S::setAntialias>("Antialias", ")7", "!7", {"_antialias"})
        .property<&S::isTransparent, &S::setTransparent>("Transparent", ")7", "!7",
                                                         {"_transparent"})
        .property<&S::frameWidth, &S::setFrameWidth>("FrameWidth", ")l", "!l", {"_width"});
}

void declareDataSource(BundleBuilder& bundle) {
    using D = IPxlDataSource;
    // No base interface is given, since a data source is not a widget. Keys of object arguments
    // spell out the interface expected, such as kiv.dkmcommon.IFrame for updateFromFrame, and each
    // of those interface names also stands in the known list of declareBundle.
    bundle.interface<IPxlDataSource>(kDataSourceInterface)
        .procedure<&D::setModelServer>("setModelServer", "@ZEkiv.IComponent")
        .procedure<&D::setModelClient>("setModelClient", "@ZEkiv.IComponent")
        .procedure<&D::updateFromFrame>("updateFromFrame", "@ZEkiv.dkmcommon.IFrame")
        .procedure<&D::setDataDefine>("setDataDefine", "@ZEkiv.dkmcommon.IDataDefine")
        .procedure<&D::onQueryResult>("onQueryResult", "!0 #x");
}

void declareAlarmSource(BundleBuilder& bundle) {
    using A = IAlarmSource;
    // The key of onWarningMessage is the kernel's constant, used again for the slot of class 7, so
    // the row and the slot describe the same arguments.
    bundle.interface<IAlarmSource>(kAlarmSourceInterface)
        .procedure<&A::setDataDefine>("setDataDefine", "@ZEkiv.dkmcommon.IDataDefine")
        .procedure<&A::onWarningMessage>("onWarningMessage", dkmkernel::kWarningMessageKey);
}

// The rows both drawing view interfaces share, their own properties between them.
template <class V, class More>
void declareDrawingViewRows(kit::InterfaceBuilder<V> view, More more) {
    // The builder comes in by value. declareDrawingWidget goes on adding rows through its own copy
    // after this call, so the function relies on copies of a builder writing to one and the same
    // interface.
    view.template property<&V::layoutType, &V::setLayoutType>("LayoutType", ")l", "!l", {"_type"})
        .template property<&V::spacing, &V::setSpacing>("Spacing", ")m", "!m", {"_spacing"})
        .template property<&V::contentsMargins, &V::setContentsMargins>(
            "ContentsMargins", ")l )l )l )l", "!l !l !l !l", {"_left", "_top", "_right", "_bottom"})
        .template property<&V::pxlUrl, &V::setPxlUrl>("PxlUrl", ")C", "#C", {"_url"})
        .template property<&V::antialias, &V::setAntialias>("Antialias", ")7", "!7", {"_antialias"})
        .template property<&V::layoutDirection, &V::setLayoutDirection>("LayoutDirection", ")l",
                                                                        "!l", {"_direction"});
    // The callback runs after the six shared properties and before the layout procedure, which
    // gives an interface's own properties the next places: Transparent becomes the seventh
    // property of IPXLWidget, while IPXLScene adds none.
    more(view);
    view.template procedure<&V::layout>("layout", ")ZEkiv.gui.ILayout");
}

void declareScene(BundleBuilder& bundle) {
    // The empty callback leaves the scene with exactly the shared rows.
    declareDrawingViewRows(bundle.interface<IPXLScene>(kSceneInterface, gui::IWidget::kInterfaceId),
                           [](kit::InterfaceBuilder<IPXLScene>&) {});
}

void declareDrawingWidget(BundleBuilder& bundle) {
    using W = IPXLWidget;
    // Kept in a variable because rows are added in two rounds: the shared ones through the helper,
    // then the typed value procedures, which have to come after layout.
    auto view = bundle.interface<IPXLWidget>(W::kInterfaceId, gui::IWidget::kInterfaceId);
    declareDrawingViewRows(view, [](kit::InterfaceBuilder<IPXLWidget>& rows) {
        rows.property<&W::isTransparent, &W::setTransparent>("Transparent", ")7", "!7",
                                                             {"_transparent"});
    });
    // The typed values, each setter before its getter as in the interface.
    view.procedure<&W::setVariant>("setVariant", "#B #ZBkiv.data.Variant")
        .procedure<&W::getVariant>("getVariant", "#B )ZBkiv.data.Variant")
        .procedure<&W::setInt>("setInt", "#B !l")
        .procedure<&W::getInt>("getInt", "#B )l")
        .procedure<&W::setDouble>("setDouble", "#B !r")
        .procedure<&W::getDouble>("getDouble", "#B )r")
        .procedure<&W::setBool>("setBool", "#B !7")
        .procedure<&W::getBool>("getBool", "#B )7")
        .procedure<&W::setString>("setString", "#B #B")
        .procedure<&W::getString>("getString", "#B )B")
        .procedure<&W::setDate>("setDate", "#B !L")
        .procedure<&W::getDate>("getDate", "#B )L")
        .procedure<&W::setTime>("setTime", "#B !K")
        .procedure<&W::getTime>("getTime", "#B )K")
        .procedure<&W::setDateTime>("setDateTime", "#B !I")
        .procedure<&W::getDateTime>("getDateTime", "#B )I");
}

// Names and interfaces are declared before the classes that implement them, since the class table
// below refers to both.
void declareBundle(BundleBuilder& bundle) {
    bundle.name(kBundleName);
    // These names are used by the rows and classes below but belong to other bundles.
    // kPxlMessageSignal is absent because this bundle declares it itself further down. A row or
    // slot that refers to a further foreign interface or signal needs its name added here.
    bundle.known({"kiv.IComponent", "kiv.common.feature.Action", "kiv.gui.feature.Widget",
                  "kiv.gui.feature.DesignHelper", "kiv.gui.IFont", "kiv.gui.ILayout",
                  "kiv.gui.IImage", "kiv.gui.IFocusGroup", "kiv.dkmcommon.IFrame",
                  "kiv.dkmcommon.IDataDefine", dkmcommon::kFrameDataChangedSignal,
                  dkmkernel::kWarningMessageSignal, gui::kActionExecSignal.id,
                  gui::kDestroyEventSignal.id});
    // Comes first because the gauge, scroll area and drawing view interfaces all build on
    // gui::IWidget.
    gui::declareWidgetRows(bundle.foreignInterface<gui::IWidget>(gui::IWidget::kInterfaceId));
    // The interfaces are declared in the order of the class table, 0 to 7, which is not the order
    // in which the helper functions stand above: the gauge watch is written third but declared
    // sixth.
    declareGaugePanel(bundle);
    declareLinearMeter(bundle);
    declareScrollArea(bundle);
    declareDataSource(bundle);
    declareDrawingWidget(bundle);
    declareGaugeWatch(bundle);
    declareScene(bundle);
    declareAlarmSource(bundle);
    // The drawing view classes 4 and 6 list this signal under the same two constants, and
    // DrawingMessageRelay sends it with them, so a changed key has to be matched by the arguments
    // packed there.
    bundle.signal(kPxlMessageSignal, kPxlMessageKey);

    // The class table in its fixed order; the procedure table follows it, each interface's rows
    // where a class first reaches them.
    declareGaugeClass<DkmGaugePanelImpl, IDkmGaugePanel>(bundle, kGaugePanelClass);           // 0
    // Class numbers are positions: a class put in between would shift those after it.
    declareGaugeClass<DkmVLinearMeterImpl, IDkmVLinearMeter>(bundle, kLinearMeterClass);      // 1
    // Of the eight classes this one alone declares a plug slot here; it takes a component
    // answering gui::IFocusGroup.
    gui::declareWidgetComponent<PxlScrollAreaImpl, IPxlScrollArea>(bundle, kScrollAreaClass)  // 2
        .plugSlot(gui::FocusGroupSlot::kName, kit::componentType(gui::IFocusGroup::kInterfaceId),
                  true);
    // 3; the data source takes frames through the slot "onFrameDataChanged", which is its
    // updateFromFrame under another key.
    bundle.component<PxlDataSourceImpl>(kDataSourceClass)
        .implements<IPxlDataSource>()
        .signalSlot<&IPxlDataSource::updateFromFrame>("onFrameDataChanged",
                                                      dkmcommon::kFrameDataChangedSignal,
                                                      dkmcommon::kFrameDataChangedKey);
    // Besides the destroy signal this class announces the message signal, which it raises itself
    // when its drawing sends a message.
    gui::declareWidgetComponent<PXLWidgetImpl, IPXLWidget>(bundle, kDrawingWidgetClass)  // 4
        .signal(gui::kDestroyEventSignal.id, gui::kDestroyEventSignal.key)
        .signal(kPxlMessageSignal, kPxlMessageKey);
    declareGaugeClass<DkmGaugeWatchImpl, IDkmGaugeWatch>(bundle, kGaugeWatchClass);  // 5
    // Lists the same two signals as class 4, since both classes pass on the messages of their
    // drawings.
    gui::declareWidgetComponent<PXLSceneImpl, IPXLScene>(bundle, kSceneClass)        // 6
        .signal(gui::kDestroyEventSignal.id, gui::kDestroyEventSignal.key)
        .signal(kPxlMessageSignal, kPxlMessageKey);
    // 7; the alarm source takes the kernel's alarm records through the slot "onWarningMessage".
    bundle.component<AlarmSourceImpl>(kAlarmSourceClass)
        .implements<IAlarmSource>()
        .signalSlot<&IAlarmSource::onWarningMessage>(
            "onWarningMessage", dkmkernel::kWarningMessageSignal, dkmkernel::kWarningMessageKey);
}

}  // namespace

}  // namespace kiv::dkmview1

// The qualified name reaches declareBundle although it sits in an unnamed namespace, because this
// line is in the same source file; the function cannot be named from another one.
KIV_BUNDLE(kiv::dkmview1::declareBundle)
