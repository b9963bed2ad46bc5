// The bitmap and painter value components: properties in the order names are compared.

#include "kiv.gui/bundle.h"
#include "kiv.gui/graphic/bitmappainterimpls.h"
#include "kiv/kit/builder.h"

namespace kiv::gui {

void declareBitmapPainterInterfaces(kit::BundleBuilder& bundle) {
    using B = IBitmap;
    bundle.interface<IBitmap>(B::kInterfaceId)
        .property<&B::depth, &B::setDepth>("Depth", ")l", "!l", {"_depth"})
        .property<&B::width, nullptr>("Width", ")l", "", {"_width"})
        .property<&B::height, nullptr>("Height", ")l", "", {"_height"})
        .property<&B::mask, &B::setMask>("Mask", ")o", "!o", {"_mask"});

    using P = IPainter;
    bundle.interface<IPainter>(P::kInterfaceId)
        .property<&P::color, &P::setColor>("Color", ")m", "!m", {"_color"})
        .property<&P::brush, &P::setBrush>("Brush", ")o", "!o", {"_brush"})
        .property<&P::font, &P::setFont>("Font", ")o", "!o", {"_font"})
        .property<&P::opacity, &P::setOpacity>("Opacity", ")r", "!r", {"_opacity"});
}

void declareBitmapClass(kit::BundleBuilder& bundle) {
    bundle.component<BitmapImpl>("kiv.gui.Bitmap").implements<IBitmap>();
}

void declarePainterClass(kit::BundleBuilder& bundle) {
    bundle.component<PainterImpl>("kiv.gui.Painter").implements<IPainter>();
}

}  // namespace kiv::gui
