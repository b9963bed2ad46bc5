#pragma once
// Stand-ins for what the site-map window talks to. "kiv.guitest.SiteModuleA" and "...B" are
// modules whose scene is a UI view (widget named "A" / "B"); "kiv.guitest.SiteModuleNoView" has
// no scene. "kiv.guitest.SiteCallback" is an event callback. Every call they get goes to one
// journal as "<call> <args>" ("show A", "onShowModule a 1"); the callback's "calls" hands it out
// and empties it, "setAnswers" (exit, close of the callback, close of the modules) sets what
// "onRequestExit", "onRequestCloseModule" and "onRequestCloseSitemapModule" answer. It is also
// the customisation ("onGetCustomDefineById") and, after "closeOnShow", a callback that closes
// a module as soon as it is shown.

namespace kiv::kit {
class BundleBuilder;
}

namespace guitest {

void declareSiteMapFakes(kiv::kit::BundleBuilder& bundle);

}  // namespace guitest
