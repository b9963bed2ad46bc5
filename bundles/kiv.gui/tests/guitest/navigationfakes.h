#pragma once
// Stand-ins for the navigation windows' modules: widget components under
// "kiv.common.feature.Module" and "kiv.gui.feature.Navigation" whose widget is 200 x 120. Their
// calls and their release are journaled as "<call> <name>" ("activeModule A", "MainWindow A",
// "release A"), their widgets named after them ("A"); "calls" of "kiv.guitest.NavJournal" hands
// the journal out and empties it. "kiv.guitest.NavBar" also answers
// "getMemberNames"/"getMemberByName" with one member "entry", a navigation button it makes.
// "kiv.guitest.NavNotAModule" is a widget without the module feature.

namespace kiv::kit {
class BundleBuilder;
}

namespace guitest {

void declareNavigationFakes(kiv::kit::BundleBuilder& bundle);

}  // namespace guitest
