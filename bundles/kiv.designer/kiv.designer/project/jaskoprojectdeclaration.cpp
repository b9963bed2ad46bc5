// The application project's interface and class as the bundle declares them.

#include "kiv.designer/bundle.h"
#include "kiv.designer/ids.h"
#include "kiv.designer/project/jaskoprojectimpl.h"
#include "kiv/kit/builder.h"

namespace kiv::designer {

void declareJaskoProjectClass(kit::BundleBuilder& bundle) {
    using P = IJaskoProject;
    bundle.interface<IJaskoProject>("kiv.designer.IJaskoProject")
        .property<&P::getId, &P::setId>("Id", {"_id"})
        .property<&P::getName, &P::setName>("Name", {"_name"})
        .property<&P::getPrjFile, &P::setPrjFile>("PrjFile", {"_prjFile"})
        .property<&P::getIsOpen, &P::setIsOpen>("IsOpen", {"_isOpen"})
        .procedure<&P::open>("open")
        .procedure<&P::create>("create")
        .procedure<&P::close>("close")
        .procedure<&P::save>("save")
        .procedure<&P::build>("build")
        .procedure<&P::getProjectRoot>("getProjectRoot")
        .procedure<&P::getProjectNode>("getProjectNode")
        .procedure<&P::importOldProject>("importOldProject")
        .procedure<&P::createFile>("createFile")
        .procedure<&P::createFolder>("createFolder")
        .procedure<&P::deleteFolder>("deleteFolder")
        .procedure<&P::deleteFile>("deleteFile")
        .procedure<&P::removeFolder>("removeFolder")
        .procedure<&P::removeFile>("removeFile")
        .procedure<&P::runUIModule>("runUIModule")
        .procedure<&P::debugUIModule>("debugUIModule")
        .procedure<&P::importFiles>("importFiles")
        .procedure<&P::importFolders>("importFolders");
    bundle.component<JaskoProjectImpl>(kDefaultProjectClass)
        .implements<IJaskoProject>()
        .feature(kProjectFeature)
        .plugSlot(JaskoProjectImpl::kManagerSlot, kit::componentType(kProjectManagerInterface),
                  true);
}

}  // namespace kiv::designer
