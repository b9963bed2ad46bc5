// The declaration of the bundle kiv.tmk2, the project tool's second edition: its 18 classes in
// the order of the factory table, the shared ones from the project tool core, the bundle's own
// where the table names them. No class is published and no server description ships.

#include "kiv.tmk2/bundle.h"
#include "kiv.tmk2/classtable.h"
#include "kiv/kit/entry.h"

namespace kiv::tmk2 {

namespace {

void declareBundle(kit::BundleBuilder& bundle) {
    bundle.name("kiv.tmk2");
    projecttool::declareShared<projecttool::Edition2>(bundle, kClassTable, declareOwnClass);
}

}  // namespace

}  // namespace kiv::tmk2

KIV_BUNDLE(kiv::tmk2::declareBundle)
