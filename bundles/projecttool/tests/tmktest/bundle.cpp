// Plugs for the project tool's tests: components that answer only the interface id their
// class names (node views, custom file plugs, project tool applications of both editions) and
// one that answers none of them.

#include "kiv/component/basiccomponent.h"
#include "kiv/kit/entry.h"

namespace {

class PlugDouble : public kiv::PassiveComponent {};

void declareBundle(kiv::kit::BundleBuilder& bundle) {
    bundle.name("kiv.tmktest");
    bundle.known({"kiv.IComponent", "kiv.grid.INodeView", "kiv.tmk.IFileCustom",
                  "kiv.tmk2.IFileCustom", "kiv.tmk.ITMKApplication", "kiv.tmk2.ITMKApplication"});
    bundle.component<PlugDouble>("kiv.tmktest.NodeView").interface("kiv.grid.INodeView");
    bundle.component<PlugDouble>("kiv.tmktest.FileCustom1").interface("kiv.tmk.IFileCustom");
    bundle.component<PlugDouble>("kiv.tmktest.FileCustom2").interface("kiv.tmk2.IFileCustom");
    bundle.component<PlugDouble>("kiv.tmktest.Application1").interface("kiv.tmk.ITMKApplication");
    bundle.component<PlugDouble>("kiv.tmktest.Application2").interface("kiv.tmk2.ITMKApplication");
    bundle.component<PlugDouble>("kiv.tmktest.Stranger").interface("kiv.IComponent");
}

}  // namespace

KIV_BUNDLE(declareBundle)
