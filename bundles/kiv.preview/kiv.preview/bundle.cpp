// kiv.preview: the previewers of images and plain text that the preview widget shows.

#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetdeclaration.h"
#include "kiv.preview/previewers.h"
#include "kiv/kit/entry.h"

namespace kiv::preview {

namespace {

constexpr const char* kPreviewFeature = "kiv.gui.feature.Preview";

// Both previewers offer the same feature, procedure and signal, so one template keeps their
// declarations alike. The "#C" stands for the const std::wstring& that openDocument takes;
// changing that parameter means changing this text too.
template <class Previewer>
void declarePreviewer(kit::BundleBuilder& bundle, const char* classId) {
    const gui::SignalDef loaded = gui::kPreviewLoadedSignal;
    gui::declareWidgetComponent<Previewer, gui::IWidget>(bundle, classId)
        .feature(kPreviewFeature)
        .template procedure<&Previewer::openDocument>("openDocument", "#C")
        .signal(loaded.id, loaded.key);
}

void declareBundle(kit::BundleBuilder& bundle) {
    bundle.name("kiv.preview");
    bundle.known({"kiv.IComponent", "kiv.common.feature.Action", "kiv.gui.feature.DesignHelper",
                  "kiv.gui.IFont", "kiv.gui.ILayout", "kiv.gui.IImage", kPreviewFeature,
                  gui::kActionExecSignal.id, gui::kPreviewLoadedSignal.id});
    // The rows of IWidget are filled in before the two components that implement it are declared;
    // IWidget itself is taken as a foreign interface, not as one of this bundle's own.
    gui::declareWidgetRows(bundle.foreignInterface<gui::IWidget>(gui::IWidget::kInterfaceId));
    declarePreviewer<ImagePreviewer>(bundle, kImagePreviewerClass);
    declarePreviewer<TextPreviewer>(bundle, kTextPreviewerClass);
}

}  // namespace

}  // namespace kiv::preview

KIV_BUNDLE(kiv::preview::declareBundle)
