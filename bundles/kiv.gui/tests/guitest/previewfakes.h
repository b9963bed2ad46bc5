#pragma once
// The two kinds of previewer the preview widget shows, offering "kiv.gui.feature.Preview":
// "kiv.guitest.ModulePreviewer", a module whose "scene" plug is a real UI view, and
// "kiv.guitest.WidgetPreviewer", a widget with the design helper. Each journals
// "openDocument <path>" and counts the previewers made; "kiv.guitest.PreviewLog" reads that
// ("take"), names the latest previewer alive ("latest") and makes it report a load ("report").

namespace kiv::kit {
class BundleBuilder;
}

namespace guitest {

void declarePreviewFakes(kiv::kit::BundleBuilder& bundle);

}  // namespace guitest
