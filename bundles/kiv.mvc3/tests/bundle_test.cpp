// kiv.mvc3 through the runtime: its description against its declaration, procedure positions
// and the adapters' refusal of components of another class.

#include <gtest/gtest.h>

#include "kiv/kit/testing/consistency.h"
#include "mvc3_testsupport.h"

namespace {

class Mvc3Bundle : public mvc3test::Mvc3BundleTest {};

TEST_F(Mvc3Bundle, DescriptionAgreesWithTheDeclaration) {
    kiv::kit::expectConsistentBundle("kiv.mvc3");
}

}  // namespace
