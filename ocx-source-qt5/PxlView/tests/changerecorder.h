#pragma once
// Records a control's PxlEvent values, its DataChanged_String texts and its DataChanged_Double
// events: the value, who made
// who made it, the thread it arrived on and what getData_Double read inside the event.

#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <QWidget>
#include <vector>

namespace pxlview5test {

class ChangeRecorder : public QObject {
    Q_OBJECT

public:
    struct Event {
        double value = 0;
        bool byDrawing = false;
        QThread* thread = nullptr;
        bool readOk = false;
        double readInside = 0;
    };

    explicit ChangeRecorder(QWidget* control) : control_(control) {
        connect(control, SIGNAL(DataChanged_Double(QString, QString, double, bool)), this,
                SLOT(onDouble(QString, QString, double, bool)));
        connect(control, SIGNAL(DataChanged_String(QString, QString, QString, bool)), this,
                SLOT(onString(QString, QString, QString, bool)));
        connect(control, SIGNAL(PxlEvent(int)), this, SLOT(onPxlEvent(int)));
    }
    std::vector<Event> events;
    // DataChanged_String: the text, who made it and the thread it arrived on.
    struct Text {
        QString value;
        bool byDrawing = false;
        QThread* thread = nullptr;
    };
    std::vector<Text> texts;
    std::vector<int> loads;

public Q_SLOTS:
    void onPxlEvent(int v) { loads.push_back(v); }
    void onString(QString, QString, QString v, bool byDrawing) {
        texts.push_back(Text{v, byDrawing, QThread::currentThread()});
    }
    void onDouble(QString dataName, QString fieldName, double v, bool byDrawing) {
        Event event;
        event.value = v;
        event.byDrawing = byDrawing;
        event.thread = QThread::currentThread();
        QMetaObject::invokeMethod(control_, "getData_Double", Qt::DirectConnection,
                                  Q_RETURN_ARG(bool, event.readOk), Q_ARG(QString, dataName),
                                  Q_ARG(QString, fieldName), Q_ARG(double&, event.readInside));
        events.push_back(event);
    }

private:
    QWidget* control_;
};

}  // namespace pxlview5test
