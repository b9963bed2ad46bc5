#pragma once
// "kiv.guitest.PageContainer": a widget offering "kiv.gui.feature.DesignPageContainer" with the
// designer's page calls ("getPages", "setCurrentPage", "addPage", "removePage") over a list of
// titles the test sets ("setPages"); "pageCalls" reads and clears its journal of calls.
// "kiv.guitest.UnsizedWidget": a widget whose design helper leaves its Qt widget's size as made,
// with a size hint of 40 by 12.

namespace kiv::kit {
class BundleBuilder;
}

namespace guitest {

void declareDesignerFakes(kiv::kit::BundleBuilder& bundle);

}  // namespace guitest
