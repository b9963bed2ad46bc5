// kiv.docclient: the preview dialog the application designer shows its developer guide with.

#include "kiv.docclient/previewdialogimpl.h"
#include "kiv/kit/entry.h"

namespace kiv::docclient {

namespace {

void declareBundle(kit::BundleBuilder& bundle) {
    bundle.name("kiv.docclient");
    bundle.known({"kiv.IComponent"});
    bundle.interface<IPreviewDialog>(IPreviewDialog::kInterfaceId)
        .procedure<&IPreviewDialog::openDocument>("openDocument");
    bundle.component<PreviewDialogImpl>("kiv.docclient.PreviewDialog").implements<IPreviewDialog>();
}

}  // namespace

}  // namespace kiv::docclient

KIV_BUNDLE(kiv::docclient::declareBundle)
