/*
 * Selects the run tree's bundles, then runs the consistency check on "kiv.pxldeploy".
 */
#include <gtest/gtest.h>

#include "kiv/kit/testing/consistency.h"
#include "kivtest/bundletesting.h"

namespace {

TEST(PxlDeployBundle, DescriptionMatchesTheDeclaration) {
    kivtest::useRunTreeBundles();
    kiv::kit::expectConsistentBundle("kiv.pxldeploy");
}

}  // namespace
