/*
 * Checks the Chinese button text of the information box and that repeated boxes add a single
 * translator to the application. It needs Qt's own translation file and is skipped where that is
 * absent.
 */
#include "launcher/qttranslations.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>

#include "launcher/messagebox.h"
#include "launcher_testapp.h"

namespace {

bool haveTranslation() {
    return QFile::exists(QLibraryInfo::location(QLibraryInfo::TranslationsPath) +
                         QStringLiteral("/qtbase_zh_CN.qm"));
}

// Every program's information box reads 确定, and the translation goes in once however many
// boxes are shown.
TEST(QtTranslations, AnInformationBoxShowsItsButtonInChineseAndTheTranslationGoesInOnce) {
    QApplication& app = launchertest::application();
    if (!haveTranslation()) GTEST_SKIP() << "no Qt Chinese translation on this machine";
    for (int round = 0; round < 2; ++round) {
        QString button;
        // Queued before the box opens, because showInformation blocks in the box's modal loop. The
        // timer fires inside that loop, reads the button and closes the box.
        QTimer::singleShot(0, [&button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            if (QAbstractButton* ok = box->button(QMessageBox::Ok)) button = ok->text();
            box->accept();
        });
        kiv::launcher::showInformation("程序已经运行");
        EXPECT_EQ(button.toStdString(), "确定") << "round " << round;
    }
    EXPECT_TRUE(kiv::launcher::installQtTranslations());
    // Two boxes and the explicit install above still leave one translator as a direct child.
    EXPECT_EQ(app.findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

}  // namespace
