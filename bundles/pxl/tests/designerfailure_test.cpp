// An exception that escapes the designer's desktop, shown in the GUI bundle's about box.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <string>

#include "designer/designerstartup.h"
#include "kiv/base/textutils.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/exception.h"
#include "kiv/resources/resourcepath.h"

namespace {

TEST(DesignerFailure, AnExceptionOfTheDesktopIsShownInTheAboutBox) {
    kiv::appendResourcePath(kiv::toWString(std::string(KIV_RUN_DIR) + "/bundles"), L"bundles");
    ASSERT_NE(kiv_component_create("kiv.gui.Application", nullptr), nullptr);
    int shown = 0;
    QString caption;
    QString text;
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        ++shown;
        caption = box->windowTitle();
        text = box->text();
        box->accept();
    });
    closer.start();
    kiv::launcher::showDesktopException(kiv::Exception(kiv::Exception::TYPE_NONE, L"工程文件损坏"));
    closer.stop();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(caption, QStringLiteral("Exception"));
    EXPECT_EQ(text, QString::fromStdWString(L"工程文件损坏"));
    // The GUI bundle's stop takes its application down.
    kiv::BundleManager::instance().unloadAll();
}

}  // namespace
