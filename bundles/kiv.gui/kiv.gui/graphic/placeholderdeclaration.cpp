// The placeholder value components: properties in the order names are compared.

#include "kiv.gui/bundle.h"
#include "kiv.gui/graphic/valueplaceholders.h"
#include "kiv/kit/builder.h"

namespace kiv::gui {

void declarePlaceholderInterfaces(kit::BundleBuilder& bundle) {
    using P = IPen;
    bundle.interface<IPen>(P::kInterfaceId)
        .property<&P::brush, &P::setBrush>("Brush", ")o", "!o", {"_brush"})
        .property<&P::color, &P::setColor>("Color", ")m", "!m", {"_color"})
        .property<&P::penStyle, &P::setPenStyle>("PenStyle", ")l", "!l", {"_penStyle"})
        .property<&P::width, &P::setWidth>("Width", ")l", "!l", {"_width"});

    using B = IBrush;
    bundle.interface<IBrush>(B::kInterfaceId)
        .property<&B::color, &B::setColor>("Color", ")m", "!m", {"_color"})
        .property<&B::style, &B::setStyle>("Style", ")l", "!l", {"_brushStyle"})
        .property<nullptr, &B::setImage>("Image", "", "!o", {"_image"});

    using D = IDateTime;
    bundle.interface<IDateTime>(D::kInterfaceId)
        .property<&D::time, &D::setTime>("Time", ")o", "!o", {"_time"})
        .property<&D::date, &D::setDate>("Date", ")o", "!o", {"_date"});

    bundle.interface<ITime>(ITime::kInterfaceId);
    bundle.interface<IDate>(IDate::kInterfaceId);
    bundle.interface<IGradient>(IGradient::kInterfaceId);
    bundle.interface<IGradientLinear>(IGradientLinear::kInterfaceId, IGradient::kInterfaceId);
}

void declareDateTimeClass(kit::BundleBuilder& bundle) {
    bundle.component<DateTimeImpl>("kiv.gui.DateTime").implements<IDateTime>();
}

void declarePenClass(kit::BundleBuilder& bundle) {
    bundle.component<PenImpl>("kiv.gui.Pen").implements<IPen>();
}

void declareGradientLinearClass(kit::BundleBuilder& bundle) {
    bundle.component<GradientLinearImpl>("kiv.gui.GradientLinear").implements<IGradientLinear>();
}

void declareDateClass(kit::BundleBuilder& bundle) {
    bundle.component<DateImpl>("kiv.gui.Date").implements<IDate>();
}

void declareTimeClass(kit::BundleBuilder& bundle) {
    bundle.component<TimeImpl>("kiv.gui.Time").implements<ITime>();
}

void declareBrushClass(kit::BundleBuilder& bundle) {
    bundle.component<BrushImpl>("kiv.gui.Brush").implements<IBrush>();
}

}  // namespace kiv::gui
