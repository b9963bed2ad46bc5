// The interface kiv.gui.IWidget: its properties set and read by name, in the order names are
// compared, and its procedures.

#include "kiv.gui/widget/widgetdeclaration.h"
#include "kiv.gui/bundle.h"
#include "kiv.gui/widget/iwidget.h"

namespace kiv::gui {

void declareWidgetInterfaces(kit::BundleBuilder& bundle) {
    declareWidgetRows(bundle.interface<IWidget>(IWidget::kInterfaceId));
}

void declareWidgetRows(kit::InterfaceBuilder<IWidget> widget) {
    using W = IWidget;
    widget.feature(kActionFeature)
        .property<&W::id, &W::setId>("Id", ")B", "#B", {"_id"})
        .property<&W::label, &W::setLabel>("Label", ")C", "#C", {"_label"})
        .property<&W::iconId, &W::setIconId>("IconId", ")B", "#B", {"_iconId"})
        .property<&W::toolTip, &W::setToolTip>("ToolTip", ")C", "#C", {"_tooltip"})
        .property<&W::isEnabled, &W::setEnabled>("Enabled", ")7", "!7", {"_enabled"})
        .property<&W::isVisible, &W::setVisible>("Visiable", ")7", "!7", {"_visiable"})
        .property<&W::record, &W::setRecord>("Record", ")x", "#x", {"_record"})
        .property<&W::actionHandle, nullptr>("ActionHandle", ")o", "", {"_handle"})
        .property<&W::acceptDrops, &W::setAcceptDrops>("AcceptDrops", ")7", "!7", {"_accept"})
        .property<&W::hasFocus, nullptr>("Focus", ")7", "", {"_focus"})
        .property<&W::frameSize, nullptr>("FrameSize", ")l )l", "", {"_width", "_height"})
        .property<&W::size, nullptr>("Size", ")l )l", "", {"_width", "_height"})
        .property<&W::frameGeometry, nullptr>("FrameGeometry", ")l )l )l )l", "",
                                              {"_left", "_top", "_width", "_height"})
        .property<&W::geometry, &W::setGeometry>("Geometry", ")l )l )l )l", "!l !l !l !l",
                                                 {"_left", "_top", "_width", "_height"})
        .property<&W::minSize, &W::setMinSize>("MinSize", ")l )l", "!l !l", {"_width", "_height"})
        .property<&W::maxSize, &W::setMaxSize>("MaxSize", ")l )l", "!l !l", {"_width", "_height"})
        .property<&W::isFullScreen, nullptr>("FullScreen", ")7", "", {"_fullScreen"})
        .property<&W::width, nullptr>("Width", ")l", "", {"_width"})
        .property<&W::height, nullptr>("Height", ")l", "", {"_height"})
        .property<&W::sizeHint, &W::setSizeHint>("SizeHint", ")l )l", "!l !l",
                                                 {"_width", "_height"})
        .property<&W::minimumSizeHint, &W::setMinimumSizeHint>("MinimumSizeHint", ")l )l", "!l !l",
                                                               {"_width", "_height"})
        .property<&W::styleSheet, &W::setStyleSheet>("StyleSheet", ")B", "#B", {"_style"})
        .property<&W::sizePolicy, &W::setSizePolicy>(
            "SizePolicy", ")l )l )m )m", "!l !l !m !m",
            {"_horizontalPolicy", "_verticalPolicy", "_horizontalStretch", "_verticalStretch"})
        .procedure<&W::setFont>("setFont", "@ZEkiv.gui.IFont")
        .procedure<&W::setLayout>("setLayout", "@ZEkiv.gui.ILayout")
        .procedure<&W::create>("create", "@ZEkiv.IComponent")
        .procedure<&W::ownsAction>("ownsAction", "#ZCkiv.common.feature.Action")
        .procedure<&W::setActionFeature>("setActionFeature", "#ZCkiv.common.feature.Action")
        .procedure<&W::addChild>("addChild", "#ZCkiv.gui.feature.Widget")
        .procedure<&W::startTimer>("startTimer", "!l )l")
        .procedure<&W::killTimer>("killTimer", "!l")
        .procedure<&W::move>("move", "!l !l")
        .procedure<&W::update>("update", "")
        .procedure<&W::updateGeometry>("updateGeometry", "")
        .procedure<&W::resize>("resize", "!l !l")
        .procedure<&W::setFocus>("setFocus", "")
        .procedure<&W::show>("show", "")
        .procedure<&W::showFullScreen>("showFullScreen", "")
        .procedure<&W::showMaximized>("showMaximized", "")
        .procedure<&W::showMinimized>("showMinimized", "")
        .procedure<&W::showNormal>("showNormal", "")
        .procedure<&W::hide>("hide", "")
        .procedure<&W::createWidget>("createWidget", "@ZEkiv.IComponent")
        .procedure<&W::stackUnder>("stackUnder", "@ZEkiv.gui.IWidget")
        .procedure<&W::setMask>("setMask", "!l !l !l !l")
        .procedure<&W::clearMask>("clearMask", "")
        .procedure<&W::setMouseFocus>("setMouseFocus", "")
        .procedure<&W::renderToImage>("renderToImage", "!l !l #x )ZEkiv.gui.IImage")
        // The design helper's picture of a palette item being dragged is the widget's own.
        .procedure<&W::renderToImage>("createDragImageForDesign", "!l !l #x )ZEkiv.gui.IImage")
        .procedure<&W::createForUiDesign>("createForUiDesign",
                                          "!l !l #x !7 !l )ZEkiv.gui.IWidget )7");
}

}  // namespace kiv::gui
