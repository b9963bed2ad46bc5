#pragma once
// A temporary screen project for the controls: project.data listing one dictionary of the data
// source "plant" (level real, count int, on bool, label string) and a drawing bound to them,
// with the controls made by key through the library's factory.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWidget>
#include <memory>

#include "kivtest/tempdir.h"
#include "kx/base/resource.h"
#include "pxlview5/pxlfactory.h"

namespace pxlview5test {

inline QApplication& application() {
    static int argc = 1;
    static char name[] = "pxlview5_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

inline void writeText(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
}

inline const char* kDictionary =
    "source{ name=\"plant\"; field{ name=\"level\"; type=2; minValue=0; maxValue=100 } "
    "field{ name=\"count\"; type=1; minValue=0; maxValue=100 } field{ name=\"on\"; type=3 } "
    "field{ name=\"label\"; type=4 } }";

// Four texts bound to the four variables.
inline const char* kDrawing =
    "r{ define{ singleton=false } content{ text{ id=\"t1\" } text{ id=\"t2\" } "
    "text{ id=\"t3\" } text{ id=\"t4\" } } bind{ "
    "t1{ text{ source=\"plant\"; field=\"level\" } } "
    "t2{ text{ source=\"plant\"; field=\"count\" } } "
    "t3{ text{ source=\"plant\"; field=\"on\" } } "
    "t4{ text{ source=\"plant\"; field=\"label\" } } } }";

// <temp>/project/ with project.data, dict/plant.dat and screens/main.pxl.
class ScreenProject {
public:
    ScreenProject() {
        writeText(folder() + "/project.data",
                  "project{ dict{ entry{ file=\"dict/plant.dat\" } } }");
        writeText(folder() + "/dict/plant.dat", kDictionary);
        writeText(folder() + "/screens/main.pxl", kDrawing);
    }
    QString folder() const { return QString::fromStdString(dir_.path()) + "/project"; }
    // The drawing as a URL of the alias "prj", which stands for the temporary folder.
    QString drawing() const {
        kx::appendResourceAlias(L"prj", QString::fromStdString(dir_.path()).toStdWString());
        return QStringLiteral(":prj/project/screens/main.pxl");
    }
    QString path(const QString& relative) const {
        return QString::fromStdString(dir_.path()) + "/" + relative;
    }

private:
    kivtest::TempDir dir_;
};

using ControlPtr = std::unique_ptr<QWidget>;

inline ControlPtr makeControl(const char* key) {
    application();
    return ControlPtr(pxlview5_factory()->createObject(QString::fromLatin1(key)));
}

}  // namespace pxlview5test
