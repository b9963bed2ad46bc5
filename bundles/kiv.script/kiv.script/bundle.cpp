// The declaration of kiv.script: the plain-text, record and XML editors the designers open
// documents in, and the module script editor of the form designer.

#include "kiv.gui/widget/widgetdeclaration.h"
#include "kiv.script/documenteditors.h"
#include "kiv.script/modulescripteditor.h"
#include "kiv.script/scriptsaveaction.h"
#include "kiv/kit/entry.h"

namespace kiv::script {

namespace {

using kit::BundleBuilder;
using kit::componentType;

// DocumentEditor wraps itself in a feature with this same id when it notifies the workbench, so
// both sides must use the one constant.
constexpr const char* kEditorFeature = DocumentEditor::kEditorFeature;
constexpr const char* kApplicationInterface = "kiv.workbench.IApplication";

// Gives an editor class the full set of rows, so editors declared through it differ only in class
// and id. Editor must have every method named here, its own or inherited. The quoted names matter
// as well: createEditor connects the text edit's signal to "onTextChanged" by that string.
template <class Editor>
void declareEditor(BundleBuilder& bundle, const char* id) {
    // Used for both the plug and the slot, because getPlug("application") answers the component
    // held in the "Application" slot.
    const kit::TypeRef application = componentType(kApplicationInterface);
    // The type of this chain depends on Editor, so member templates called on it need the word
    // template to parse; the chains outside this template do without it.
    bundle.component<Editor>(id)
        .interface("kiv.IComponent")
        .feature(kEditorFeature)
        .template procedure<&Editor::setDocumentUrl>("setDocumentUrl", "#C #x")
        .template procedure<&Editor::createEditor>("createEditor", "")
        .template procedure<&Editor::getChanged>("getChanged", ")7")
        .template procedure<&Editor::getDocumentUrl>("getDocumentUrl", ")C )x")
        .template procedure<&Editor::getTitle>("getTitle", ")C")
        .template procedure<&Editor::save>("save", "")
        .template signalSlot<&Editor::onTextChanged>("onTextChanged", gui::kTextChangedSignal.id,
                                                     "")
        .plug("focusUnit", componentType("kiv.gui.IFocusUnit"))
        .plug("application", application)
        .plugSlot(DocumentEditor::kApplicationSlot, application, true);
}

constexpr const char* kActionFeature = "kiv.common.feature.Action";
// The ids are plain strings that the compiler cannot check. Both debugger signals go into the
// editor's signal rows and the list of known ids, so each has one constant.
constexpr const char* kGotoLineSignal = "kiv.debug.signal.debugger.gotoline";
constexpr const char* kDebuggerChangedSignal = "kiv.debug.signal.debugger.changed";

// Declares the feature first, then the widget that offers it, then the save action. The three
// services of the feature reappear as procedures of the widget with the same signatures, so a
// change to one has to be made to the other.
void declareModuleScriptEditor(BundleBuilder& bundle) {
    using E = ModuleScriptEditor;
    // What the design widget and the UI editor ask of a script editor.
    bundle.feature(E::kFeature)
        .service("load", "#x")
        .service("save", ")x")
        .service("setDocUrl", "#C")
        .plug("saveAction", kit::featureType(kActionFeature))
        .plugSlot(E::kModuleEditSlot, componentType("kiv.gui.IDesignWidget"), true);
    gui::declareWidgetRows(bundle.foreignInterface<gui::IWidget>(gui::IWidget::kInterfaceId));
    // From scriptText to removeSender the procedures belong to this component alone; the feature
    // does not promise them, so a caller holding just the feature cannot count on them.
    gui::declareWidgetComponent<E, gui::IWidget>(bundle, E::kClassId)
        .feature(E::kFeature)
        .procedure<&E::load>("load", "#x")
        .procedure<&E::save>("save", ")x")
        .procedure<&E::setDocUrl>("setDocUrl", "#C")
        .procedure<&E::scriptText>("scriptText", ")B")
        .procedure<&E::eventFunctions>("eventFunctions", "#B )x")
        .procedure<&E::openEvent>("openEvent", "#B #B #B")
        .procedure<&E::renameSender>("renameSender", "#B #B")
        .procedure<&E::removeSender>("removeSender", "#B")
        .signalSlot<&E::onGotoLine>("onGotoLine", kGotoLineSignal, "#C !l")
        .signalSlot<&E::onDebuggerChanged>("onDebuggerChanged", kDebuggerChangedSignal, "")
        .plug("saveAction", kit::featureType(kActionFeature))
        .plugSlot(E::kModuleEditSlot, componentType("kiv.gui.IDesignWidget"), true);
    // Carries the feature that the editor's "saveAction" plug asks for, which is what lets it be
    // plugged there.
    bundle.component<ScriptSaveAction>(ScriptSaveAction::kClassId)
        .interface("kiv.IComponent")
        .feature(kActionFeature)
        .procedure<&ScriptSaveAction::getActionHandle>("getActionHandle", ")o");
}

void declareBundle(BundleBuilder& bundle) {
    bundle.name("kiv.script");
    // The owner of the prefix: the application designer listens for the start of a debug run.
    bundle.signalOwner("kiv.script.feature");
    // The id begins with the prefix claimed just above.
    bundle.notification("kiv.script.feature.notify.debug.start", "#C", "a script debug run starts");
    bundle.known({"kiv.IComponent", "kiv.gui.IFocusUnit", kApplicationInterface, kEditorFeature,
                  kActionFeature, "kiv.gui.feature.DesignHelper", "kiv.gui.IFont",
                  "kiv.gui.ILayout", "kiv.gui.IImage", "kiv.gui.IDesignWidget",
                  ModuleScriptEditor::kFeature, gui::kActionExecSignal.id, kGotoLineSignal,
                  kDebuggerChangedSignal, gui::kTextChangedSignal.id});
    // Each call instantiates the template for one class, so a row added there reaches all three
    // editors.
    declareEditor<TextEditor>(bundle, "kiv.script.TextEditor");
    declareEditor<RecordEditor>(bundle, "kiv.script.RecordEditor");
    declareEditor<XmlEditor>(bundle, "kiv.script.XmlEditor");
    declareModuleScriptEditor(bundle);
}

}  // namespace

}  // namespace kiv::script

// Stands outside the namespaces and so needs the qualified name; the unnamed namespace is still
// reachable through kiv::script within this file.
KIV_BUNDLE(kiv::script::declareBundle)
