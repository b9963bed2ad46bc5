/*
 * Connects one slot to each of five signals a control offers and writes one line to standard
 * output per call. The typed slots turn their value into text and hand it to change, which builds
 * the event name and the text; print puts the key in front and writes the line. The double count
 * is kept apart from the output, and main.cpp compares it with 1 in its check run.
 */
#pragma once
// Prints every event one control raises, by name, and counts its DataChanged_Double events.

#include <QObject>
#include <QString>
#include <QWidget>
#include <cstdio>

namespace pxlview5host {

class EventPrinter : public QObject {
    Q_OBJECT

public:
    EventPrinter(const QString& key, QWidget* control) : key_(key.toStdString()) {
        // The control is known here only as a QWidget, so signals are matched by their text at run
        // time: a signature that differs from the control's still compiles, but connect warns and
        // that event is never printed.
        connect(control, SIGNAL(PxlEvent(int)), this, SLOT(onPxlEvent(int)));
        connect(control, SIGNAL(DataChanged_Int(QString, QString, int, bool)), this,
                SLOT(onInt(QString, QString, int, bool)));
        connect(control, SIGNAL(DataChanged_Bool(QString, QString, bool, bool)), this,
                SLOT(onBool(QString, QString, bool, bool)));
        connect(control, SIGNAL(DataChanged_Double(QString, QString, double, bool)), this,
                SLOT(onDouble(QString, QString, double, bool)));
        connect(control, SIGNAL(DataChanged_String(QString, QString, QString, bool)), this,
                SLOT(onString(QString, QString, QString, bool)));
    }
    int doubles() const { return doubles_; }

public Q_SLOTS:
    void onPxlEvent(int v) { print("PxlEvent", QString::number(v)); }
    void onInt(QString d, QString f, int v, bool byPxl) {
        change("Int", d, f, QString::number(v), byPxl);
    }
    void onBool(QString d, QString f, bool v, bool byPxl) {
        change("Bool", d, f, v ? QStringLiteral("true") : QStringLiteral("false"), byPxl);
    }
    void onDouble(QString d, QString f, double v, bool byPxl) {
        ++doubles_;
        change("Double", d, f, QString::number(v), byPxl);
    }
    void onString(QString d, QString f, QString v, bool byPxl) { change("String", d, f, v, byPxl); }

private:
    void change(const char* type, const QString& d, const QString& f, const QString& v,
                bool byPxl) {
        // For example, onDouble with "demo", "temperature", 20.5 and false prints, after the key:
        // DataChanged_Double demo.temperature = 20.5 (host).
        print((QStringLiteral("DataChanged_") + QLatin1String(type)).toUtf8().constData(),
              d + "." + f + " = " + v + (byPxl ? " (drawing)" : " (host)"));
    }
    void print(const char* event, const QString& text) {
        std::printf("%s %s %s\n", key_.c_str(), event, text.toUtf8().constData());
        // Flushed per line, so that a reader on a pipe sees each event as it comes.
        std::fflush(stdout);
    }

    std::string key_;
    int doubles_ = 0;
};

}  // namespace pxlview5host
