// The placeholder value components: properties in the order names are compared.

#include "kiv.gui/bundle.h"
#include "kiv.gui/graphic/valueplaceholders.h"
#include "kiv/kit/builder.h"

namespace kiv::gui {

// Registers the interfaces whose classes keep nothing. The rows hold pointers to the interface's
// pure virtual methods, so a call made through a row reaches the override of the implementing
// class. Each property names its getter first and its setter second, the reverse of the order in
// which the header declares them.
void declarePlaceholderInterfaces(kit::BundleBuilder& bundle) {
    using P = IPen;
    // The text beside the accessors goes with their parameter type: the unsigned long long Brush
    // uses ")o" and "!o", the unsigned int Color ")m" and "!m", and the int PenStyle and Width
    // ")l" and "!l". An accessor whose type changes needs its two texts changed with it.
    bundle.interface<IPen>(P::kInterfaceId)
        .property<&P::brush, &P::setBrush>("Brush", ")o", "!o", {"_brush"})
        .property<&P::color, &P::setColor>("Color", ")m", "!m", {"_color"})
        .property<&P::penStyle, &P::setPenStyle>("PenStyle", ")l", "!l", {"_penStyle"})
        .property<&P::width, &P::setWidth>("Width", ")l", "!l", {"_width"})
        .procedure<&P::reserved413>("reserved413")
        .procedure<&P::reserved414>("reserved414")
        .procedure<&P::reserved415>("reserved415")
        .procedure<&P::reserved416>("reserved416")
        .procedure<&P::reserved417>("reserved417")
        .procedure<&P::reserved418>("reserved418");

    using B = IBrush;
    // Image can be written but not read: IBrush has setImage and no matching getter, so the getter
    // slot is nullptr and its text is empty. Style is also the one row here whose underscore name,
    // "_brushStyle", differs from the property name.
    bundle.interface<IBrush>(B::kInterfaceId)
        .property<&B::color, &B::setColor>("Color", ")m", "!m", {"_color"})
        .property<&B::style, &B::setStyle>("Style", ")l", "!l", {"_brushStyle"})
        .property<nullptr, &B::setImage>("Image", "", "!o", {"_image"})
        .procedure<&B::reserved1387>("reserved1387")
        .procedure<&B::reserved1388>("reserved1388")
        .procedure<&B::reserved1389>("reserved1389")
        .procedure<&B::reserved1390>("reserved1390")
        .procedure<&B::reserved1391>("reserved1391")
        .procedure<&B::reserved1392>("reserved1392")
        .procedure<&B::reserved1393>("reserved1393");

    using D = IDateTime;
    // Time and Date are passed as unsigned long long values, like the pen's Brush, and not as
    // ITime or IDate pointers. The reserved rows follow the order of the virtual methods in the
    // header.
    bundle.interface<IDateTime>(D::kInterfaceId)
        .property<&D::time, &D::setTime>("Time", ")o", "!o", {"_time"})
        .property<&D::date, &D::setDate>("Date", ")o", "!o", {"_date"})
        .procedure<&D::reserved84>("reserved84")
        .procedure<&D::reserved85>("reserved85")
        .procedure<&D::reserved86>("reserved86")
        .procedure<&D::reserved87>("reserved87")
        .procedure<&D::reserved88>("reserved88")
        .procedure<&D::reserved89>("reserved89")
        .procedure<&D::reserved90>("reserved90")
        .procedure<&D::reserved91>("reserved91")
        .procedure<&D::reserved92>("reserved92");

    // There are no properties here, just fifteen procedures, 1113 to 1127. They are registered by
    // name alone, without the parameter text that the system icon's "icon" row carries.
    bundle.interface<ITime>(ITime::kInterfaceId)
        .procedure<&ITime::reserved1113>("reserved1113")
        .procedure<&ITime::reserved1114>("reserved1114")
        .procedure<&ITime::reserved1115>("reserved1115")
        .procedure<&ITime::reserved1116>("reserved1116")
        .procedure<&ITime::reserved1117>("reserved1117")
        .procedure<&ITime::reserved1118>("reserved1118")
        .procedure<&ITime::reserved1119>("reserved1119")
        .procedure<&ITime::reserved1120>("reserved1120")
        .procedure<&ITime::reserved1121>("reserved1121")
        .procedure<&ITime::reserved1122>("reserved1122")
        .procedure<&ITime::reserved1123>("reserved1123")
        .procedure<&ITime::reserved1124>("reserved1124")
        .procedure<&ITime::reserved1125>("reserved1125")
        .procedure<&ITime::reserved1126>("reserved1126")
        .procedure<&ITime::reserved1127>("reserved1127");
    // Sixteen procedures, 921 to 936, in the order of the virtual methods in IDate.
    bundle.interface<IDate>(IDate::kInterfaceId)
        .procedure<&IDate::reserved921>("reserved921")
        .procedure<&IDate::reserved922>("reserved922")
        .procedure<&IDate::reserved923>("reserved923")
        .procedure<&IDate::reserved924>("reserved924")
        .procedure<&IDate::reserved925>("reserved925")
        .procedure<&IDate::reserved926>("reserved926")
        .procedure<&IDate::reserved927>("reserved927")
        .procedure<&IDate::reserved928>("reserved928")
        .procedure<&IDate::reserved929>("reserved929")
        .procedure<&IDate::reserved930>("reserved930")
        .procedure<&IDate::reserved931>("reserved931")
        .procedure<&IDate::reserved932>("reserved932")
        .procedure<&IDate::reserved933>("reserved933")
        .procedure<&IDate::reserved934>("reserved934")
        .procedure<&IDate::reserved935>("reserved935")
        .procedure<&IDate::reserved936>("reserved936");
    // Registered although no class here names it in implements: IGradientLinear below refers to
    // its id as the base interface.
    bundle.interface<IGradient>(IGradient::kInterfaceId)
        .procedure<&IGradient::reserved917>("reserved917");
    // The second id names the base, so reserved917 is not listed again; it is already a row of
    // IGradient.
    bundle.interface<IGradientLinear>(IGradientLinear::kInterfaceId, IGradient::kInterfaceId)
        .procedure<&IGradientLinear::reserved918>("reserved918")
        .procedure<&IGradientLinear::reserved919>("reserved919")
        .procedure<&IGradientLinear::reserved920>("reserved920");
}

// Ties the class to the name under which it is registered. The interface rows come from
// declarePlaceholderInterfaces, so this function adds the class alone.
void declareDateTimeClass(kit::BundleBuilder& bundle) {
    bundle.component<DateTimeImpl>("kiv.gui.DateTime").implements<IDateTime>();
}

// Not marked singleton, unlike the system icon class.
void declarePenClass(kit::BundleBuilder& bundle) {
    bundle.component<PenImpl>("kiv.gui.Pen").implements<IPen>();
}

// Only the derived interface is named; the link to IGradient comes from the base id given with the
// IGradientLinear rows.
void declareGradientLinearClass(kit::BundleBuilder& bundle) {
    bundle.component<GradientLinearImpl>("kiv.gui.GradientLinear").implements<IGradientLinear>();
}

// DateImpl derives straight from IDate, as there are no property rows for it to serve.
void declareDateClass(kit::BundleBuilder& bundle) {
    bundle.component<DateImpl>("kiv.gui.Date").implements<IDate>();
}

void declareTimeClass(kit::BundleBuilder& bundle) {
    bundle.component<TimeImpl>("kiv.gui.Time").implements<ITime>();
}

// The Image property of this class stays write-only, as its interface row has no getter.
void declareBrushClass(kit::BundleBuilder& bundle) {
    bundle.component<BrushImpl>("kiv.gui.Brush").implements<IBrush>();
}

}  // namespace kiv::gui
