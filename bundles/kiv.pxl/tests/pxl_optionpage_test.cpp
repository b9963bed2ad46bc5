// The run tree's option page of the project root on the offscreen platform: 浏览... asks for a
// folder in the folder dialog, starting at the root shown; the chosen folder replaces it, a
// cancelled dialog leaves it as it was.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMetaObject>
#include <QTimer>
#include <filesystem>
#include <string>

#include "kiv.pxl/procedurecall.h"
#include "kiv/component/componentinfo.h"
#include "kivtest/tempdir.h"
#include "pxltesting.h"

namespace {

using kiv::pxl::callProcedure;

// Answers the next folder dialog: notes the folder it starts at, then chooses `folder`, or
// cancels when it is empty.
class FolderAnswer {
public:
    explicit FolderAnswer(const QString& folder) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this, folder] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            started_ = QDir(dialog->directory()).absolutePath();
            if (folder.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->setDirectory(folder);
            dialog->selectFile(folder);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        timer_.start();
    }
    const QString& started() const { return started_; }

private:
    QTimer timer_;
    QString started_;
};

constexpr const char* kEarlierRun = "kivtest.earlierRun";

QAbstractButton* pageButton(QWidget* page, const QString& text) {
    for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
        if (button->text() == text) return button;
    }
    return nullptr;
}

TEST(ProjectRootOptionPage, BrowseChoosesTheRootAndACancelKeepsIt) {
    pxltest::useBundles();
    pxltest::qtApplication();
    pxltest::useRunTreeLibrary();
    // The pages of an earlier run may still be there: this run's page is the one not marked.
    for (QWidget* widget : QApplication::allWidgets()) widget->setProperty(kEarlierRun, true);
    pxltest::Owned module(
        kiv::createComponent(std::wstring(L":lib/pxl/选项配置/选项配置.jm"), nullptr));
    ASSERT_NE(module, nullptr);
    callProcedure(module.get(), "activeModule");
    callProcedure(module.get(), "runModule");
    QLineEdit* root = nullptr;
    QAbstractButton* browse = nullptr;
    for (QWidget* top : QApplication::allWidgets()) {
        if (top->property(kEarlierRun).toBool()) continue;
        browse = pageButton(top, QString::fromUtf8("浏览..."));
        if (browse != nullptr) {
            root = browse->parentWidget()->findChild<QLineEdit*>();
            break;
        }
    }
    ASSERT_NE(browse, nullptr) << "no 浏览... on the page";
    ASSERT_NE(root, nullptr);

    kivtest::TempDir start;
    kivtest::TempDir chosen;
    root->setText(QString::fromStdString(start.path()));
    {
        FolderAnswer answer(QString::fromStdString(chosen.path()));
        browse->click();
        EXPECT_EQ(answer.started(), QString::fromStdString(start.path()));
    }
    EXPECT_EQ(root->text(), QString::fromStdString(chosen.path()));
    {
        FolderAnswer cancel{QString()};
        browse->click();
    }
    EXPECT_EQ(root->text(), QString::fromStdString(chosen.path()));
}

}  // namespace
