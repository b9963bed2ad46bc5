// The declaration of kiv.script: the plain-text, record and XML editors the designers open
// documents in.

#include "kiv.script/documenteditors.h"
#include "kiv/kit/entry.h"

namespace kiv::script {

namespace {

using kit::BundleBuilder;
using kit::componentType;

constexpr const char* kEditorFeature = "kiv.workbench.feature.Editor";
constexpr const char* kApplicationInterface = "kiv.workbench.IApplication";

template <class Editor>
void declareEditor(BundleBuilder& bundle, const char* id) {
    const kit::TypeRef application = componentType(kApplicationInterface);
    bundle.component<Editor>(id)
        .interface("kiv.IComponent")
        .feature(kEditorFeature)
        .template procedure<&Editor::setDocumentUrl>("setDocumentUrl", "#C #x")
        .template procedure<&Editor::createEditor>("createEditor", "")
        .template procedure<&Editor::getChanged>("getChanged", ")7")
        .template procedure<&Editor::getDocumentUrl>("getDocumentUrl", ")C )x")
        .template procedure<&Editor::save>("save", "")
        .plug("focusUnit", componentType("kiv.gui.IFocusUnit"))
        .plug("application", application)
        .plugSlot(DocumentEditor::kApplicationSlot, application, true);
}

void declareBundle(BundleBuilder& bundle) {
    bundle.name("kiv.script");
    // The owner of the prefix: the application designer listens for the start of a debug run.
    bundle.signalOwner("kiv.script.feature");
    bundle.notification("kiv.script.feature.notify.debug.start", "#C", "a script debug run starts");
    bundle.known({"kiv.IComponent", "kiv.gui.IFocusUnit", kApplicationInterface, kEditorFeature});
    declareEditor<TextEditor>(bundle, "kiv.script.TextEditor");
    declareEditor<RecordEditor>(bundle, "kiv.script.RecordEditor");
    declareEditor<XmlEditor>(bundle, "kiv.script.XmlEditor");
}

}  // namespace

}  // namespace kiv::script

KIV_BUNDLE(kiv::script::declareBundle)
