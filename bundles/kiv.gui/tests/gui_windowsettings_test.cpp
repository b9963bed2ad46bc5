// A main window's geometry and state in the settings store: they read back as saved, and a save
// of what the store already holds leaves the file as it is.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QMainWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <string>

#include "guitestsupport.h"
#include "kiv.gui/navigation/isitemapmainwindow.h"

namespace {

using guitest::Made;
namespace gui = kiv::gui;

class GuiWindowSettings : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        ASSERT_NE(window(), nullptr);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder_.path());
        file_ = QSettings(QSettings::IniFormat, QSettings::UserScope, "kiv", "settingstest")
                    .fileName()
                    .toStdString();
        held_ = file_ + ".held";
        ui()->show();
    }

    gui::ISiteMapMainWindow* window() { return gui::ISiteMapMainWindow::cast(window_.get()); }
    QMainWindow* ui() { return static_cast<QMainWindow*>(guitest::qtWidget(window_.get())); }
    // A write goes through a new file renamed over the old one. A second link keeps the old
    // file alive, so that the new one cannot be given its freed inode number.
    static ino_t fileId(const std::string& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
    }
    bool holdFile() {
        ::unlink(held_.c_str());
        return ::link(file_.c_str(), held_.c_str()) == 0;
    }

    kiv::IComponent* application_ = guitest::application();
    QTemporaryDir folder_;
    std::string file_;
    std::string held_;
    Made window_{"kiv.gui.SiteMapMainWindow"};
};

TEST_F(GuiWindowSettings, ValuesReadBackAndASaveOfTheStoredOnesDoesNotWriteTheFile) {
    struct Step {
        const char* what;
        QRect geometry;  // empty: the state is saved
        bool writes;
    };
    const Step steps[] = {
        {"first geometry", QRect(40, 50, 500, 400), true},
        {"first state", QRect(), true},
        {"same geometry", QRect(40, 50, 500, 400), false},
        {"same state", QRect(), false},
        {"moved", QRect(60, 50, 500, 400), true},
        {"resized", QRect(60, 50, 520, 400), true},
        {"same again", QRect(60, 50, 520, 400), false},
        {"state of the new size", QRect(), true},
        {"same state again", QRect(), false},
    };
    for (const Step& step : steps) {
        const bool held = holdFile();
        if (step.geometry.isEmpty()) {
            EXPECT_EQ(window()->saveState("kiv", "settingstest", "layout", "default"),
                      kiv::RESULT_OK);
        } else {
            ui()->setGeometry(step.geometry);
            EXPECT_EQ(window()->saveGeometry("kiv", "settingstest"), kiv::RESULT_OK);
        }
        const ino_t now = fileId(file_);
        ASSERT_NE(now, 0u) << step.what;
        EXPECT_EQ(!held || now != fileId(held_), step.writes) << step.what;
    }
    const QSettings stored(QSettings::IniFormat, QSettings::UserScope, "kiv", "settingstest");
    EXPECT_EQ(stored.value("winpos").toByteArray(), ui()->saveGeometry());
    EXPECT_EQ(stored.value("layout/default").toByteArray(), ui()->saveState(0));

    ui()->setGeometry(10, 10, 300, 200);
    EXPECT_EQ(window()->restoreGeometry("kiv", "settingstest"), kiv::RESULT_OK);
    EXPECT_EQ(ui()->geometry().size(), QSize(520, 400));
    EXPECT_EQ(window()->restoreState("kiv", "settingstest", "layout", "default"), kiv::RESULT_OK);
}

}  // namespace
