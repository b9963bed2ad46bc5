// kiv.tmk's application: the suite both editions share (the first edition's project manager a
// double of kiv.tmktest routed in for "kiv.tmk.ProjectManager"), then the first edition's own
// commands offscreen: open project through the file dialog, new project through the wizard
// dialog.

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <fstream>

#include "kiv/component/eventslotweakhandle.h"
#include "kivtest/filechoice.h"
#include "kivtest/tempdir.h"
#include "projecttool_applicationsuite.h"

namespace {

struct FirstEditionApplication {
    using Edition = kiv::projecttool::Edition1;
    static constexpr const char* kManagerDouble = "kiv.tmktest.ProjectManager1";
    static constexpr const char* kExtensionA = "kiv.tmktest.ExtensionA1";
    static constexpr const char* kExtensionB = "kiv.tmktest.ExtensionB1";
    static constexpr const char* kA = "ExtensionA1";
    static constexpr const char* kB = "ExtensionB1";
};

// Answers the next modal dialogs: a file dialog gets `file` (or is cancelled when it is empty),
// any other dialog is noted (title and text) and closed.
class ModalAnswer {
public:
    explicit ModalAnswer(const QString& file) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this, file] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* files = qobject_cast<QFileDialog*>(modal)) {
                ++fileDialogs;
                if (file.isEmpty()) {
                    files->reject();
                } else {
                    kivtest::chooseFile(*files, file);
                    QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
                }
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                shown << box->windowTitle() + ":" + box->text();
                box->reject();
            } else if (auto* other = qobject_cast<QDialog*>(modal)) {
                shown << other->windowTitle();
                other->reject();
            }
        });
        timer_.start();
    }
    int fileDialogs = 0;
    QStringList shown;

private:
    QTimer timer_;
};

}  // namespace

namespace projecttooltest {
INSTANTIATE_TYPED_TEST_SUITE_P(Tmk, ApplicationCore, ::testing::Types<FirstEditionApplication>);

namespace {

using TmkApplication = ApplicationCore<FirstEditionApplication>;

TEST_F(TmkApplication, ACancelledOpenAnswers3AndAsksTheManagerNothing) {
    ModalAnswer answer(QString{});
    kiv::Action* none = nullptr;
    EXPECT_EQ(kiv::callProcedure(component_, "onOpenProject", none), kiv::RESULT_OK);
    EXPECT_EQ(answer.fileDialogs, 1);
    EXPECT_TRUE(answer.shown.isEmpty());
    EXPECT_TRUE(takeJournal().empty());
}

TEST_F(TmkApplication, AFailingOpenShowsTheManagersTextUnderWarning) {
    kivtest::TempDir folder;
    std::ofstream(folder.file("a.prj")) << "x";
    IComponent* manager = app_->projectManager();
    std::wstring reason = L"打不开";
    kiv::callProcedure(manager, "refuseWith", reason);
    ModalAnswer answer(QString::fromStdString(folder.file("a.prj")));
    kiv::Action* none = nullptr;
    EXPECT_EQ(kiv::callProcedure(component_, "onOpenProject", none), kiv::RESULT_NONE);
    EXPECT_EQ(takeJournal(), (AppJournal{"openProjectFile " + folder.file("a.prj")}));
    EXPECT_EQ(answer.shown, QStringList({QStringLiteral("警告:打不开")}));
}

TEST_F(TmkApplication, NewProjectShowsTheSelectionPageAndLeavesNothingAfterCancel) {
    const auto dialogWindows = [] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int dialogs = 0;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            dialogs += qobject_cast<QDialog*>(widget) != nullptr;
        }
        return dialogs;
    };
    const int before = dialogWindows();
    ModalAnswer answer(QString{});
    kiv::Action* none = nullptr;
    EXPECT_EQ(kiv::callProcedure(component_, "onNewProject", none), kiv::RESULT_OK);
    // The dialog showed the new-item wizard's title; wizard and dialog went with the command.
    EXPECT_EQ(answer.shown, QStringList({QStringLiteral("选择一个向导")}));
    EXPECT_EQ(dialogWindows(), before);
}

TEST_F(TmkApplication, TheFunctionViewGetsAPartOfItsOwnUnderItsGuidOnly) {
    constexpr const char* kFunctionViewGuid = "183E76DB-3799-4e05-B286-00E147C5C51D";
    IComponent* view = make("kiv.tmk.FunctionView");
    const kiv::Feature feature("kiv.tmktest.feature.AnyView", view);
    ASSERT_TRUE(feature.isValid());
    const auto plugged = [view] {
        std::vector<IComponent*> plugs;
        view->getPlugs("FunctionExplorerPart", plugs);
        return plugs.empty() ? nullptr : plugs.front();
    };
    EXPECT_EQ(app_->layoutPerspective("787CDEFB-27B4-435b-9254-1E9DB633781E", feature),
              kiv::RESULT_OK);
    EXPECT_EQ(app_->layoutPerspective("another-guid", feature), kiv::RESULT_OK);
    EXPECT_EQ(plugged(), nullptr) << "bound under its own GUID only";

    EXPECT_EQ(app_->layoutPerspective(kFunctionViewGuid, feature), kiv::RESULT_OK);
    IComponent* part = plugged();
    ASSERT_NE(part, nullptr);
    EXPECT_NE(part->as("kiv.tmk.IFunctionExplorerPart"), nullptr);
    EXPECT_EQ(part->parent(), component_) << "the application owns the part";
    // Laid out again, the view gets a new part and the first one goes.
    kiv::ComponentWeakHandle first(part);
    EXPECT_EQ(app_->layoutPerspective(kFunctionViewGuid, feature), kiv::RESULT_OK);
    EXPECT_EQ(first.get(), nullptr);
    ASSERT_NE(plugged(), nullptr);
    EXPECT_NE(plugged()->as("kiv.tmk.IFunctionExplorerPart"), nullptr);
    // A component that is no function view gets nothing and keeps the application working.
    IComponent* plain = make("kiv.workbenchtest.View");
    EXPECT_EQ(app_->layoutPerspective(kFunctionViewGuid,
                                      kiv::Feature("kiv.tmktest.feature.AnyView", plain)),
              kiv::RESULT_OK);
}

}  // namespace
}  // namespace projecttooltest
