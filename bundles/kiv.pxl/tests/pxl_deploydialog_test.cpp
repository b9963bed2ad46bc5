// The run tree's deploy dialog of the screen-project designer on the offscreen platform: it
// shows where the open project goes before 发布 (host, port, folder), the project's deploy
// reports (its messages up to the result, and the progress), 发布 without an open project says
// that the deploy did not start, a 发布 shows the port it listens on, a project without a deploy
// server shows that the service is missing, and the application's dialog never shows a
// project's reports or target once another project is opened.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QTextEdit>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "applicationtesting.h"
#include "kiv.pxl/moduledialog.h"
#include "kiv.pxl/procedurecall.h"
#include "kiv/base/textutils.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/feature.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/runtime/config.h"
#include "kiv/tasks/runlater.h"
#include "kivdeploy/deploylist.h"
#include "kivtest/classroute.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"
#include "pxltesting.h"

namespace {

using kiv::IComponent;
using kiv::data::Record;
using kiv::pxl::callProcedure;

// A deploy report as the deployment server queues it for the project.
kiv::data::Variant report(const char* keyword, const kiv::data::Variant& value) {
    Record record(keyword);
    record.setValueByName("value", value);
    return kiv::data::Variant(record);
}

// What the shown dialog holds when `then` runs in its loop; the dialog is closed afterwards.
struct DialogContent {
    QString log;
    int progress = -1;
    QString labels;
};

// The texts of the dialog's labels, prompts and values, in one line each.
QString labelTexts(QDialog* dialog) {
    QStringList texts;
    for (QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
    return texts.join('\n');
}

// Clicks the dialog's 发布.
void clickDeploy(QDialog* dialog) {
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (button->text() == QString::fromUtf8("发布")) button->click();
    }
}

// Shows the module's dialog, runs `act` on it on the first turn of its loop and closes it on the
// next one, answering what it held then.
DialogContent shownDialog(IComponent* module, const std::function<void(QDialog*)>& act) {
    DialogContent content;
    QTimer timer;
    timer.setInterval(0);
    bool acted = false;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        if (!acted) {
            acted = true;
            act(dialog);
            return;
        }
        kiv_runlater_run();
        content.labels = labelTexts(dialog);
        if (auto* log = dialog->findChild<QTextEdit*>()) content.log = log->toPlainText();
        if (auto* bar = dialog->findChild<QProgressBar*>()) content.progress = bar->value();
        dialog->done(1);
    });
    timer.start();
    int result = 0;
    const std::wstring title = L"发布工程";
    EXPECT_TRUE(kiv::pxl::execModuleDialog(module, &title, result));
    return content;
}

// The run tree's deploy dialog over the project component.
pxltest::Owned deployModule(IComponent* project) {
    pxltest::Owned module(
        kiv::createComponent(std::wstring(L":lib/pxl/发布/发布工程.jm"), nullptr));
    if (module == nullptr) return module;
    module->installPlugToSlot("Project", project);
    callProcedure(module.get(), "activeModule");
    callProcedure(module.get(), "runModule");
    return module;
}

TEST(DeployDialog, ShowsTheProjectsReportsAndWhyADeployDidNotStart) {
    pxltest::useBundles();
    pxltest::qtApplication();
    pxltest::useRunTreeLibrary();
    kivtest::RunLaterHost host;
    pxltest::Owned project(kiv::createComponent(std::string("kiv.pxl.Project"), nullptr));
    ASSERT_NE(project, nullptr);
    pxltest::Owned module = deployModule(project.get());
    ASSERT_NE(module, nullptr);

    const auto shown = [&](const std::function<void(QDialog*)>& act) {
        return shownDialog(module.get(), act);
    };

    const DialogContent reported = shown([&](QDialog*) {
        project->onRunLater({report("msg", kiv::data::Variant(std::wstring(L"开始发布 2 个文件"))),
                             report("process", kiv::data::Variant(100)),
                             report("msg", kiv::data::Variant(std::wstring(L"发布成功")))});
    });
    EXPECT_TRUE(reported.log.contains(QString::fromUtf8("开始发布 2 个文件")))
        << reported.log.toStdString();
    EXPECT_TRUE(reported.log.contains(QString::fromUtf8("发布成功")));
    EXPECT_EQ(reported.progress, 100);
    EXPECT_TRUE(reported.labels.contains(QString::fromUtf8("没有打开的工程")))
        << reported.labels.toStdString();

    const DialogContent refused = shown(clickDeploy);
    EXPECT_TRUE(refused.log.contains(QString::fromUtf8("发布未能开始")))
        << refused.log.toStdString();
    EXPECT_FALSE(refused.log.contains(QString::fromUtf8("发布成功"))) << "the log starts afresh";
    EXPECT_EQ(refused.progress, 0);
    module->uninstallPlugFromSlot("Project", nullptr);
}

// A deploy that takes a free port: before it the port row says one is chosen at the deploy, after
// its 发布 it names the port the deploy listens on.
TEST(DeployDialog, ADeployShowsThePortItListensOn) {
    pxltest::useBundles();
    pxltest::qtApplication();
    pxltest::useRunTreeLibrary();
    kivtest::RunLaterHost host;
    pxltest::Owned project(kiv::createComponent(std::string("kiv.pxltest.DeployProject"), nullptr));
    ASSERT_NE(project, nullptr);
    pxltest::Owned module = deployModule(project.get());
    ASSERT_NE(module, nullptr);
    QString before;
    const DialogContent deployed = shownDialog(module.get(), [&](QDialog* dialog) {
        before = labelTexts(dialog);
        clickDeploy(dialog);
    });
    EXPECT_TRUE(before.contains(QString::fromUtf8("发布时自动选定空闲端口")))
        << before.toStdString();
    EXPECT_TRUE(deployed.labels.contains(QStringLiteral("40123"))) << deployed.labels.toStdString();
    EXPECT_FALSE(deployed.labels.contains(QString::fromUtf8("自动选定")));
    EXPECT_FALSE(deployed.log.contains(QString::fromUtf8("发布未能开始")))
        << deployed.log.toStdString();
    std::vector<std::string> journal;
    ASSERT_EQ(callProcedure(project.get(), "journal", journal), kiv::RESULT_OK);
    EXPECT_EQ(journal, std::vector<std::string>{"deployProject"});
    module->uninstallPlugFromSlot("Project", nullptr);
}

// A project open without a deploy server (its bundle missing): the dialog says that the service
// is missing, not that no project is open, and still names the folder.
TEST(DeployDialog, AProjectWithoutADeployServerShowsThatTheServiceIsMissing) {
    pxltest::useBundles();
    pxltest::qtApplication();
    pxltest::useRunTreeLibrary();
    kivtest::RunLaterHost host;
    pxltest::Owned project;
    {
        kivtest::ClassRoute none("kiv.pxldeploy.DeployServer", "kiv.pxltest.NoSuchServer",
                                 "kiv.pxldeploy.IDeployServer");
        project.reset(kiv::createComponent(std::string("kiv.pxl.Project"), nullptr));
    }
    ASSERT_NE(project, nullptr);
    kivtest::TempDir projects;
    const std::string folder = projects.file("p");
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/project.pxlprj") << "project{ }\n";
    Record record(folder);
    record.setValueByName("name", std::wstring(L"p"));
    ASSERT_EQ(callProcedure(project.get(), "openProject", record), kiv::RESULT_OK);
    pxltest::Owned module = deployModule(project.get());
    ASSERT_NE(module, nullptr);
    const DialogContent content = shownDialog(module.get(), [](QDialog*) {});
    EXPECT_TRUE(content.labels.contains(QString::fromUtf8("发布服务不可用")))
        << content.labels.toStdString();
    EXPECT_FALSE(content.labels.contains(QString::fromUtf8("没有打开的工程")));
    EXPECT_FALSE(content.labels.contains(QString::fromUtf8("自动选定空闲端口")));
    const std::wstring toolFolder = kiv::deploy::deployToolFolder(kiv::appUserDataFolder());
    EXPECT_TRUE(content.labels.contains(toolFolder.empty()
                                            ? QString::fromUtf8("发布工具的默认文件夹")
                                            : QString::fromStdWString(toolFolder)))
        << content.labels.toStdString();
    module->uninstallPlugFromSlot("Project", nullptr);
}

// 文件 > 发布工程 over an open project: the project's result shows; opening another project while
// the dialog is up closes it, and the dialog shown again holds nothing of the first project.
TEST(DeployDialog, OpeningAnotherProjectClosesTheDialogAndDropsTheFirstProjectsReports) {
    pxltest::qtApplication();
    pxltest::useRunTreeLibrary();
    kivtest::RunLaterHost host;
    kiv::pxl::ApplicationImpl* app =
        pxltest::makeApplication("kiv.pxl.Project", "kiv.pxltest.Workbench");
    ASSERT_NE(app, nullptr);
    pxltest::Owned owned(app);
    kivtest::TempDir projects;
    const auto open = [&](const std::string& name) {
        std::filesystem::create_directories(projects.file(name));
        std::ofstream(projects.file(name) + "/project.pxlprj") << "project{ }\n";
        Record record(projects.file(name));
        record.setValueByName("name", kiv::toWString(name));
        return app->openProject(record, 0);
    };
    // openProject answers OK whether or not the project opened: the project's folder tells.
    const auto openFolder = [&] {
        std::wstring folder;
        callProcedure(app->getProject(), "projectFolder", folder);
        return folder;
    };
    open("first");
    ASSERT_EQ(openFolder(), kiv::toWString(projects.file("first")));
    IComponent* deploy = app->action("application.deploy");
    ASSERT_NE(deploy, nullptr);

    struct Seen {
        QString log;
        int progress = -1;
        // The dialog was still up on the turn after the step.
        bool stayed = false;
        QString labels;
    };
    const auto show = [&](const std::function<void()>& step) {
        Seen seen;
        QTimer timer;
        timer.setInterval(0);
        int turn = 0;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            if (turn++ == 0) {
                step();
                return;
            }
            kiv_runlater_run();
            seen.stayed = true;
            seen.labels = labelTexts(dialog);
            if (auto* log = dialog->findChild<QTextEdit*>()) seen.log = log->toPlainText();
            if (auto* bar = dialog->findChild<QProgressBar*>()) seen.progress = bar->value();
            dialog->done(1);
        });
        timer.start();
        EXPECT_EQ(app->onActionExec(kiv::Feature("kiv.common.feature.Action", deploy)),
                  kiv::RESULT_OK);
        return seen;
    };

    const Seen first = show([&] {
        app->getProject()->onRunLater(
            {report("process", kiv::data::Variant(100)),
             report("msg", kiv::data::Variant(std::wstring(L"发布成功")))});
    });
    ASSERT_TRUE(first.stayed);
    EXPECT_TRUE(first.log.contains(QString::fromUtf8("发布成功"))) << first.log.toStdString();
    EXPECT_EQ(first.progress, 100);
    // Where it goes, before any 发布: the tool on this machine, a port chosen at the deploy.
    for (const char* text : {"目标主机:", "127.0.0.1", "发布时自动选定空闲端口", "发布文件夹:"}) {
        EXPECT_TRUE(first.labels.contains(QString::fromUtf8(text))) << text << "\n"
                                                                    << first.labels.toStdString();
    }

    const Seen reopened = show([&] {
        // The first project's deploy queued a report that no run has delivered yet; the
        // project component outlives the project and takes the second one.
        ASSERT_TRUE(kiv::RunLaterManager::instance().add(
            app->getProject(),
            report("msg", kiv::data::Variant(std::wstring(L"第一个工程的迟到消息")))));
        open("second");
        EXPECT_EQ(openFolder(), kiv::toWString(projects.file("second")));
    });
    EXPECT_FALSE(reopened.stayed) << "the dialog closes with its project";

    // The second project names its own deploy folder.
    const std::string folder = projects.file("目标 2");
    Record config;
    config.setValueByName("deployPath", kiv::toWString(folder));
    std::filesystem::create_directories(projects.file("second") + "/系统发布");
    ASSERT_TRUE(config.writeToRecordFile(
        kiv::toWString(projects.file("second") + "/系统发布/SystemDeployConfig.rec")));
    const Seen again = show([] {});
    ASSERT_TRUE(again.stayed);
    EXPECT_TRUE(again.labels.contains(QString::fromStdString(folder)))
        << again.labels.toStdString();
    EXPECT_FALSE(again.log.contains(QString::fromUtf8("发布成功"))) << again.log.toStdString();
    EXPECT_EQ(again.progress, 0);
    EXPECT_FALSE(again.log.contains(QString::fromUtf8("迟到"))) << again.log.toStdString();
}

}  // namespace
