// The run tree's deploy dialog of the screen-project designer on the offscreen platform: it
// shows the project's deploy reports (its messages up to the result, and the progress), and 发布
// without an open project says that the deploy did not start.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QProgressBar>
#include <QTextEdit>
#include <QTimer>
#include <list>
#include <string>

#include "kiv.pxl/moduledialog.h"
#include "kiv.pxl/procedurecall.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kivtest/runlaterhost.h"
#include "pxltesting.h"

namespace {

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
};

TEST(DeployDialog, ShowsTheProjectsReportsAndWhyADeployDidNotStart) {
    pxltest::useBundles();
    pxltest::qtApplication();
    pxltest::useRunTreeLibrary();
    kivtest::RunLaterHost host;
    pxltest::Owned project(kiv::createComponent(std::string("kiv.pxl.Project"), nullptr));
    ASSERT_NE(project, nullptr);
    pxltest::Owned module(
        kiv::createComponent(std::wstring(L":lib/pxl/发布/发布工程.jm"), nullptr));
    ASSERT_NE(module, nullptr);
    ASSERT_TRUE(module->installPlugToSlot("Project", project.get()));
    callProcedure(module.get(), "activeModule");
    callProcedure(module.get(), "runModule");

    const auto shown = [&](const std::function<void(QDialog*)>& act) {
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
            if (auto* log = dialog->findChild<QTextEdit*>()) content.log = log->toPlainText();
            if (auto* bar = dialog->findChild<QProgressBar*>()) content.progress = bar->value();
            dialog->done(1);
        });
        timer.start();
        int result = 0;
        const std::wstring title = L"发布工程";
        EXPECT_TRUE(kiv::pxl::execModuleDialog(module.get(), &title, result));
        return content;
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

    const DialogContent refused = shown([](QDialog* dialog) {
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            if (button->text() == QString::fromUtf8("发布")) button->click();
        }
    });
    EXPECT_TRUE(refused.log.contains(QString::fromUtf8("发布未能开始")))
        << refused.log.toStdString();
    EXPECT_FALSE(refused.log.contains(QString::fromUtf8("发布成功"))) << "the log starts afresh";
    EXPECT_EQ(refused.progress, 0);
    module->uninstallPlugFromSlot("Project", nullptr);
}

}  // namespace
