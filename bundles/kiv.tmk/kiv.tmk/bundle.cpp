// The declaration of the bundle kiv.tmk, the project tool's first edition: its 21 classes in
// the order of the factory table, the shared ones from the project tool core, the others its
// own. No class is published and no server description ships.

#include "kiv.tmk/classtable.h"
#include "kiv.tmk/projectdeclaration.h"
#include "kiv/kit/entry.h"

namespace kiv::tmk {

namespace {

void declareBundle(kit::BundleBuilder& bundle) {
    bundle.name("kiv.tmk");
    declareProjectInterfaces(bundle);
    projecttool::declareShared<projecttool::Edition1>(bundle, kClassTable, &declareProjectClass);
}

}  // namespace

}  // namespace kiv::tmk

KIV_BUNDLE(kiv::tmk::declareBundle)
