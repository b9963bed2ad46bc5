// The axes, the 2-D transform and the canvas: their interfaces and classes.

#include "kiv.grid/axis/axisimpl.h"
#include "kiv.grid/axis/constantimpls.h"
#include "kiv.grid/bundle.h"
#include "kiv.grid/iaxis.h"
#include "kiv.grid/icanvas.h"
#include "kiv.grid/imatrix2d.h"
#include "kiv.grid/irepeataxis.h"

namespace kiv::grid {

namespace {

// The ten shared operations, the accessors as properties; attach takes the engine's state:
// no procedure.
template <class I>
kit::InterfaceBuilder<I> declareAxisOperations(kit::BundleBuilder& bundle) {
    auto axis = bundle.interface<I>(I::kInterfaceId);
    axis.template property<&I::getLocked, &I::setLocked>("Locked", {"_count"})
        .template property<&I::getHeaderSize, &I::setHeaderSize>("HeaderSize", {"_size"})
        .template property<&I::getDefaultSize, &I::setDefaultSize>("DefaultSize", {"_size"})
        .template property<&I::getLastAxisNumber, &I::setLastAxisNumber>("LastAxisNumber",
                                                                         {"_number"})
        .template procedure<&I::reservedAxisOperation1>("reservedAxisOperation1");
    return axis;
}

}  // namespace

void declareCanvasInterface(kit::BundleBuilder& bundle) {
    using C = ICanvas;
    bundle.interface<C>(C::kInterfaceId)
        .procedure<&C::canvasOperation1>("canvasOperation1")
        .procedure<&C::canvasOperation2>("canvasOperation2")
        .procedure<&C::canvasOperation3>("canvasOperation3")
        .procedure<&C::canvasOperation4>("canvasOperation4")
        .procedure<&C::canvasOperation5>("canvasOperation5")
        .procedure<&C::canvasOperation6>("canvasOperation6")
        .procedure<&C::canvasOperation7>("canvasOperation7")
        .procedure<&C::canvasOperation8>("canvasOperation8")
        .procedure<&C::canvasOperation9>("canvasOperation9")
        .procedure<&C::canvasOperation10>("canvasOperation10")
        .procedure<&C::canvasOperation11>("canvasOperation11")
        .procedure<&C::canvasOperation12>("canvasOperation12")
        .procedure<&C::canvasOperation13>("canvasOperation13")
        .procedure<&C::canvasOperation14>("canvasOperation14")
        .procedure<&C::canvasOperation15>("canvasOperation15")
        .procedure<&C::canvasOperation16>("canvasOperation16")
        .procedure<&C::canvasOperation17>("canvasOperation17")
        .procedure<&C::canvasOperation18>("canvasOperation18")
        .procedure<&C::canvasOperation19>("canvasOperation19")
        .procedure<&C::canvasOperation20>("canvasOperation20")
        .procedure<&C::canvasOperation21>("canvasOperation21")
        .procedure<&C::canvasOperation22>("canvasOperation22")
        .procedure<&C::canvasOperation23>("canvasOperation23")
        .procedure<&C::canvasOperation24>("canvasOperation24");
}

void declareRepeatAxisInterface(kit::BundleBuilder& bundle) {
    using R = IRepeatAxis;
    declareAxisOperations<R>(bundle)
        .procedure<&R::reservedAxisOperation2>("reservedAxisOperation2")
        .procedure<&R::reservedAxisOperation3>("reservedAxisOperation3")
        .procedure<&R::reservedAxisOperation4>("reservedAxisOperation4");
}

void declareMatrixInterface(kit::BundleBuilder& bundle) {
    using M = IMatrix2d;
    bundle.interface<M>(M::kInterfaceId)
        .property<&M::getScale, &M::setScale>("Scale", {"_scale"})
        .property<&M::getOffset, &M::setOffset>("Offset", {"_ox", "_oy"})
        .procedure<&M::reservedMatrixOperation1>("reservedMatrixOperation1")
        .procedure<&M::reservedMatrixOperation2>("reservedMatrixOperation2")
        .procedure<&M::reservedMatrixOperation3>("reservedMatrixOperation3");
}

void declareAxisInterface(kit::BundleBuilder& bundle) {
    using A = IAxis;
    declareAxisOperations<A>(bundle)
        .procedure<&A::setSize>("setSize")
        .procedure<&A::getSize>("getSize")
        .procedure<&A::reservedAxisOperation2>("reservedAxisOperation2")
        .procedure<&A::reservedAxisOperation3>("reservedAxisOperation3")
        .procedure<&A::reservedAxisOperation4>("reservedAxisOperation4");
}

void declareAxisClass(kit::BundleBuilder& bundle) {
    bundle.component<AxisImpl>("kiv.grid.Axis").implements<IAxis>();
}

void declareRepeatAxisClass(kit::BundleBuilder& bundle) {
    bundle.component<RepeatAxisImpl>("kiv.grid.RepeatAxis").implements<IRepeatAxis>();
}

void declareMatrixClass(kit::BundleBuilder& bundle) {
    bundle.component<Matrix2dImpl>("kiv.grid.Matrix2d").implements<IMatrix2d>();
}

void declareCanvasClass(kit::BundleBuilder& bundle) {
    bundle.component<CanvasImpl>("kiv.grid.Canvas").implements<ICanvas>();
}

}  // namespace kiv::grid
