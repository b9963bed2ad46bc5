// The application and utility interfaces as the declaration list gives them.

#include "kiv.pxlt/app/recordoptiondefine.h"
#include "kiv.pxlt/bundle.h"
#include "kiv.pxlt/iapplication.h"
#include "kiv.pxlt/iimageutil.h"
#include "kiv.pxlt/ipxlutil.h"

namespace kiv::pxlt {

namespace {

// Key of an editor feature argument, for entries whose whole key it is. Entries with further
// arguments spell it out, since only literals join by standing side by side, not a const char*
// constant.
constexpr const char* kEditorFeatureKey = "~ZDkiv.workbench.feature.Editor";

// The workbench application as this bundle's application serves it, with the option definition
// as a record.
class ServedWorkbenchApplication : public workbench::IApplication, public RecordOptionDefine {};

// Ties the workbench's members to the names and argument keys by which they are called. Callers by
// name depend on the strings, which can differ from the C++ names: getId is served as "Guid", and
// onEditorRemoved as "onEditorsChanged".
void declareWorkbenchApplication(kit::BundleBuilder& bundle) {
    using W = ServedWorkbenchApplication;
    // A null setter with an empty key makes a property read-only. EditorCount and OptionDefine
    // have both directions; the latter goes through the record accessors of RecordOptionDefine.
    bundle.foreignInterface<W>(W::kInterfaceId)
        .property<&W::getIconId, nullptr>("IconId", ")B", "", {"_iconId"})
        .property<&W::getId, nullptr>("Guid", ")B", "", {"_guid"})
        .property<&W::getTitle, nullptr>("Title", ")C", "", {"_title"})
        .property<&W::getViewCount, nullptr>("ViewCount", ")l", "", {"_count"})
        .property<&W::getEditorCount, &W::setEditorCount>("EditorCount", ")l", "!l", {"_count"})
        .property<&W::optionDefineRecord, &W::setOptionDefineRecord>("OptionDefine", ")x", "#x",
                                                                     {"_optionDefine"})
        .procedure<&W::load>("load", "")
        .procedure<&W::createViews>("createViews", "@ZEkiv.IComponent")
        .procedure<&W::createActions>("createActions", "@ZEkiv.IComponent @ZEkiv.IComponent")
        .procedure<&W::unload>("unload", "")
        .procedure<&W::canOpenDocument>("canOpenDocument", "#C #C )7")
        .procedure<&W::canShare>("canShare", "#B #B")
        .procedure<&W::canShareEditor>("canShareEditor", "#B #C #C")
        .procedure<&W::canShareMenu>("canShareMenu", "#B")
        .procedure<&W::canShareToolBar>("canShareToolBar", "#B")
        .procedure<&W::reserved19>("reserved19", "!l")
        .procedure<&W::reserved20>("reserved20", "!l")
        .procedure<&W::reserved21>("reserved21", "!l")
        .procedure<&W::canEnterPerspective>("canEnterPerspective", "@ZEkiv.IComponent )7")
        .procedure<&W::canLeavePerspective>("canLeavePerspective", "@ZEkiv.IComponent )7")
        .procedure<&W::onEditorCreated>("onEditorCreated", "~ZDkiv.workbench.feature.Editor #C #x")
        .procedure<&W::canCloseEditor>("canCloseEditor", "~ZDkiv.workbench.feature.Editor )7")
        .procedure<&W::onEditorRemoved>("onEditorsChanged", "")
        .procedure<&W::layoutPerspective>("layoutPerspective", "#B ~ZDkiv.workbench.feature.View")
        .procedure<&W::reserved28>("reserved28", "#B ~ZDkiv.workbench.feature.View")
        .procedure<&W::onEditorActivated>("onEditorActivated", kEditorFeatureKey)
        .procedure<&W::onEditorClosed>("onEditorClosed", kEditorFeatureKey);
}

}  // namespace

// The workbench interface comes first; IApplication's entry then names its id as well as its own.
void declareApplicationInterfaces(kit::BundleBuilder& bundle) {
    declareWorkbenchApplication(bundle);
    using A = IApplication;
    // A key follows its member's parameters in order: "#C )7" fits isDocumentOpen's const
    // std::wstring& and bool&, and "!7 #x" fits onPrepareDeployEnd's bool and const Record&.
    // Whoever changes a parameter has to change its key too.
    bundle.interface<A>(A::kInterfaceId, workbench::IApplication::kInterfaceId)
        .property<&A::getDeployConfig, &A::setDeployConfig>("DeployConfig", ")x", "#x", {"_config"})
        .procedure<&A::forwardToLibraryBrowser>("forwardToLibraryBrowser", "!o !o")
        .procedure<&A::openComponentFile>("openComponentFile", "#C #C")
        .procedure<&A::isDocumentOpen>("isDocumentOpen", "#C )7")
        .procedure<&A::noteRequest>("noteRequest", "")
        .procedure<&A::startDeployTool>("startDeployTool", "")
        .procedure<&A::startSymbolDeploy>("startSymbolDeploy", "")
        .procedure<&A::onActionExec>("onActionExec", "~ZCkiv.common.feature.Action")
        .procedure<&A::onEditorChanged>("onEditorChanged", kEditorFeatureKey)
        .procedure<&A::onPrepareDeployEnd>("onPrepareDeployEnd", "!7 #x");
    using U = IPxlUtil;
    // ApplicationImpl reaches the path members by their served names, "readLibraryPaths" and
    // "writeLibraryPaths", so renaming these strings breaks it even though the C++ still compiles.
    // Both take the library folder first and the system folder second; swapped, the two folders
    // would trade places without an error.
    bundle.interface<U>(U::kInterfaceId)
        .property<&U::getAppType, &U::setAppType>("PxlAppType", ")l", "!l", {"_type"})
        .procedure<&U::isSubPropertyKey>("isSubPropertyKey", "#C )7")
        .procedure<&U::listDictionaries>("listDictionaries", "#C )x")
        .procedure<&U::loadDictionary>("loadDictionary", "#C )x")
        .procedure<&U::loadColorLists>("loadColorLists", "#C )x")
        .procedure<&U::scriptConfig>("getScriptConfig", ")O")
        .procedure<&U::setLibraryPaths>("writeLibraryPaths", "#C #C")
        .procedure<&U::getLibraryPaths>("readLibraryPaths", ")C )C")
        .procedure<&U::setLastProject>("writeProjectRoot", "#C")
        .procedure<&U::getLastProject>("readProjectRoot", ")C");
    using I = IImageUtil;
    bundle.interface<I>(I::kInterfaceId).procedure<&I::getThumbnail>("getThumbnail", "#C )A");
}

}  // namespace kiv::pxlt
