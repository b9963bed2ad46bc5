/*
 * Describes the methods of the three display interfaces to the interface builders, so that several
 * bundles can declare the same rows. A property row joins getter and setter under one name, and a
 * procedure row names a single method. The strings after the name hold one code for each parameter
 * in parameter order, so they must change together with the C++ signature.
 */
#include "kiv.gui/display/displayrows.h"

namespace kiv::gui {

void declareLabelRows(kit::InterfaceBuilder<ILabel> label) {
    using L = ILabel;
    label.property<&L::wordWrap, &L::setWordWrap>("WordWrap", ")7", "!7", {"_wordWrap"})
        .property<&L::margin, &L::setMargin>("Margin", ")l", "!l", {"_margin"})
        .property<&L::fontInfo, &L::setFontInfo>("FontInfo", ")C )l )l )7", "#C !l !l !7",
                                                 {"_family", "_pointSize", "_weight", "_italic"})
        .property<&L::fontBold, &L::setFontBold>("FontBold", ")7", "!7", {"_bold"})
        .property<&L::fontColor, &L::setFontColor>("FontColor", ")B", "#B", {"_color"})
        .property<&L::alignment, &L::setAlignment>("Alignment", ")l )l", "!l !l",
                                                   {"_halignment", "_valignment"})
        .procedure<&L::createWithText>("createWithText", "@ZEkiv.IComponent #C");
}

void declareCustomWidgetRows(kit::InterfaceBuilder<ICustomWidget> custom) {
    using C = ICustomWidget;
    custom.procedure<&C::setFixedHeight>("setFixedHeight", "!l")
        .procedure<&C::setFixedWidth>("setFixedWidth", "!l")
        .procedure<&C::setFixedSize>("setFixedSize", "!l !l");
}

// The reserved method has no row here; the bundle that declares the interface adds it.
void declareImageWidgetRows(kit::InterfaceBuilder<IImageWidget> image) {
    using I = IImageWidget;
    image.property<&I::antialias, &I::setAntialias>("Antialias", ")7", "!7", {"_antialias"})
        .property<&I::imageURL, &I::setImageURL>("ImageURL", ")B", "#B", {"_imageURL"})
        .property<&I::drawImageMode, &I::setDrawImageMode>("DrawImageMode", ")l", "!l",
                                                           {"_drawImageMode"})
        .procedure<&I::setImageData>("setImageData")
        .procedure<&I::loadPreviewImage>("loadPreviewImage", "#C");
}

}  // namespace kiv::gui
