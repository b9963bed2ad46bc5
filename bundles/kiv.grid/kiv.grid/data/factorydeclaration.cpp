// The data factory: its interface and class.

#include "kiv.grid/bundle.h"
#include "kiv.grid/data/dbfactoryimpl.h"
#include "kiv.grid/gridids.h"

namespace kiv::grid {

void declareFactoryInterface(kit::BundleBuilder& bundle) {
    using F = IDBFactory;
    bundle.interface<F>(F::kInterfaceId)
        .procedure<&F::registerFormator>("registerFormator")
        .procedure<&F::formatorId>("formatorId")
        .procedure<&F::registerValidator>("registerValidator")
        .procedure<&F::validatorId>("validatorId")
        .procedure<&F::registerRender>("registerRender")
        .procedure<&F::renderId>("renderId")
        .procedure<&F::registerEditor>("registerEditor")
        .procedure<&F::editorId>("editorId")
        .procedure<&F::createFormator>("createFormator")
        .procedure<&F::createValidator>("createValidator")
        .procedure<&F::createRender>("createRender")
        .procedure<&F::createEditor>("createEditor");
}

void declareFactoryClass(kit::BundleBuilder& bundle) {
    bundle.component<DBFactoryImpl>(kDBFactoryClass).implements<IDBFactory>();
}

}  // namespace kiv::grid
