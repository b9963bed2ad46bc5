// Tables of the pure parts: the scroll layout, the project folder search and alias precedence.

#include <QDir>

#include "PxlView/DictLoader.h"
#include "PxlView/PxlInit.h"
#include "PxlView/scrolllayout.h"
#include "kx/source/datasource.h"
#include "kx/source/datasourcemanager.h"
#include "pxlview5_testkit.h"

namespace {

TEST(ScrollLayout, ScalesFitsAndDeclinesZeroReferences) {
    struct Case {
        const char* name;
        QSizeF reference;
        QSize control;
        int mode;
        double scale;
        bool laidOut;
        double expectedScale;
        QSize view;
    };
    const std::vector<Case> cases = {
        {"scale kept", {200, 100}, {400, 400}, 0, 1.5, true, 1.5, {300, 150}},
        {"fit width, taller page",
         {100, 200},
         {400, 400},
         1,
         1,
         true,
         (400.0 - 20) / 100,
         {380, 760}},
        {"fit width, wider page", {200, 100}, {400, 400}, 1, 1, true, 2.0, {400, 200}},
        {"fit height, wider page",
         {200, 100},
         {400, 400},
         2,
         1,
         true,
         (400.0 - 30) / 100,
         {740, 370}},
        {"fit height, taller page", {100, 200}, {400, 400}, 2, 1, true, 2.0, {200, 400}},
        {"zero width in fit width", {0, 100}, {400, 400}, 1, 1, false, 1, {}},
        {"zero height in fit height", {100, 0}, {400, 400}, 2, 1, false, 1, {}},
        {"zero height in fit width", {100, 0}, {400, 400}, 1, 1, true, 4.0, {400, 0}},
        {"zero control", {100, 100}, {0, 0}, 1, 1, true, 0.0, {0, 0}},
        {"other mode", {100, 100}, {400, 400}, 3, 1, false, 1, {}},
    };
    for (const Case& c : cases) {
        const pxlview5::ScrollLayout out =
            pxlview5::layoutScroll(c.reference, c.control, c.mode, c.scale, 20, 30);
        EXPECT_EQ(out.laidOut, c.laidOut) << c.name;
        if (!c.laidOut) continue;
        EXPECT_DOUBLE_EQ(out.scale, c.expectedScale) << c.name;
        EXPECT_EQ(out.viewSize, c.view) << c.name;
    }
}

TEST(DictionaryLoader, FindsTheNearestProjectFileUpwards) {
    pxlview5test::ScreenProject project;
    const QString root = project.path("");
    pxlview5test::writeText(project.path("a/project.data"), "project{ }");
    pxlview5test::writeText(project.path("a/b/c/project.data"), "project{ }");
    struct Case {
        QString drawing;
        QString folder;
    };
    const std::vector<Case> cases = {
        {project.drawing(), project.folder() + "/"},
        {project.path("a/b/c/d.pxl"), project.path("a/b/c/")},
        {project.path("a/b/x/d.pxl"), project.path("a/")},
        {QString(project.path("a\\b\\x\\d.pxl")), project.path("a/")},
        {"/p/main.pxl", ""},
        {"main.pxl", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pxlview5::findProjectFolder(c.drawing), c.folder) << c.drawing.toStdString();
    }
}

TEST(Aliases, TheFolderBesideTheHostWinsOverTheSettings) {
    pxlview5test::ScreenProject project;
    const QString host = project.path("host");
    QDir().mkpath(host + "/pxl/lib");
    QDir().mkpath(project.path("settings/lib"));
    const QString setting = project.path("settings/lib");
    struct Case {
        const char* name;
        QString hostFolder;
        QString settingsValue;
        QString expected;  // empty: no alias
    };
    const std::vector<Case> cases = {
        {"both", host, setting, host + "/pxl/lib"},
        {"settings only", project.path("nohost"), setting, setting},
        {"missing setting folder", project.path("nohost"), project.path("gone"), ""},
        {"neither", project.path("nohost"), "", ""},
    };
    for (const Case& c : cases) {
        const auto folder = pxlview5::PxlInit::aliasFolder("lib", c.hostFolder, c.settingsValue);
        EXPECT_EQ(folder.value_or(QString()), c.expected) << c.name;
    }
}

}  // namespace

namespace {

TEST(DictionaryLoader, RegistersEachProjectOnceAndSkipsMissingAndOutsideFiles) {
    pxlview5test::ScreenProject project;
    pxlview5test::application();
    pxlview5_factory();  // the engine is started by the first control; one is made here
    std::unique_ptr<QWidget> control(pxlview5_factory()->createObject("PxlView5"));
    const QString folder = project.path("other");
    pxlview5test::writeText(folder + "/project.data",
                            "project{ dict{ a{ file=\"missing.dat\" } b{ file=\"../outside.dat\" } "
                            "c{ file=\"d/water.dat\" } } }");
    pxlview5test::writeText(project.path("outside.dat"), "source{ name=\"outside\" }");
    pxlview5test::writeText(folder + "/d/water.dat",
                            "source{ name=\"water\"; field{ name=\"flow\"; type=2; minValue=0; "
                            "maxValue=9 } }");
    const QString drawing = folder + "/screens/s.pxl";
    EXPECT_TRUE(pxlview5::loadProjectDictionary(drawing));
    kx::DataSource found;
    EXPECT_TRUE(kx::findDataSource("water", found));
    EXPECT_FALSE(kx::findDataSource("outside", found));
    // A second drawing of the same project loads nothing again.
    EXPECT_FALSE(pxlview5::loadProjectDictionary(folder + "/screens/t.pxl"));
}

}  // namespace
