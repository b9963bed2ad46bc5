#pragma once
// The host data exchange both controls offer: writes and reads of the engine's data-source
// variables by name, and the delivery of a value change as the matching DataChanged_* event
// (on the control's own thread: a change from another thread arrives by queued call).

#include <QMetaObject>
#include <QString>
#include <QThread>
#include <QVariant>
#include <optional>

namespace kx {
class Variable;
}  // namespace kx

namespace pxlview5::hostdata {

// The type code of the variable's value; 0 for none.
int dataType(const QString& dataName, const QString& fieldName);
bool setInt(const QString& dataName, const QString& fieldName, int v);
bool setBool(const QString& dataName, const QString& fieldName, bool v);
bool setDouble(const QString& dataName, const QString& fieldName, double v);
bool setString(const QString& dataName, const QString& fieldName, const QString& v);
bool getInt(const QString& dataName, const QString& fieldName, int& v);
bool getBool(const QString& dataName, const QString& fieldName, bool& v);
bool getDouble(const QString& dataName, const QString& fieldName, double& v);
bool getString(const QString& dataName, const QString& fieldName, QString& v);

// The event a value raises: its type code (1 int, 2 real, 3 bool, 4 string) and the value.
struct Change {
    int code = 0;
    QVariant value;
};
std::optional<Change> decode(const kx::Variable& value);

template <class Control>
void raise(Control& control, const Change& change, const QString& dataName,
           const QString& fieldName, bool byDrawing) {
    switch (change.code) {
        case 1:
            Q_EMIT control.DataChanged_Int(dataName, fieldName, change.value.toInt(), byDrawing);
            break;
        case 2:
            Q_EMIT control.DataChanged_Double(dataName, fieldName, change.value.toDouble(),
                                              byDrawing);
            break;
        case 3:
            Q_EMIT control.DataChanged_Bool(dataName, fieldName, change.value.toBool(), byDrawing);
            break;
        case 4:
            Q_EMIT control.DataChanged_String(dataName, fieldName, change.value.toString(),
                                              byDrawing);
            break;
        default:
            break;
    }
}

// Raises the change on the control's thread: at once when called there (a host's echo stays
// synchronous), else by queued call.
template <class Control>
bool deliver(Control& control, const QString& dataName, const QString& fieldName,
             const kx::Variable& value, bool byDrawing) {
    const std::optional<Change> change = decode(value);
    if (!change) return true;
    if (QThread::currentThread() == control.thread()) {
        raise(control, *change, dataName, fieldName, byDrawing);
    } else {
        Control* target = &control;
        const Change copy = *change;
        QMetaObject::invokeMethod(
            target,
            [target, copy, dataName, fieldName, byDrawing] {
                raise(*target, copy, dataName, fieldName, byDrawing);
            },
            Qt::QueuedConnection);
    }
    return true;
}

}  // namespace pxlview5::hostdata
