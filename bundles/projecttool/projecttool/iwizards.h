#pragma once
// The wizard framework's interfaces, one operation order in both editions: the wizard dialog,
// wizards (the new-item wizard, the project wizard), wizard pages (the selection page, the
// database page) and the selection tree's two node handlers. Pages and the dialog also reach
// each other by procedure name, so any component with the page feature takes part. The
// application designer calls the second edition's `currentPage` (6th) and `refreshButtons`
// (9th) and `IProjectWizard::getData` through their virtual slots: the order is binding.

#include <string>
#include <vector>

#include "kiv.grid/inodehandler.h"
#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/feature.h"
#include "kiv/component/interfacecast.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/kit/nativekind.h"

namespace kiv::projecttool {

// The pages of a wizard, one page feature each, in order.
template <class E>
struct WizardPageList : std::vector<Feature> {};

template <class E>
class IWizard : public PassiveComponent {
public:
    KIV_INTERFACE(IWizard, E::kIWizard)
    using IconText = typename E::IconText;

    // The slots "WizardDialog", "Application" and "WizardPages".
    virtual IComponent* application() = 0;
    virtual bool setWizardDialog(IComponent* dialog) = 0;
    virtual bool setApplication(IComponent* application) = 0;
    virtual bool addWizardPage(IComponent* page) = 0;
    virtual bool removeWizardDialog() = 0;
    virtual bool removeApplication() = 0;
    virtual bool removeWizardPage(IComponent* page) = 0;

    virtual RESULT create(const std::wstring& category, const std::wstring& name,
                          const std::wstring& description, const IconText& icon) = 0;
    virtual RESULT getCategoryAndIcon(std::wstring& category, IconText& icon) = 0;
    virtual RESULT collectPages() = 0;
    // Leaves `allowed` as it was when it cannot tell.
    virtual RESULT finishAllowed(bool& allowed) = 0;
    virtual RESULT getWizardDialog(IComponent*& dialog) = 0;
    virtual RESULT getNextPage(const Feature& page, Feature& next) = 0;
    virtual RESULT findPage(const std::string& name, Feature& page) = 0;
    virtual RESULT pageCount(int& count) = 0;
    virtual RESULT pageList(WizardPageList<E>& pages) = 0;
    virtual RESULT getPreviousPage(const Feature& page, Feature& previous) = 0;
    virtual RESULT getStartingPage(Feature& page) = 0;
    virtual RESULT wizardTitle(std::wstring& title) = 0;
    // Fixed answers: false, true, true.
    virtual RESULT flagQueryA(bool& out) = 0;
    virtual RESULT flagQueryB(bool& out) = 0;
    virtual RESULT flagQueryC(bool& out) = 0;
    // True in `ok` when the dialog may close.
    virtual RESULT finishWizard(bool& ok) = 0;
    virtual RESULT setData(const data::Record& record) = 0;
};

template <class E>
class INewWizard : public IWizard<E> {
public:
    KIV_INTERFACE(INewWizard, E::kINewWizard)

    virtual RESULT init(const std::wstring& category, const std::wstring& name,
                        const std::wstring& description, const typename E::IconText& icon,
                        IComponent* projectManager) = 0;
};

template <class E>
class IProjectWizard : public IWizard<E> {
public:
    KIV_INTERFACE(IProjectWizard, E::kIProjectWizard)

    // A handle on the live data record the pages fill and finishing hands to the manager.
    virtual RESULT getData(data::RecordRef& record) = 0;
};

template <class E>
class IWizardDialog : public PassiveComponent {
public:
    KIV_INTERFACE(IWizardDialog, E::kIWizardDialog)

    virtual RESULT attachWizard(IWizard<E>* wizard) = 0;
    // The modal run; `result` 1 accepted, 0 rejected.
    virtual RESULT open(int& result) = 0;
    virtual RESULT setTitleAndMessage(const std::wstring& title, const std::wstring& message) = 0;
    virtual RESULT setMessage(const std::wstring& message) = 0;
    virtual RESULT getPageContainer(IComponent*& container) = 0;
    virtual RESULT currentPage(Feature& page) = 0;
    virtual RESULT switchToPage(const Feature& page) = 0;
    virtual RESULT refreshAll() = 0;
    virtual RESULT refreshButtons() = 0;
    virtual RESULT refreshTitleAndMessage() = 0;
    virtual RESULT refreshMessage() = 0;
    virtual RESULT refreshWindowTitle() = 0;
};

template <class E>
class IWizardPage : public PassiveComponent {
public:
    KIV_INTERFACE(IWizardPage, E::kIWizardPage)

    // The slot "Wizard".
    virtual bool plugWizard(IComponent* wizard) = 0;
    virtual bool unplugWizard() = 0;

    virtual RESULT setName(const std::string& name) = 0;
    virtual RESULT getName(std::string& name) = 0;
    virtual RESULT getTitleAndMessage(std::wstring& title, std::wstring& message) = 0;
    virtual RESULT setTitleAndMessage(const std::wstring& title, const std::wstring& message) = 0;
    virtual RESULT getNextPage(Feature& next) = 0;
    virtual RESULT getPreviousPage(Feature& previous) = 0;
    virtual RESULT setPreviousPage(const Feature& page) = 0;
    virtual RESULT getControl(IComponent*& control) = 0;
    virtual RESULT createControl(IComponent* parent) = 0;
    // The wizard the page belongs to, as a component.
    virtual RESULT getWizard(IComponent*& wizard) = 0;
    virtual RESULT attachWizard(IWizard<E>* wizard) = 0;
    virtual RESULT isPageComplete(bool& complete) = 0;
    virtual RESULT markPageComplete(bool complete) = 0;
    virtual RESULT canFlipToNextPage(bool& canFlip) = 0;
};

template <class E>
class IProjectSelectedWizardPage : public IWizardPage<E> {
public:
    KIV_INTERFACE(IProjectSelectedWizardPage, E::kIProjectSelectedWizardPage)

    virtual RESULT loadWizards(IComponent* projectManager) = 0;
    virtual RESULT getCanFinish(bool& canFinish) = 0;
    virtual RESULT setCanFlip(bool canFlip) = 0;
    virtual RESULT setCanFinish(bool canFinish) = 0;
};

template <class E>
class IDBWizardPage : public IWizardPage<E> {
public:
    KIV_INTERFACE(IDBWizardPage, E::kIDBWizardPage)

    virtual RESULT setContent(IComponent* content) = 0;
};

template <class E>
class ICategoryNodeHandler : public grid::INodeHandler {
public:
    KIV_INTERFACE(ICategoryNodeHandler, E::kICategoryNodeHandler)

    virtual RESULT addCategory(const std::string& id, const std::wstring& label,
                               const std::string& iconId) = 0;
};

template <class E>
class IProjectWizardNodeHandler : public grid::INodeHandler {
public:
    KIV_INTERFACE(IProjectWizardNodeHandler, E::kIProjectWizardNodeHandler)

    virtual RESULT addProjectWizard(const std::string& id, const std::wstring& label,
                                    const std::string& iconId, const std::wstring& description) = 0;
};

}  // namespace kiv::projecttool

namespace kiv::kit {

template <class E>
struct StructName<projecttool::WizardPageList<E>> {
    static constexpr const char* value = E::kWizardPageListStruct;
};

}  // namespace kiv::kit
