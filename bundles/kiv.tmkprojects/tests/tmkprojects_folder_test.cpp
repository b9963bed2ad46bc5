// The first edition's folder project through the project tool's own components, offscreen: the
// application's extension registers the type, the manager creates the project on disk and shows
// its folder in the project view's explorer, a file written there shows, and the project closed
// and opened again from its ".prj" lists what was saved.

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <string>

#include "kiv.grid/itreenodeview.h"
#include "kiv.tmk/interfaces.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"
#include "projecttool/itmkapplication.h"
#include "projecttool/iwizards.h"
#include "projecttool/project/projecttype.h"
#include "tmkprojects_testkit.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_OK;
using tmkprojectstest::contentOf;
using tmkprojectstest::makeOwned;
using tmkprojectstest::wide;
using tmkprojectstest::within2s;

// One run of the tool: the application with its manager, a project view showing the manager's
// projects and the extension that registers the folder project.
class ToolRun {
public:
    ToolRun() {
        application_ = makeOwned("kiv.tmk.TMKApplication");
        auto* tool =
            kiv::projecttool::ITMKApplication<kiv::projecttool::Edition1>::cast(application_.get());
        if (tool == nullptr) return;
        managerComponent_ = tool->projectManager();
        manager_ = kiv::tmk::IProjectManager::cast(managerComponent_);
        viewComponent_ = makeOwned("kiv.tmk.ProjectView");
        view_ = kiv::tmk::IProjectView::cast(viewComponent_.get());
        if (manager_ == nullptr || view_ == nullptr) return;
        manager_->setProjectView(viewComponent_.get());
        view_->setProjectManager(managerComponent_);
        if (view_->createView() != RESULT_OK) return;
        view_->show();
        IComponent* explorer = nullptr;
        kiv::callProcedure(viewComponent_.get(), "explorer", explorer);
        if (explorer != nullptr) {
            tree_ = kiv::grid::ITreeNodeView::cast(explorer->getPlug("treeNodeView"));
        }
    }
    ~ToolRun() {
        if (view_ != nullptr) view_->hide();
        if (application_.get() != nullptr && extension_.get() != nullptr) {
            application_->uninstallPlugFromSlot("TmkApplicationExtend", nullptr);
        }
        extension_.reset();
        application_.reset();
        viewComponent_.reset();
    }
    bool ready() const { return tree_ != nullptr; }

    // The extension plugged into the application registers the folder project's type.
    bool plugExtension() {
        extension_ = makeOwned("kiv.tmkprojects.FolderProjectType");
        return application_->installPlugToSlot("TmkApplicationExtend", extension_.get());
    }
    bool create(const std::string& location, const std::wstring& name, std::wstring& error) {
        kiv::tmk::ProjectTypeInfo type;
        if (manager_->findProjectType("kiv.tmkprojects.folder", type) != RESULT_OK) return false;
        kiv::data::Record data;
        data.setValueByName("projectName", name);
        data.setValueByName("location", wide(location));
        bool created = false;
        EXPECT_EQ(manager_->createProject(type, data, created, error), RESULT_OK);
        return created;
    }
    bool open(const std::string& prj, std::wstring& error) {
        bool opened = false;
        manager_->openProjectFile(wide(prj), opened, error);
        return opened;
    }
    // The tree shows the node under the project's branch `id` (asking opens the branch).
    bool shown(const std::string& id, const std::string& keyword) {
        int count = -1;
        tree_->childNodeCount(id, count);
        int index = -1;
        return tree_->nodeIndex(id + "." + keyword, index) == RESULT_OK;
    }
    int branches() {
        int count = -1;
        tree_->childNodeCount("", count);
        return count;
    }
    kiv::tmk::IProjectManager* manager() const { return manager_; }
    IComponent* application() const { return application_.get(); }

private:
    kivtest::OwnedComponent application_;
    kivtest::OwnedComponent extension_;
    kivtest::OwnedComponent viewComponent_;
    IComponent* managerComponent_ = nullptr;
    kiv::tmk::IProjectManager* manager_ = nullptr;
    kiv::tmk::IProjectView* view_ = nullptr;
    kiv::grid::ITreeNodeView* tree_ = nullptr;
};

class FolderProjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        tmkprojectstest::useBundles();
        location_ = std::filesystem::canonical(temp_.path()).string();
    }

    kivtest::RunLaterHost host_;
    kivtest::TempDir temp_;
    std::string location_;
};

TEST_F(FolderProjectTest, TheExtensionRegistersTheTypeWhenPlugged) {
    ToolRun run;
    ASSERT_TRUE(run.ready());
    kiv::tmk::ProjectTypeList before;
    run.manager()->projectTypes(before);
    EXPECT_TRUE(before.empty());
    ASSERT_TRUE(run.plugExtension());
    kiv::tmk::ProjectTypeList types;
    run.manager()->projectTypes(types);
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(types[0].projectComponentInfo, "kiv.tmkprojects.FolderProject");
    EXPECT_EQ(types[0].wizard, L"kiv.tmkprojects.FolderProjectWizard");
}

TEST_F(FolderProjectTest, AProjectMadeListedEditedAndOpenedAgain) {
    const std::string folder = location_ + "/水厂";
    const std::string prj = folder + "/水厂.prj";
    {
        ToolRun run;
        ASSERT_TRUE(run.ready());
        ASSERT_TRUE(run.plugExtension());
        std::wstring error;
        ASSERT_TRUE(run.create(location_, L"水厂", error)) << error.size();
        ASSERT_TRUE(std::filesystem::exists(prj));
        EXPECT_EQ(run.branches(), 1);

        // A file written into the project's folder shows; an edit is saved over it.
        std::ofstream(folder + "/说明.txt") << "第一版";
        EXPECT_TRUE(within2s([&] { return run.shown("水厂", "说明%2Etxt"); }));
        std::ofstream(folder + "/说明.txt") << "第二版";
        EXPECT_TRUE(run.shown("水厂", "水厂%2Eprj"));

        // A second project of that name is refused, and the first stays.
        std::wstring again;
        EXPECT_FALSE(run.create(location_, L"水厂", again));
        EXPECT_EQ(again, L"错误：工程水厂已经存在，请重新输入。");
        EXPECT_EQ(run.branches(), 1);
    }
    // Another run opens the project from its file and lists what was saved.
    ToolRun run;
    ASSERT_TRUE(run.ready());
    ASSERT_TRUE(run.plugExtension());
    std::wstring error;
    ASSERT_TRUE(run.open(prj, error)) << error.size();
    EXPECT_EQ(run.branches(), 1);
    EXPECT_TRUE(within2s([&] { return run.shown("水厂", "说明%2Etxt"); }));
    EXPECT_EQ(contentOf(folder + "/说明.txt"), "第二版");
    // Opened twice, it is refused.
    EXPECT_FALSE(run.open(prj, error));
    EXPECT_EQ(error, L"工程水厂已被打开！");
}

TEST_F(FolderProjectTest, WithoutTheExtensionTheFileDoesNotOpen) {
    {
        ToolRun run;
        ASSERT_TRUE(run.plugExtension());
        std::wstring error;
        ASSERT_TRUE(run.create(location_, L"p", error));
    }
    ToolRun run;
    ASSERT_TRUE(run.ready());
    std::wstring error;
    EXPECT_FALSE(run.open(location_ + "/p/p.prj", error));
    EXPECT_EQ(run.branches(), 0);
}

TEST_F(FolderProjectTest, NamesThatLeaveTheLocationAreRefused) {
    ToolRun run;
    ASSERT_TRUE(run.ready());
    ASSERT_TRUE(run.plugExtension());
    for (const std::wstring name : {L"", L"..", L"a/b", L"..\\x", L"."}) {
        std::wstring error;
        EXPECT_FALSE(run.create(location_, name, error)) << std::string(name.begin(), name.end());
        EXPECT_FALSE(error.empty());
    }
    // Without a projects folder there is nowhere to put it.
    std::wstring error;
    EXPECT_FALSE(run.create("", L"p", error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(std::filesystem::is_empty(location_));
    EXPECT_EQ(run.branches(), 0);
}

}  // namespace

namespace {

// The wizard dialog's window and its fields, as a user sees them.
struct WizardWindow {
    QDialog* dialog = nullptr;
    QList<QLineEdit*> fields() const { return dialog->findChildren<QLineEdit*>(); }
    QPushButton* button(const QString& text) const {
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == text) return button;
        return nullptr;
    }
};

WizardWindow wizardWindow() {
    WizardWindow found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        if (dialog != nullptr && dialog->findChild<QStackedWidget*>() != nullptr)
            found.dialog = dialog;
    }
    return found;
}

using Edition1 = kiv::projecttool::Edition1;

// The type's wizard made and set up as the wizard selection page does, in the real dialog: its
// page asks for name and location (the tool's working location at first), finish is allowed
// once both are filled, and finishing makes the project on disk.
TEST_F(FolderProjectTest, TheTypesWizardAsksForNameAndLocationAndMakesTheProject) {
    ToolRun run;
    ASSERT_TRUE(run.ready());
    ASSERT_TRUE(run.plugExtension());
    auto* tool = kiv::projecttool::ITMKApplication<Edition1>::cast(run.application());
    ASSERT_NE(tool, nullptr);
    tool->setWorkingLocation(wide(location_));
    kiv::tmk::ProjectTypeList types;
    run.manager()->projectTypes(types);
    ASSERT_EQ(types.size(), 1u);

    kivtest::OwnedComponent dialogComponent = makeOwned("kiv.tmk.WizardDialog");
    kivtest::OwnedComponent wizardComponent =
        makeOwned(QString::fromStdWString(types[0].wizard).toStdString());
    auto* dialog = kiv::projecttool::IWizardDialog<Edition1>::cast(dialogComponent.get());
    auto* wizard = kiv::projecttool::IProjectWizard<Edition1>::cast(wizardComponent.get());
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(wizard, nullptr);
    ASSERT_EQ(wizard->create(L"通用", L"文件夹工程", L"", {}), RESULT_OK);
    ASSERT_TRUE(wizardComponent->installPlugToSlot("Application", run.application()));
    kiv::data::Record type;
    kiv::projecttool::projectTypeToRecord<Edition1>(types[0], type);
    ASSERT_EQ(wizard->setData(type), RESULT_OK);
    ASSERT_EQ(dialog->attachWizard(wizard), RESULT_OK);

    WizardWindow window = wizardWindow();
    ASSERT_NE(window.dialog, nullptr);
    const QList<QLineEdit*> fields = window.fields();
    ASSERT_EQ(fields.size(), 2);
    QLineEdit* name = fields[0];
    QLineEdit* location = fields[1];
    EXPECT_EQ(location->text().toStdString(), location_) << "the working location at first";
    QPushButton* finish = window.button(QStringLiteral("完成"));
    ASSERT_NE(finish, nullptr);
    EXPECT_FALSE(finish->isEnabled()) << "no name yet";
    QTest::keyClicks(name, QStringLiteral("pumps"));
    EXPECT_TRUE(finish->isEnabled());
    location->clear();
    EXPECT_FALSE(finish->isEnabled()) << "no location";
    QTest::keyClicks(location, QString::fromStdString(location_));

    QTimer::singleShot(0, [&] { QTest::mouseClick(finish, Qt::LeftButton); });
    int result = -1;
    ASSERT_EQ(dialog->open(result), RESULT_OK);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(std::filesystem::exists(location_ + "/pumps/pumps.prj"));
}

}  // namespace
