/*
 * Describes the wizard framework to the kit's bundle builder, so that its methods can be called by
 * name and its classes made by id. declareWizardInterfaces enters the signals and the interfaces
 * with their procedures; declareWizardClass enters one class for one id, with the interface it
 * implements, its plug slots and its signal handlers. Everything is a template over the edition E,
 * which supplies the ids, so the same rows serve each edition. Slot names, procedure names and
 * argument keys are plain texts that must agree with the implementation classes and their callers.
 */
#pragma once
// The kit rows of the wizard framework: its interfaces with their procedures, its signals and
// the rows of its seven classes.

#include <string>

#include "kiv.grid/nodehandlerrows.h"
#include "kiv/kit/builder.h"
#include "projecttool/editions.h"
#include "projecttool/wizard/dbwizardpage.h"
#include "projecttool/wizard/newwizard.h"
#include "projecttool/wizard/projectwizard.h"
#include "projecttool/wizard/selectionpage.h"
#include "projecttool/wizard/wizarddialog.h"
#include "projecttool/wizard/wizardnodehandlers.h"

namespace kiv::projecttool::declaration {

// The buttons' signal and its argument.
inline constexpr const char* kActionExecSignal = "kiv.common.feature.signal.action.exec";
inline constexpr const char* kActionExecKey = "~ZCkiv.common.feature.Action";

// The key code of a page handed in ("#") or out (")").
template <class E>
std::string pageKey(const char* direction) {
    // For direction "#" the result is "#ZC" followed by the edition's page feature id; for ")"
    // only the first character differs.
    return std::string(direction) + "ZC" + E::kWizardPageFeature;
}

// The wizard's procedures; also for a bundle whose classes serve the interface.
template <class E>
void declareWizardRows(kit::InterfaceBuilder<IWizard<E>> rows) {
    using W = IWizard<E>;
    // Each method pointer is a template argument, so a method that is renamed in the interface
    // stops the build here, while the text beside it is not checked against anything. Where a key
    // text is given, it lists the arguments in order, separated by a space: getNextPage(page,
    // next) has the page handed in, then the page handed out.
    rows.template procedure<&W::create>("create")
        .template procedure<&W::getCategoryAndIcon>("getCategoryAndIcon")
        .template procedure<&W::collectPages>("collectPages")
        .template procedure<&W::finishAllowed>("finishAllowed")
        .template procedure<&W::getWizardDialog>("getWizardDialog")
        .template procedure<&W::getNextPage>("getNextPage", pageKey<E>("#") + " " + pageKey<E>(")"))
        .template procedure<&W::findPage>("findPage", "#B " + pageKey<E>(")"))
        .template procedure<&W::pageCount>("pageCount")
        .template procedure<&W::pageList>("pageList")
        .template procedure<&W::getPreviousPage>("getPreviousPage",
                                                 pageKey<E>("#") + " " + pageKey<E>(")"))
        .template procedure<&W::getStartingPage>("getStartingPage", pageKey<E>(")"))
        .template procedure<&W::wizardTitle>("wizardTitle")
        .template procedure<&W::flagQueryA>("flagQueryA")
        .template procedure<&W::flagQueryB>("flagQueryB")
        .template procedure<&W::flagQueryC>("flagQueryC")
        .template procedure<&W::finishWizard>("finishWizard")
        .template procedure<&W::setData>("setData");
}

template <class E>
void declareProjectWizardRows(kit::InterfaceBuilder<IProjectWizard<E>> rows) {
    // The only row a project wizard adds to those of its base. In ProjectWizardImpl it gives out
    // the same record that finishWizard later passes to the project manager.
    rows.template procedure<&IProjectWizard<E>::getData>("getData");
}

// The page's procedures; also for a bundle whose classes serve the interface.
template <class E>
void declareWizardPageRows(kit::InterfaceBuilder<IWizardPage<E>> rows) {
    using G = IWizardPage<E>;
    // Some of these names are called as text: ProjectWizardImpl::finishAllowed calls
    // "isPageComplete" on each valid page and refuses to finish unless the call succeeds and
    // answers true. Changing that text here alone would therefore keep the finish refused.
    rows.template procedure<&G::setName>("setName")
        .template procedure<&G::getName>("getName")
        .template procedure<&G::getTitleAndMessage>("getTitleAndMessage")
        .template procedure<&G::setTitleAndMessage>("setTitleAndMessage")
        .template procedure<&G::getNextPage>("getNextPage", pageKey<E>(")"))
        .template procedure<&G::getPreviousPage>("getPreviousPage", pageKey<E>(")"))
        .template procedure<&G::setPreviousPage>("setPreviousPage", pageKey<E>("#"))
        .template procedure<&G::getControl>("getControl")
        .template procedure<&G::createControl>("createControl")
        .template procedure<&G::getWizard>("getWizard")
        .template procedure<&G::attachWizard>("attachWizard")
        .template procedure<&G::isPageComplete>("isPageComplete")
        .template procedure<&G::markPageComplete>("markPageComplete")
        .template procedure<&G::canFlipToNextPage>("canFlipToNextPage");
}

// Within this function a base is entered ahead of the interfaces that name its id: the wizard
// before the new-item and project wizards, the page before its two special pages, the node handler
// before the category and project wizard handlers. Keep that order when adding an interface.
template <class E>
void declareWizardInterfaces(kit::BundleBuilder& bundle) {
    // The argument texts of these two signals are repeated in declareWizardClass, at the node
    // handler that declares each signal and at the selection page's handler for it. All three
    // places must change together.
    bundle.signal(E::kSelectCategorySignal, "#B");
    bundle.signal(E::kSelectProjectWizardSignal, "#B #C #C");
    // The second edition's project application is declared with the application.

    declareWizardRows<E>(bundle.interface<IWizard<E>>(E::kIWizard));
    using N = INewWizard<E>;
    // With the wizard's id as base, only init has to be listed. NewWizardImpl::init also collects
    // the page, so a separate collectPages call would add it a second time.
    bundle.interface<N>(E::kINewWizard, E::kIWizard).template procedure<&N::init>("init");
    declareProjectWizardRows<E>(
        bundle.interface<IProjectWizard<E>>(E::kIProjectWizard, E::kIWizard));

    using D = IWizardDialog<E>;
    // currentPage hands a page out and switchToPage takes one in, hence the opposite directions in
    // their keys. NewWizardImpl::finishAllowed depends on currentPage to learn whether its
    // selection page is the one shown.
    bundle.interface<D>(E::kIWizardDialog)
        .template procedure<&D::attachWizard>("attachWizard")
        .template procedure<&D::open>("open")
        .template procedure<&D::setTitleAndMessage>("setTitleAndMessage")
        .template procedure<&D::setMessage>("setMessage")
        .template procedure<&D::getPageContainer>("getPageContainer")
        .template procedure<&D::currentPage>("currentPage", pageKey<E>(")"))
        .template procedure<&D::switchToPage>("switchToPage", pageKey<E>("#"))
        .template procedure<&D::refreshAll>("refreshAll")
        .template procedure<&D::refreshButtons>("refreshButtons")
        .template procedure<&D::refreshTitleAndMessage>("refreshTitleAndMessage")
        .template procedure<&D::refreshMessage>("refreshMessage")
        .template procedure<&D::refreshWindowTitle>("refreshWindowTitle");

    declareWizardPageRows<E>(bundle.interface<IWizardPage<E>>(E::kIWizardPage));
    using S = IProjectSelectedWizardPage<E>;
    // NewWizardImpl::init calls loadWizards with the project manager, and its finishAllowed reads
    // getCanFinish; the setters are the other side of those flags.
    bundle.interface<S>(E::kIProjectSelectedWizardPage, E::kIWizardPage)
        .template procedure<&S::loadWizards>("loadWizards")
        .template procedure<&S::getCanFinish>("getCanFinish")
        .template procedure<&S::setCanFlip>("setCanFlip")
        .template procedure<&S::setCanFinish>("setCanFinish");
    using B = IDBWizardPage<E>;
    // setContent has to come before getControl, which answers RESULT_NONE while the page has no
    // content.
    bundle.interface<B>(E::kIDBWizardPage, E::kIWizardPage)
        .template procedure<&B::setContent>("setContent");

    using H = grid::INodeHandler;
    // The node handler interface belongs to kiv.grid, so its rows come from that bundle's function
    // and it is entered as foreign under its own id.
    grid::declareNodeHandlerRows(bundle.foreignInterface<H>(H::kInterfaceId));
    using C = ICategoryNodeHandler<E>;
    bundle.interface<C>(E::kICategoryNodeHandler, H::kInterfaceId)
        .template procedure<&C::addCategory>("addCategory");
    using Q = IProjectWizardNodeHandler<E>;
    bundle.interface<Q>(E::kIProjectWizardNodeHandler, H::kInterfaceId)
        .template procedure<&Q::addProjectWizard>("addProjectWizard");
}

template <class E, class Builder>
Builder& declareWizardSlots(Builder& wizard) {
    // The last flag is true for the slots read as a single component and false for "WizardPages",
    // whose pages ProjectWizardImpl::collectPages walks in a loop.
    // ProjectWizardImpl::onInstallPlug compares "Application" and "WizardPages" exactly, so with
    // another spelling here it would neither find its manager nor attach itself to its pages.
    return wizard.feature(E::kWizardFeature)
        .plugSlot("WizardDialog", kit::componentType(E::kIWizardDialog), true)
        .plugSlot("Application", kit::componentType(kWorkbenchApplicationInterface), true)
        .plugSlot("WizardPages", kit::featureType(E::kWizardPageFeature), false);
}

template <class E, class Builder>
Builder& declarePageSlot(Builder& page) {
    // "Wizard" is the slot into which ProjectWizardImpl plugs itself when it receives a page, so
    // the two texts must stay equal.
    return page.feature(E::kWizardPageFeature)
        .plugSlot("Wizard", kit::featureType(E::kWizardFeature), true);
}

// The row of a wizard framework class; false for an id that names none.
template <class E>
bool declareWizardClass(kit::BundleBuilder& bundle, const std::string& id) {
    if (id == E::kWizardDialog) {
        using Impl = WizardDialogImpl<E>;
        // The four button handlers share one signal and one argument key; only the slot name tells
        // them apart.
        bundle.component<Impl>(id)
            .template implements<IWizardDialog<E>>()
            .template signalSlot<&Impl::onPrevious>("onPrevious", kActionExecSignal, kActionExecKey)
            .template signalSlot<&Impl::onNext>("onNext", kActionExecSignal, kActionExecKey)
            .template signalSlot<&Impl::onFinish>("onFinish", kActionExecSignal, kActionExecKey)
            .template signalSlot<&Impl::onCancel>("onCancel", kActionExecSignal, kActionExecKey);
    } else if (id == E::kNewWizard) {
        auto wizard = bundle.component<NewWizardImpl<E>>(id);
        // Both wizard classes get the same feature and slots and differ only in the interface they
        // implement.
        declareWizardSlots<E>(wizard.template implements<INewWizard<E>>());
    } else if (id == E::kProjectWizard) {
        auto wizard = bundle.component<ProjectWizardImpl<E>>(id);
        declareWizardSlots<E>(wizard.template implements<IProjectWizard<E>>());
    } else if (id == E::kNewWizardSelectionPage) {
        using Impl = NewWizardSelectionPageImpl<E>;
        auto page = bundle.component<Impl>(id);
        // The page receives what the two node handlers below send: a chosen category with one
        // argument, a chosen project wizard with three.
        declarePageSlot<E>(page.template implements<IProjectSelectedWizardPage<E>>())
            .template signalSlot<&Impl::onSelectProjectWizard>(
                "onSelectProjectWizard", E::kSelectProjectWizardSignal, "#B #C #C")
            .template signalSlot<&Impl::onSelectCategory>("onSelectCategory",
                                                          E::kSelectCategorySignal, "#B");
    } else if (id == E::kDBWizardPage) {
        auto page = bundle.component<DBWizardPageImpl<E>>(id);
        declarePageSlot<E>(page.template implements<IDBWizardPage<E>>());
    } else if (id == E::kCategoryNodeHandler) {
        bundle.component<CategoryNodeHandlerImpl<E>>(id)
            .template implements<ICategoryNodeHandler<E>>()
            .signal(E::kSelectCategorySignal, "#B");
    } else if (id == E::kProjectWizardNodeHandler) {
        bundle.component<ProjectWizardNodeHandlerImpl<E>>(id)
            .template implements<IProjectWizardNodeHandler<E>>()
            .signal(E::kSelectProjectWizardSignal, "#B #C #C");
    } else {
        // Nothing has been entered in the bundle at this point, so the caller can still try the id
        // against other classes.
        return false;
    }
    return true;
}

}  // namespace kiv::projecttool::declaration
