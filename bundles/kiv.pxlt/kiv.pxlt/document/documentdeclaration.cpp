// The document, library browser and editor interfaces as the declaration list gives them.

#include "kiv.pxlt/bundle.h"
#include "kiv.pxlt/ipxleditor.h"
#include "kiv.pxlt/ipxlfile.h"
#include "kiv.pxlt/ipxlfolder.h"

namespace kiv::pxlt {

namespace {

// Registers IPXLFile with the bundle. Each entry ties a C++ member function, given as a template
// argument, to the text name and signature it is published under. The name is plain text, so
// renaming the C++ method does not change it, and the compiler does not notice when a caller by
// name no longer matches.
void declareFile(kit::BundleBuilder& bundle) {
    using F = IPXLFile;
    // The signature text has one part, set off by spaces, for each C++ parameter and in the same
    // order: describeDefinition takes a kind, a name and an output record and has three parts. The
    // RESULT a method returns has no part of its own. A property with nullptr and an empty text in
    // the setter's place, such as Changed, can only be read through this declaration.
    bundle.interface<F>(F::kInterfaceId)
        .property<&F::fileUrl, &F::setFileUrl>("FileUrl", ")C", "#C", {"_url"})
        .property<&F::isChanged, nullptr>("Changed", ")7", "", {"_changed"})
        .procedure<&F::setProjectPath>("setProjectPath", "#C")
        .procedure<&F::isDefineLoaded>("isDefineLoaded", ")7")
        .procedure<&F::resourceUrl>("resourceUrl", "#C )C")
        .procedure<&F::libRootPath>("libRootPath", ")C")
        .procedure<&F::sysRootPath>("sysRootPath", ")C")
        .procedure<&F::save>("save", "")
        .procedure<&F::saveAs>("saveAs", "")
        .procedure<&F::isSingleton>("isSingleton", ")7")
        .procedure<&F::setSingleton>("setSingleton", "!l")
        .procedure<&F::isAutoName>("isAutoName", ")7")
        .procedure<&F::setAutoName>("setAutoName", "!7")
        .procedure<&F::prefix>("prefix", ")C")
        .procedure<&F::setPrefix>("setPrefix", "#C")
        .procedure<&F::label>("label", ")C")
        .procedure<&F::setLabel>("setLabel", "#C")
        .procedure<&F::icon>("icon", ")C")
        .procedure<&F::setIcon>("setIcon", "#C")
        .procedure<&F::fillScriptTree>("fillScriptTree", "!l )x")
        .procedure<&F::buildObjectTree>("buildObjectTree", "#x )x")
        .procedure<&F::objectProperties>("objectProperties", "!o )x")
        .procedure<&F::propertyDetail>("propertyDetail", "#x )C")
        .procedure<&F::listDefinitions>("listDefinitions", "!l +C")
        .procedure<&F::describeDefinition>("describeDefinition", "!l #B )x")
        .procedure<&F::setDefinition>("setDefinition", "!l #B #x")
        .procedure<&F::moveDefinition>("moveDefinition", "!l #B !l")
        .procedure<&F::renameDefinition>("renameDefinition", "!l #B #B")
        .procedure<&F::removeDefinition>("removeDefinition", "!l #B")
        .procedure<&F::propertyOrder>("propertyOrder", ")B")
        .procedure<&F::setPropertyOrder>("setPropertyOrder", "#B")
        .procedure<&F::setOwner>("setOwner", "@ZEkiv.IComponent")
        .procedure<&F::hasScript>("hasScript", "!l #B )7")
        .procedure<&F::openScriptSection>("openScriptSection", "!l #B !7 )7")
        .procedure<&F::openEventSlotSection>("openEventSlotSection", "!l #B #B")
        .procedure<&F::removeScriptSection>("removeScriptSection", "!l #B")
        .procedure<&F::listEventSources>("listEventSources", "#B !l )x")
        .procedure<&F::undoHistory>("undoHistory", ")x")
        .procedure<&F::gotoAction>("gotoAction", "!l");
}

// Registers IPXLFolder in the same way. The working location can be reached by two routes, the
// writable property WorkingLocation and the procedure changeWorkingLocation; they are bound to
// different methods, so a change to one does not carry over to the other by itself.
void declareFolder(kit::BundleBuilder& bundle) {
    using L = IPXLFolder;
    // The reserved344 to reserved348 entries are registered like the others, each with a name, a
    // signature and a method, so the interface has to go on declaring those methods for this to
    // compile.
    bundle.interface<L>(L::kInterfaceId)
        .property<&L::getWorkingLocation, &L::setWorkingLocation>("WorkingLocation", ")C", "#C",
                                                                  {"_workingLocation"})
        .procedure<&L::changeWorkingLocation>("changeWorkingLocation", "#C")
        .procedure<&L::forwardRequest>("forwardRequest", "!o !o")
        .procedure<&L::noteSelection>("noteSelection", "!o")
        .procedure<&L::folderTree>("folderTree", ")x")
        .procedure<&L::noteLibrary>("noteLibrary", "!o")
        .procedure<&L::refresh>("refresh", "")
        .procedure<&L::workingFolderContents>("workingFolderContents", ")x")
        .procedure<&L::folderContents>("folderContents", "#C )x")
        .procedure<&L::reserved344>("reserved344", "!o !o")
        .procedure<&L::reserved345>("reserved345", "!o")
        .procedure<&L::reserved346>("reserved346", "!o !o")
        .procedure<&L::reserved347>("reserved347", "!o !o")
        .procedure<&L::reserved348>("reserved348", "!o !o")
        .procedure<&L::reload>("reload", "")
        .procedure<&L::openComponentFile>("openComponentFile", "#C #C")
        .procedure<&L::setCurrentEditor>("setCurrentEditor", "@ZEkiv.IComponent")
        .procedure<&L::onLibraryEvent>("onLibraryEvent", "!o");
}

// Registers IPXLEditor. The method setDocumentUrlAndTitle is published twice, under its own name
// and as rename, so a change to its parameters has to be made in both signature texts.
void declareEditor(kit::BundleBuilder& bundle) {
    using E = IPXLEditor;
    // DocumentUrl is the one property here with a setter, and it carries two values at once:
    // getter and setter signatures have two parts each, and two names, _doc and _data, go with
    // them. These have to be changed together.
    bundle.interface<E>(E::kInterfaceId)
        .property<&E::title, nullptr>("Title", ")C", "", {"_title"})
        .property<&E::documentType, nullptr>("DocumentType", ")C", "", {"_type"})
        .property<&E::documentUrl, &E::setDocumentUrl>("DocumentUrl", ")C )x", "#C #x",
                                                       {"_doc", "_data"})
        .property<&E::iconId, nullptr>("IconId", ")B", "", {"_iconId"})
        .property<&E::isChanged, nullptr>("Changed", ")7", "", {"_changed"})
        .property<&E::isCloseable, nullptr>("Closeable", ")7", "", {"_closeable"})
        .property<&E::tooltip, nullptr>("Tooltip", ")C", "", {"_tooltip"})
        .procedure<&E::runCommandLater>("runCommandLater", "#B")
        .procedure<&E::notifyEditorChanged>("notifyEditorChanged", "")
        .procedure<&E::showScriptSection>("showScriptSection", "#x")
        .procedure<&E::setProjectPath>("setProjectPath", "#C")
        .procedure<&E::view>("view", ")o")
        .procedure<&E::createEditor>("createEditor", "")
        .procedure<&E::reserved130>("reserved130", "")
        .procedure<&E::reserved131>("reserved131", "!o")
        .procedure<&E::reserved132>("reserved132", "")
        .procedure<&E::reserved133>("reserved133", "")
        .procedure<&E::save>("save", "")
        .procedure<&E::saveAs>("saveAs", "")
        .procedure<&E::setDocumentUrlAndTitle>("setDocumentUrlAndTitle", "#C #C")
        // The name the application's save-as calls it by.
        .procedure<&E::setDocumentUrlAndTitle>("rename", "#C #C")
        .procedure<&E::onAction>("onAction", "$M")
        .procedure<&E::onEditorEvent>("onEditorEvent", "!l");
}

}  // namespace

// Adds the three interfaces to the given builder. The helpers share nothing but that builder, and
// an interface left out here would not be declared by this function.
void declareDocumentInterfaces(kit::BundleBuilder& bundle) {
    declareFile(bundle);
    declareFolder(bundle);
    declareEditor(bundle);
}

}  // namespace kiv::pxlt
