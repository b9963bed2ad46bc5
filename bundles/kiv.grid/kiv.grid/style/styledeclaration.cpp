// The style and the style table: their interfaces and classes.

#include "kiv.grid/bundle.h"
#include "kiv.grid/gridids.h"
#include "kiv.grid/istyletable.h"
#include "kiv.grid/style/styleimpl.h"
#include "kiv.grid/style/styletableimpl.h"

namespace kiv::grid {

// Binds the names used from outside to the methods of IStyle. The methods are template arguments,
// so renaming one in IStyle stops the build here, while a changed string compiles and breaks only
// those who use the name. "Id" has nullptr in place of a setter and can only be read. name and
// margins appear twice, as the getter of a property and as a procedure, so a change to either has
// to suit both uses.
void declareStyleInterface(kit::BundleBuilder& bundle) {
    using S = IStyle;
    // The painter operations and attachEntry take addresses a script cannot name: no procedure.
    bundle.interface<S>(S::kInterfaceId)
        .property<&S::name, nullptr>("Id", {"_id"})
        .property<&S::getFontFamily, &S::setFontFamily>("FontFamily", {"_fontFamily"})
        .property<&S::getTextColor, &S::setTextColor>("TextColor", {"_textcolor"})
        .property<&S::getPointSize, &S::setPointSize>("PointSize", {"_pointSize"})
        .property<&S::getWeight, &S::setWeight>("Weight", {"_weight"})
        .property<&S::getItalic, &S::setItalic>("Italic", {"_italic"})
        .property<&S::getBold, &S::setBold>("Bold", {"_bold"})
        .property<&S::getTextDecoration, &S::setTextDecoration>("TextDecoration", {"_decoration"})
        .property<&S::getBorderStyleDefine, &S::setBorderStyleDefine>("BorderStyleDefine",
                                                                      {"_borderStyleDefine"})
        .property<&S::getBorderColor, &S::setBorderColor>("BorderColor", {"_color"})
        .property<&S::getBorderWidth, &S::setBorderWidth>("BorderWidth", {"_width"})
        .property<&S::getPenStyle, &S::setPenStyle>("PenStyle", {"_penStyle"})
        .property<&S::getFillColor, &S::setFillColor>("FillColor", {"_color"})
        .property<&S::getFillStyle, &S::setFillStyle>("FillStyle", {"_fillStyle"})
        .procedure<&S::getLinearGradient>("getLinearGradient")
        .procedure<&S::setLinearGradient>("setLinearGradient")
        .property<&S::margins, &S::setMarge>("Marge", {"_left", "_top", "_right", "_bottom"})
        .property<&S::getAlignment, &S::setAlignment>("Alignment", {"_alignment"})
        .property<&S::getEntitySizePolicy, &S::setEntitySizePolicy>("EntitySizePolicy",
                                                                    {"_entitySizePolicy"})
        .procedure<&S::name>("name")
        .procedure<&S::margins>("margins")
        .procedure<&S::loadDefine>("loadDefine")
        .procedure<&S::setFont>("setFont")
        .procedure<&S::reservedStyleOperation1>("reservedStyleOperation1")
        .procedure<&S::textSize>("textSize")
        .procedure<&S::textBlockSize>("textBlockSize")
        .procedure<&S::reservedStyleOperation2>("reservedStyleOperation2")
        .procedure<&S::reservedStyleOperation3>("reservedStyleOperation3");
}

// The table offers procedures only, no properties. As with the style, an operation added to
// IStyleTable is not reachable by name until it is listed here.
void declareStyleTableInterface(kit::BundleBuilder& bundle) {
    using T = IStyleTable;
    bundle.interface<T>(T::kInterfaceId)
        .procedure<&T::createStyle>("createStyle")
        .procedure<&T::findStyle>("findStyle")
        .procedure<&T::removeStyle>("removeStyle")
        .procedure<&T::clear>("clear")
        .procedure<&T::changeCount>("changeCount");
}

void declareStyleClass(kit::BundleBuilder& bundle) {
    // StyleEntry creates its style by kStyleClass and uses the result as an IStyle, so this id and
    // the interface named here have to stay in step with its constructor.
    bundle.component<StyleImpl>(kStyleClass).implements<IStyle>();
}

void declareStyleTableClass(kit::BundleBuilder& bundle) {
    // The type of the "defaultStyle" plug is built from the interface id and not from StyleImpl,
    // so it names what the plugged component must offer, not which class it is. The id is the
    // constant declareStyleInterface registers, which keeps the two in agreement.
    bundle.component<StyleTableImpl>(kStyleTableClass)
        .implements<IStyleTable>()
        .plug("defaultStyle", kit::componentType(IStyle::kInterfaceId));
}

}  // namespace kiv::grid
