// pxlview5-host: a small program that embeds the screen control library. It makes both
// controls by key, shows a screen of a project in each, writes "temperature" of the data
// source "demo" once a second and prints every event the controls raise.
//
//   pxlview5-host <projects folder> <drawing URL below ":prj"> [--check]
//
// The projects folder becomes the designers' "prj" setting that the controls read. With
// --check it makes one write and one read by name, waits for the echo and ends: 0 when the
// value came back, 1 otherwise.

#include <QApplication>
#include <QHBoxLayout>
#include <QMetaObject>
#include <QSettings>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <memory>

#include "eventprinter.h"
#include "platform/datafolder.h"
#include "pxlview5/pxlfactory.h"

namespace {

bool writeTemperature(QWidget* control, double value) {
    bool ok = false;
    QMetaObject::invokeMethod(control, "setData_Double", Q_RETURN_ARG(bool, ok),
                              Q_ARG(QString, "demo"), Q_ARG(QString, "temperature"),
                              Q_ARG(double, value));
    return ok;
}

bool readTemperature(QWidget* control, double& value) {
    bool ok = false;
    QMetaObject::invokeMethod(control, "getData_Double", Q_RETURN_ARG(bool, ok),
                              Q_ARG(QString, "demo"), Q_ARG(QString, "temperature"),
                              Q_ARG(double&, value));
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: pxlview5-host <projects folder> <drawing URL> [--check]\n");
        return 2;
    }
    const bool check = arguments.size() > 3 && arguments[3] == QStringLiteral("--check");
    {
        const QString data = QString::fromStdString(kiv::platform::dataFolder());
        QSettings settings(data + QStringLiteral("/PxlSystem.ini"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("prj"), arguments[1]);
    }

    pxlview5::PxlFactory* factory = pxlview5_factory();
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    std::vector<std::unique_ptr<pxlview5host::EventPrinter>> printers;
    QWidget* first = nullptr;
    for (const QString& key : factory->featureList()) {
        QWidget* control = factory->createObject(key);
        if (control == nullptr) return 1;
        layout->addWidget(control);
        printers.push_back(std::make_unique<pxlview5host::EventPrinter>(key, control));
        control->setProperty("url", QStringLiteral(":prj/") + arguments[2]);
        if (first == nullptr) first = control;
    }
    window.resize(1280, 480);
    window.show();
    QMetaObject::invokeMethod(first, "setDataCallbackMode", Q_ARG(bool, true));

    int status = 0;
    double value = 20.0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        value += 0.5;
        std::printf("write temperature %.1f: %s\n", value,
                    writeTemperature(first, value) ? "ok" : "refused");
        std::fflush(stdout);
    });
    if (check) {
        const bool written = writeTemperature(first, 42.0);
        double back = 0;
        const bool read = readTemperature(first, back);
        const int echoes = printers.front()->doubles();
        std::printf("check write %d read %d value %.1f echoes %d\n", written, read, back, echoes);
        status = written && read && back == 42.0 && echoes == 1 ? 0 : 1;
        QTimer::singleShot(0, &application, &QApplication::quit);
    } else {
        tick.start(1000);
    }
    application.exec();
    printers.clear();
    window.close();
    factory->shutdown();
    return status;
}
