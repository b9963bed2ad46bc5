// The dialogs: the dialog, the dialog utilities, the file dialog, their content-provider
// features and the static dialog services.

#include "kiv.gui/bundle.h"
#include "kiv.gui/dialog/dialogimpl.h"
#include "kiv.gui/dialog/dialogservices.h"
#include "kiv.gui/dialog/dialogutilimpl.h"
#include "kiv.gui/dialog/filedialogimpl.h"
#include "kiv.gui/dialog/moduledialogutilimpl.h"
#include "kiv.gui/dialog/templatedialogimpl.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetdeclaration.h"

namespace kiv::gui {

namespace {

// Leads the signature of each service whose function takes an IComponent* parent first; the codes
// of the other parameters are appended after a space.
constexpr const char* kParentKey = "@ZEkiv.IComponent";

}  // namespace

// The string beside a method pointer holds one code per C++ parameter, in order: setModal(bool)
// pairs with "!7", isModal(bool&) with ")7", result(int&) with ")l". When a method's parameters
// change, its string has to change with them.
void declareDialogInterfaces(kit::BundleBuilder& bundle) {
    // The first id is the notification that the dialog class takes in its onLanguageChanged slot.
    bundle.known({kLanguageChangedNotification, feature::kModuleDialogInputOutput});
    // DialogImpl uses these names as plain strings: it installs itself into "DialogWidget", reads
    // the three plugs, and calls accept and reject with the address of one bool, the single ")7"
    // here.
    bundle.feature(feature::kDialogFeature)
        .service("accept", ")7")
        .service("reject", ")7")
        .service("onShow", "")
        .plug("contentWidget", kit::componentType(IWidget::kInterfaceId))
        .plug("okAction", kit::featureType(kActionFeature))
        .plug("cancelAction", kit::featureType(kActionFeature))
        .plugSlot("DialogWidget", kit::componentType(IDialog::kInterfaceId), true);

    using D = IDialog;
    // WindowFlags is a property made of a getter and a setter; the other members are procedures
    // declared by name.
    bundle.interface<IDialog>(D::kInterfaceId, IWidget::kInterfaceId)
        .property<&D::windowFlags, &D::setWindowFlags>("WindowFlags", ")l", "!l", {"_windowFlags"})
        .procedure<&D::isSizeGripEnabled>("isSizeGripEnabled", ")7")
        .procedure<&D::setSizeGripEnabled>("setSizeGripEnabled", "!7")
        .procedure<&D::result>("result", ")l")
        .procedure<&D::setResult>("setResult", "!l")
        .procedure<&D::setModal>("setModal", "!7")
        .procedure<&D::isModal>("isModal", ")7")
        .procedure<&D::exec>("exec", ")l")
        .procedure<&D::accept>("accept", "")
        .procedure<&D::reject>("reject", "")
        .procedure<&D::setContentWidget>("setContentWidget", "@ZEkiv.gui.IWidget")
        .procedure<&D::setWindowTitle>("setWindowTitle", "#C")
        .procedure<&D::onShow>("onShow", "")
        .procedure<&D::done>("done", "!l");

    // This provider has no actions and no slot for the dialog. Its accept and reject take no
    // out-argument, so the answer has to come back as the return value.
    bundle.feature(feature::kTemplateDialogFeature)
        .service("accept", "")
        .service("reject", "")
        .service("onShow", "")
        .plug("contentWidget", kit::componentType(IWidget::kInterfaceId));
    using T = ITemplateDialog;
    // The same procedures as IDialog without done, and without the WindowFlags property.
    bundle.interface<ITemplateDialog>(T::kInterfaceId, IWidget::kInterfaceId)
        .procedure<&T::isSizeGripEnabled>("isSizeGripEnabled", ")7")
        .procedure<&T::setSizeGripEnabled>("setSizeGripEnabled", "!7")
        .procedure<&T::result>("result", ")l")
        .procedure<&T::setResult>("setResult", "!l")
        .procedure<&T::setModal>("setModal", "!7")
        .procedure<&T::isModal>("isModal", ")7")
        .procedure<&T::exec>("exec", ")l")
        .procedure<&T::accept>("accept", "")
        .procedure<&T::reject>("reject", "")
        .procedure<&T::setContentWidget>("setContentWidget", "@ZEkiv.gui.IWidget")
        .procedure<&T::setWindowTitle>("setWindowTitle", "#C")
        .procedure<&T::onShow>("onShow", "");

    using U = IDialogUtil;
    // Inputs come first and results after them: a caller of getText passes two texts, then room
    // for a bool and a text.
    bundle.interface<IDialogUtil>(U::kInterfaceId)
        .procedure<&U::information>("information", "#C #C")
        .procedure<&U::question>("question", "#C #C )7")
        .procedure<&U::getText>("getText", "#C #C )7 )C")
        .procedure<&U::getOpenFileName>("getOpenFileName", "#C #C #C )7 )C")
        .procedure<&U::getExistingDirectory>("getExistingDirectory", "#C #C )7 )C")
        .procedure<&U::getSaveFileName>("getSaveFileName", "#C #C #C )7 )C")
        .procedure<&U::getFont>("getFont", ")C )l )7 )7")
        .procedure<&U::getColor>("getColor", ")l )l )l )l");

    using M = IModuleDialogUtil;
    bundle.interface<IModuleDialogUtil>(M::kInterfaceId)
        .procedure<&M::execModuleDialog>("execModuleDialog", "#C #x )l )x");
    bundle.interface<IFileDialog>(IFileDialog::kInterfaceId);
}

void declareDialogClass(kit::BundleBuilder& bundle) {
    auto dialog = declareWidgetComponent<DialogImpl, IDialog>(bundle, "kiv.gui.Dialog");
    // The slot names must stay equal to the strings DialogImpl::onInstallPlug passes to
    // connectSignal, and the event must stay kActionExecSignal; otherwise the provider's OK and
    // Cancel actions no longer reach the dialog.
    declareSignals(dialog, {kDialogAcceptedSignal, kDialogFinishedSignal, kDialogRejectedSignal})
        .plugSlot(kDialogFeatureSlot, kit::featureType(feature::kDialogFeature), true)
        .signalSlot<&DialogImpl::onSaveAction>("onSaveAction", kActionExecSignal.id,
                                               kActionExecSignal.key)
        .signalSlot<&DialogImpl::onCancelAction>("onCancelAction", kActionExecSignal.id,
                                                 kActionExecSignal.key)
        .notifySlot<&DialogImpl::onLanguageChanged>("onLanguageChanged",
                                                    kLanguageChangedNotification, "");
}

void declareTemplateDialogClass(kit::BundleBuilder& bundle) {
    auto dialog = declareWidgetComponent<TemplateDialogImpl, ITemplateDialog>(
        bundle, "kiv.gui.TemplateDialog");
    // Shares the slot name with the dialog but takes another feature type, and declares no signal
    // or notification slot.
    declareSignals(dialog, {kDialogAcceptedSignal, kDialogFinishedSignal, kDialogRejectedSignal})
        .plugSlot(kDialogFeatureSlot, kit::featureType(feature::kTemplateDialogFeature), true);
}

void declareDialogUtilClass(kit::BundleBuilder& bundle) {
    bundle.component<DialogUtilImpl>("kiv.gui.DialogUtil").implements<IDialogUtil>().singleton();
}

void declareModuleDialogUtilClass(kit::BundleBuilder& bundle) {
    bundle.component<ModuleDialogUtilImpl>("kiv.gui.ModuleDialogUtil")
        .implements<IModuleDialogUtil>()
        .singleton();
}

// Not a singleton, unlike the two utilities above.
void declareFileDialogClass(kit::BundleBuilder& bundle) {
    bundle.component<FileDialogImpl>("kiv.gui.FileDialog").implements<IFileDialog>();
}

// The id comes from the caller, here and in the functions below, so one service function can be
// declared under several ids.
void declareExistingDirectoryService(kit::BundleBuilder& bundle, const char* id) {
    bundle.service<&existingDirectoryService>(id, std::string(kParentKey) + " #C #C !l )C");
}

// The result code is "+C" because the function fills a vector of paths; the single-file services
// use ")C".
void declareOpenFilesService(kit::BundleBuilder& bundle, const char* id) {
    bundle.service<&openFilesService>(id, std::string(kParentKey) + " #C #C #C #C !l +C");
}

void declareSaveFileService(kit::BundleBuilder& bundle, const char* id) {
    bundle.service<&saveFileService>(id, std::string(kParentKey) + " #C #C #C #C !l )C");
}

void declareOpenFileService(kit::BundleBuilder& bundle, const char* id) {
    bundle.service<&openFileService>(id, std::string(kParentKey) + " #C #C #C #C !l )C");
}

// "!l" carries the offered buttons in, ")l" the pressed one out.
void declareQuestionService(kit::BundleBuilder& bundle, const char* id) {
    bundle.service<&questionService>(id, std::string(kParentKey) + " #C #C !l )l");
}

// No parent key: moduleDialogService takes just a location and an int result, and creates its
// dialog without a parent.
void declareModuleDialogService(kit::BundleBuilder& bundle, const char* id) {
    bundle.service<&moduleDialogService>(id, "#C )l");
}

void declareAboutService(kit::BundleBuilder& bundle, const char* id) {
    bundle.service<&aboutService>(id, std::string(kParentKey) + " #C #C");
}

}  // namespace kiv::gui
