// The project component's interface and class as the bundle declares them.

#include "kiv.pxl/bundle.h"
#include "kiv.pxl/ids.h"
#include "kiv.pxl/project/projectimpl.h"
#include "kiv/kit/builder.h"

namespace kiv::pxl {

namespace {

constexpr const char* kActionKey = "~ZCkiv.common.feature.Action";
constexpr const char* kDeclaredActionExecSignal = "kiv.common.feature.signal.action.exec";
// projectimpl.cpp spells the same text for its connection to the deploy server and for the signal
// it sends; the two must stay equal.
constexpr const char* kPrepareDeployEndSignal = "kiv.pxldeploy.signal.deploy.prepareDeployEnd";

}  // namespace

// Binds the member functions of IProject to the names and type keys by which other components call
// them. The names are plain strings, so the compiler does not notice a caller that still uses an
// old one.
void declareProjectInterface(kit::BundleBuilder& bundle) {
    using P = IProject;
    // The values are those emitProjectChanged sends: 1 at the end of openProject, 2 at the end of
    // closeProject.
    bundle.enumDefine("ProjectEventType", {{"opened", 1}, {"closed", 2}});
    bundle.signal(kProjectChangedSignal, kProjectChangedKey,
                  "a project was opened (1) or closed (2)");
    bundle.interface<IProject>(kProjectInterface)
        .property<&P::getId, &P::setId>("Id", ")B", "#B", {"_id"})
        .property<&P::getName, &P::setName>("Name", ")C", "#C", {"_name"})
        .property<&P::getPrjFile, &P::setPrjFile>("PrjFile", ")C", "#C", {"_prjFile"})
        .property<&P::isOpen, &P::setIsOpen>("IsOpen", ")7", "!7", {"_isOpen"})
        .property<&P::getWorkingLocation, &P::setWorkingLocation>("WorkingLocation", ")C", "#C",
                                                                  {"_workLocation"})
        .procedure<&P::getAction>("getAction", "#B )ZEkiv.IComponent")
        .procedure<&P::openProject>("openProject", "#x")
        .procedure<&P::closeProject>("closeProject", "")
        .procedure<&P::rootNode>("rootNode", ")O")
        .procedure<&P::projectFolder>("projectFolder", ")C")
        .procedure<&P::refreshTree>("refreshTree", "")
        .procedure<&P::writeRecordFile>("writeRecordFile", "#C #x")
        .procedure<&P::addDataModel>("addDataModel", "#C #C #C")
        .procedure<&P::removeDataModel>("removeDataModel", "#C")
        .procedure<&P::writeDictionary>("writeDictionary", "#C #x")
        .procedure<&P::listDictionaries>("listDictionaries", "#C )x")
        .procedure<&P::createTheme>("createTheme", "#C #C")
        .procedure<&P::writeTheme>("writeTheme", "#C #x")
        .procedure<&P::listThemes>("listThemes", "#C )x")
        .procedure<&P::openNode>("openNode", "#B")
        .procedure<&P::runScreen>("runScreen", "#C !7")
        .procedure<&P::deployProject>("deployProject", "")
        .procedure<&P::deploySystem>("deploySystem", "")
        .procedure<&P::reserved>("reserved", "!l");
}

// Declares the class behind the interface and what it adds: deployTarget, its signals, two signal
// slots and three plug slots. "onPrepareDeployEnd" is also the string createDeployServer connects
// to, and the plug slot constants are those the ProjectImpl constructor uses, so each pair has to
// change together.
void declareProjectClass(kit::BundleBuilder& bundle) {
    bundle.component<ProjectImpl>(kProjectClass)
        .implements<IProject>()
        .procedure<&ProjectImpl::deployTarget>("deployTarget", ")C )l )C")
        .signal(kProjectChangedSignal, kProjectChangedKey)
        .signal(kPrepareDeployEndSignal, "!7 #x")
        .signal("kiv.pxldeploy.signal.deploy.processLog", "#C")
        .signal("kiv.pxldeploy.signal.deploy.processChanged", "!l")
        .signalSlot<&ProjectImpl::onPrepareDeployEnd>("onPrepareDeployEnd", kPrepareDeployEndSignal,
                                                      "!7 #x")
        .signalSlot<&ProjectImpl::onActionExec>("onActionExec", kDeclaredActionExecSignal,
                                                kActionKey)
        .plugSlot(ProjectImpl::kRecordViewSlot, kit::componentType("kiv.grid3.IRecordView"), true)
        .plugSlot(ProjectImpl::kLabelSlot, kit::componentType("kiv.gui.ILabel"), true)
        .plugSlot(ProjectImpl::kApplicationSlot, kit::componentType(kApplicationInterface), true);
}

}  // namespace kiv::pxl
