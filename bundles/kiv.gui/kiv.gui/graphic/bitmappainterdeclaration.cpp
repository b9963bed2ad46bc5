// The bitmap and painter value components: properties in the order names are compared.

#include "kiv.gui/bundle.h"
#include "kiv.gui/graphic/bitmappainterimpls.h"
#include "kiv/kit/builder.h"

namespace kiv::gui {

// Each entry ties a name to member pointers of the interface class; as these point to virtual
// functions, a call through them ends in the implementing class. The signature texts follow the
// C++ types and have to change along with them: a getter's starts with ), a setter's with !, and
// the letter is l for int, o for unsigned long long, m for unsigned int and r for double, so
// depth(int&) has )l.
void declareBitmapPainterInterfaces(kit::BundleBuilder& bundle) {
    using B = IBitmap;
    // Width and Height pass nullptr and an empty signature in place of a setter, as IBitmap
    // declares none for them. The procedures stand in the order of its declarations, and each name
    // is spelled twice, as pointer and as text, so a rename has to touch both.
    bundle.interface<IBitmap>(B::kInterfaceId)
        .property<&B::depth, &B::setDepth>("Depth", ")l", "!l", {"_depth"})
        .property<&B::width, nullptr>("Width", ")l", "", {"_width"})
        .property<&B::height, nullptr>("Height", ")l", "", {"_height"})
        .property<&B::mask, &B::setMask>("Mask", ")o", "!o", {"_mask"})
        .procedure<&B::reserved1196>("reserved1196")
        .procedure<&B::reserved1197>("reserved1197")
        .procedure<&B::reserved1198>("reserved1198")
        .procedure<&B::reserved1199>("reserved1199")
        .procedure<&B::reserved1200>("reserved1200")
        .procedure<&B::reserved1201>("reserved1201")
        .procedure<&B::reserved1202>("reserved1202")
        .procedure<&B::reserved1203>("reserved1203")
        .procedure<&B::reserved1204>("reserved1204")
        .procedure<&B::reserved1205>("reserved1205")
        .procedure<&B::reserved1206>("reserved1206")
        .procedure<&B::reserved1207>("reserved1207")
        .procedure<&B::reserved1208>("reserved1208")
        .procedure<&B::reserved1209>("reserved1209");

    using P = IPainter;
    // All four painter properties have a getter and a setter. The 35 procedures run from 945 to
    // 979 without a gap, one for each reserved function of IPainter.
    bundle.interface<IPainter>(P::kInterfaceId)
        .property<&P::color, &P::setColor>("Color", ")m", "!m", {"_color"})
        .property<&P::brush, &P::setBrush>("Brush", ")o", "!o", {"_brush"})
        .property<&P::font, &P::setFont>("Font", ")o", "!o", {"_font"})
        .property<&P::opacity, &P::setOpacity>("Opacity", ")r", "!r", {"_opacity"})
        .procedure<&P::reserved945>("reserved945")
        .procedure<&P::reserved946>("reserved946")
        .procedure<&P::reserved947>("reserved947")
        .procedure<&P::reserved948>("reserved948")
        .procedure<&P::reserved949>("reserved949")
        .procedure<&P::reserved950>("reserved950")
        .procedure<&P::reserved951>("reserved951")
        .procedure<&P::reserved952>("reserved952")
        .procedure<&P::reserved953>("reserved953")
        .procedure<&P::reserved954>("reserved954")
        .procedure<&P::reserved955>("reserved955")
        .procedure<&P::reserved956>("reserved956")
        .procedure<&P::reserved957>("reserved957")
        .procedure<&P::reserved958>("reserved958")
        .procedure<&P::reserved959>("reserved959")
        .procedure<&P::reserved960>("reserved960")
        .procedure<&P::reserved961>("reserved961")
        .procedure<&P::reserved962>("reserved962")
        .procedure<&P::reserved963>("reserved963")
        .procedure<&P::reserved964>("reserved964")
        .procedure<&P::reserved965>("reserved965")
        .procedure<&P::reserved966>("reserved966")
        .procedure<&P::reserved967>("reserved967")
        .procedure<&P::reserved968>("reserved968")
        .procedure<&P::reserved969>("reserved969")
        .procedure<&P::reserved970>("reserved970")
        .procedure<&P::reserved971>("reserved971")
        .procedure<&P::reserved972>("reserved972")
        .procedure<&P::reserved973>("reserved973")
        .procedure<&P::reserved974>("reserved974")
        .procedure<&P::reserved975>("reserved975")
        .procedure<&P::reserved976>("reserved976")
        .procedure<&P::reserved977>("reserved977")
        .procedure<&P::reserved978>("reserved978")
        .procedure<&P::reserved979>("reserved979");
}

// The class name given here is distinct from the interface's own, kiv.gui.IBitmap. BitmapImpl has
// to override each pure virtual function of IBitmap, or it is abstract and cannot be instantiated.
void declareBitmapClass(kit::BundleBuilder& bundle) {
    bundle.component<BitmapImpl>("kiv.gui.Bitmap").implements<IBitmap>();
}

// The same pairing for the painter: a function added to IPainter needs an override in PainterImpl,
// and the list above does not pick it up by itself.
void declarePainterClass(kit::BundleBuilder& bundle) {
    bundle.component<PainterImpl>("kiv.gui.Painter").implements<IPainter>();
}

}  // namespace kiv::gui
