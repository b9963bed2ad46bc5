#pragma once
// A module the navigation tests embed in their bars ("kiv.guitest.NavModule"): a module with
// the site-map module feature whose scene is set by the test; every call it gets goes to its
// journal.

namespace kiv::kit {
class BundleBuilder;
}

namespace guitest {

void declareNavModuleFake(kiv::kit::BundleBuilder& bundle);

}  // namespace guitest
