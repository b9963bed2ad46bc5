#pragma once
// The rows of the property groups that several interfaces carry (frame, layout, page block),
// declared once for each interface that has them.

#include "kiv/kit/builder.h"

namespace kiv::gui {

// "FrameRect", "FrameShadow", "FrameShape", "LineWidth", "MidLineWidth".
template <class I>
void declareFrameGroup(kit::InterfaceBuilder<I>& rows) {
    rows.template property<&I::frameRect, &I::setFrameRect>(
            "FrameRect", ")l )l )l )l", "!l !l !l !l", {"_left", "_top", "_width", "_height"})
        .template property<&I::frameShadow, &I::setFrameShadow>("FrameShadow", ")l", "!l",
                                                                {"_shadow"})
        .template property<&I::frameShape, &I::setFrameShape>("FrameShape", ")l", "!l", {"_shape"})
        .template property<&I::lineWidth, &I::setLineWidth>("LineWidth", ")l", "!l", {"_lineWidth"})
        .template property<&I::midLineWidth, &I::setMidLineWidth>("MidLineWidth", ")l", "!l",
                                                                  {"_midLineWidth"});
}

// "LayoutType", "Spacing", "ContentsMargins" and the layout component.
template <class I>
void declareLayoutGroup(kit::InterfaceBuilder<I>& rows) {
    rows.template property<&I::layoutType, &I::setLayoutType>("LayoutType", ")l", "!l", {"_type"})
        .template property<&I::spacing, &I::setSpacing>("Spacing", ")m", "!m", {"_spacing"})
        .template property<&I::contentsMargins, &I::setContentsMargins>(
            "ContentsMargins", ")l )l )l )l", "!l !l !l !l", {"_left", "_top", "_right", "_bottom"})
        .template procedure<&I::layout>("layout", ")ZEkiv.IComponent");
}

// The page operations of a page container that can be called by name.
template <class I>
void declarePageBlock(kit::InterfaceBuilder<I>& rows) {
    rows.template procedure<&I::pageLabels>("getPages", "+C )l")
        .template procedure<&I::pages>("getPageWidgets", ")ZBkiv.gui.ComponentList )l")
        .template procedure<&I::selectPage>("setCurrentPage", "!l")
        .template procedure<&I::removePage>("removePage", "!l")
        .template procedure<&I::addPage>("addPage", ")ZEkiv.gui.IWidget")
        .template procedure<&I::setPageLabel>("setPageLabel", "@ZEkiv.IComponent #C")
        .template procedure<&I::setPageToolTip>("setPageToolTip", "@ZEkiv.IComponent #C");
}

}  // namespace kiv::gui
