/*
 * Asks for a new folder project's name and place on one wizard page and keeps the answers in the
 * wizard's data. The wizard makes the page in create and attaches itself to it, then has it build
 * its fields in setData, when the application can be asked for its working location. From then on
 * an edit of either field writes both values into the wizard's data and decides anew whether the
 * page is complete. The closing function declares the interfaces first and then the two components
 * that implement them.
 */
#include "kiv.tmkprojects/folderprojectwizard.h"

#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <string>

#include "kiv.grid/qtobjects.h"
#include "kiv/component/component.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/recordref.h"
#include "projecttool/editions.h"
#include "projecttool/itmkapplication.h"
#include "projecttool/wizard/declarewizards.h"
#include "projecttool/wizard/projectwizard.h"
#include "projecttool/wizard/wizardpageshell.h"

namespace kiv::tmkprojects {
namespace {

using E = projecttool::Edition1;

// The page can stand without a wizard, so wizard() may be null: moving to a page through it then
// gives RESULT_NONE, and the location starts as the home folder.
class FolderProjectPage : public projecttool::WizardPageShell<projecttool::IWizardPage<E>, E> {
public:
    // The wizard is unplugged first, while the fields still exist; the control goes next and the
    // runtime data last.
    ~FolderProjectPage() override {
        unplugWizard();
        control_.release();
        runtimeData().release();
    }

    RESULT getNextPage(Feature& next) override {
        projecttool::IWizard<E>* owner = wizard();
        return owner != nullptr ? owner->getNextPage(asPage(), next) : RESULT_NONE;
    }
    RESULT getPreviousPage(Feature& previous) override {
        // A previous page that was set on this page wins; the wizard's own order is asked only
        // when there is none.
        if (previousPage().isValid()) {
            previous = previousPage();
            return RESULT_OK;
        }
        projecttool::IWizard<E>* owner = wizard();
        return owner != nullptr ? owner->getPreviousPage(asPage(), previous) : RESULT_NONE;
    }
    RESULT getControl(IComponent*& control) override {
        control = control_.component();
        return RESULT_OK;
    }
    // Builds the two fields once, under the dialog's page area.
    RESULT createControl(IComponent* parent) override {
        // A later call changes nothing, even with another parent. The fields may already have been
        // built from setData with a null parent, and what was typed in them must survive.
        if (control_.isValid()) return RESULT_OK;
        control_ = createComponent(std::string("kiv.gui.Widget"), parent);
        QWidget* host = grid::qtWidgetOf(control_.component());
        if (host == nullptr) {
            // Leaves control_ invalid again, so that a later call can try anew instead of
            // returning early.
            control_.release();
            return RESULT_NONE;
        }
        // The layout and fields need no deletes: Qt's parent chain under host owns them, and
        // folderRow joins it when addRow takes it.
        auto* form = new QFormLayout(host);
        name_ = new QLineEdit(host);
        // The starting text is set before the signals are connected, so it raises no textChanged.
        location_ = new QLineEdit(QString::fromStdWString(workingLocation()), host);
        auto* browse = new QPushButton(QStringLiteral("浏览..."), host);
        auto* folderRow = new QHBoxLayout;
        folderRow->addWidget(location_, 1);
        folderRow->addWidget(browse);
        form->addRow(QStringLiteral("工程名称:"), name_);
        form->addRow(QStringLiteral("位置:"), folderRow);
        // With host as the context object, these connections end with the widget that holds the
        // fields.
        QObject::connect(name_, &QLineEdit::textChanged, host, [this] { onInputChanged(); });
        QObject::connect(location_, &QLineEdit::textChanged, host, [this] { onInputChanged(); });
        QObject::connect(browse, &QPushButton::clicked, host, [this, host] {
            const QString folder = QFileDialog::getExistingDirectory(
                host, QStringLiteral("选择位置"), location_->text());
            // A cancelled dialog gives an empty string, which must not wipe the field. Setting the
            // text raises textChanged and so stores the new folder.
            if (!folder.isEmpty()) location_->setText(folder);
        });
        // Stores the starting location, which no signal has reported, and marks the page
        // incomplete while the name is empty.
        onInputChanged();
        return RESULT_OK;
    }
    RESULT canFlipToNextPage(bool& canFlip) override {
        // This is the only page, so there is nothing to go on to.
        canFlip = false;
        return RESULT_OK;
    }

private:
    // The tool's working location, else the user's home folder.
    std::wstring workingLocation() const {
        projecttool::IWizard<E>* owner = wizard();
        auto* tool = projecttool::ITMKApplication<E>::cast(owner != nullptr ? owner->application()
                                                                            : nullptr);
        std::wstring folder;
        // Without a tool the text stays empty and the home folder is used, just as when the tool
        // has no location.
        if (tool != nullptr) tool->workingLocation(folder);
        return folder.empty() ? QDir::homePath().toStdWString() : folder;
    }
    // The fields go into the wizard's data as they are typed.
    void onInputChanged() {
        // Outer blanks are dropped: " 水厂 " is stored as 水厂, and a field of blanks alone counts as
        // empty.
        const std::wstring name = name_->text().trimmed().toStdWString();
        const std::wstring location = location_->text().trimmed().toStdWString();
        if (auto* owner = projecttool::IProjectWizard<E>::cast(wizard())) {
            data::RecordRef data;
            owner->getData(data);
            // Empty values are written too, so a name that was erased does not linger in the data.
            data.record().setValueByName("projectName", name);
            data.record().setValueByName("location", location);
        }
        // Marked after the data is written, so that whoever reacts to completeness finds the new
        // values. Only emptiness is judged here; whether the name can be a folder is checked by
        // the project itself.
        markPageComplete(!name.empty() && !location.empty());
    }

    Component control_;
    QLineEdit* name_ = nullptr;      // owned by the control's widget
    QLineEdit* location_ = nullptr;  // owned by the control's widget
};

// A project wizard that makes its page when it is set up.
class FolderProjectWizard : public projecttool::ProjectWizardImpl<E> {
public:
    ~FolderProjectWizard() override {
        // The page leaves the wizard's list before it is released, so the list does not keep a
        // page that is gone.
        removeWizardPage(page_.component());
        page_.release();
    }

    RESULT create(const std::wstring& category, const std::wstring& name,
                  const std::wstring& description, const IconText& icon) override {
        // A second create keeps the existing page and only passes the new texts on to the base
        // class.
        if (!page_.isValid()) {
            page_ = createComponent(std::string(kFolderProjectPage), this);
            if (auto* page = projecttool::IWizardPage<E>::cast(page_.component())) {
                page->setName("folder");
                page->setTitleAndMessage(L"文件夹工程", L"输入工程的名称和位置");
                addWizardPage(page_.component());
                page->attachWizard(this);
            }
        }
        return ProjectWizardImpl<E>::create(category, name, description, icon);
    }
    // The project type arrives once the application is plugged: the page's fields are made
    // then, with the manager's working location, so the page shows as well as a starting page.
    RESULT setData(const data::Record& record) override {
        const RESULT set = ProjectWizardImpl<E>::setData(record);
        IComponent* control = nullptr;
        IComponent* page = page_.component();
        // A null control with RESULT_OK means the fields are not built yet; a second setData finds
        // them and leaves them alone.
        if (page != nullptr && callProcedure(page, "getControl", control) == RESULT_OK &&
            control == nullptr) {
            IComponent* none = nullptr;
            callProcedure(page, "createControl", none);
        }
        // The base class's result stands, even when the fields could not be built.
        return set;
    }

private:
    Component page_;
};

}  // namespace

void declareFolderProjectWizard(kit::BundleBuilder& bundle) {
    using namespace projecttool::declaration;
    bundle.known({E::kIWizard, E::kIProjectWizard, E::kIWizardPage, E::kIWizardDialog,
                  E::kWizardFeature, E::kWizardPageFeature, "kiv.gui.IWidget",
                  projecttool::kWorkbenchApplicationInterface});
    declareWizardRows<E>(bundle.foreignInterface<projecttool::IWizard<E>>(E::kIWizard));
    declareProjectWizardRows<E>(
        bundle.foreignInterface<projecttool::IProjectWizard<E>>(E::kIProjectWizard, E::kIWizard));
    declareWizardPageRows<E>(bundle.foreignInterface<projecttool::IWizardPage<E>>(E::kIWizardPage));
    auto wizard = bundle.component<FolderProjectWizard>(kFolderProjectWizard);
    declareWizardSlots<E>(wizard.implements<projecttool::IProjectWizard<E>>());
    // Registered under the same constant by which the wizard's create makes its page; with
    // differing ids the wizard would have no page.
    auto page = bundle.component<FolderProjectPage>(kFolderProjectPage);
    declarePageSlot<E>(page.implements<projecttool::IWizardPage<E>>());
}

}  // namespace kiv::tmkprojects
