/*
 * Declares a widget that is the engine's view itself, by inheriting QPxlView, and also a listener
 * for value changes through IPxlDataEventHandle. The host writes and reads engine variables
 * through the data slots, and changes reach it as signals. Since hosts drive the control by name
 * through Qt's meta object, the spelling and parameter types of properties, slots and signals are
 * part of the interface.
 */
#pragma once
// PxlView5: the screen view control. Shows one drawing filling the control, loads the
// project's dictionary first, and exchanges data-source values with its host.

#include <QString>

#include "PxlView/PxlInit.h"
#include "kx/widget/qpxlview.h"

namespace pxlview5 {

// QPxlView stands first among the bases because moc needs the QObject side ahead of any plain
// interface.
class PxlView5 : public QPxlView, public IPxlDataEventHandle {
    Q_OBJECT
    Q_CLASSINFO("ClassID", "{6f1d2a40-5c1e-4b7a-9a52-3e0c7b1d9a11}")
    Q_CLASSINFO("InterfaceID", "{6f1d2a40-5c1e-4b7a-9a52-3e0c7b1d9a12}")
    Q_CLASSINFO("EventsID", "{6f1d2a40-5c1e-4b7a-9a52-3e0c7b1d9a13}")
    Q_CLASSINFO("Description", "PXL viewer5")
    Q_CLASSINFO("Version", "1.0")
    Q_CLASSINFO("Author", "kiv")
    Q_CLASSINFO("URL", "https://kiv.invalid/pxlview5")
    Q_PROPERTY(QString url READ url WRITE setUrl DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(
        int viewMode READ viewMode WRITE setViewMode DESIGNABLE true SCRIPTABLE true STORED true)

public:
    explicit PxlView5(QWidget* parent = nullptr);
    ~PxlView5() override;

    QString url() const { return url_; }
    void setUrl(const QString& url);
    // Gives back the mode last set even if it had no effect: after 0, setting 2 reads back as 2
    // while option bits 1 and 8 stay off.
    int viewMode() const { return viewMode_; }
    void setViewMode(int mode);

    bool onDataSet(const QString& dataName, const QString& fieldName, const kx::Variable& value,
                   long long time, bool byDrawing) override;

public Q_SLOTS:
    int getDataType(QString dataName, QString fieldName);
    bool setStatus(QString statusName, int value);
    void setDataCallbackMode(bool bReceiveAll);
    bool setData_Int(QString dataName, QString fieldName, int v);
    bool setData_Bool(QString dataName, QString fieldName, bool v);
    bool setData_Double(QString dataName, QString fieldName, double v);
    bool setData_String(QString dataName, QString fieldName, QString v);
    // A call by name has to pass the out-value as "int&". When the result is false, v keeps what
    // it held before.
    bool getData_Int(QString dataName, QString fieldName, int& v);
    bool getData_Bool(QString dataName, QString fieldName, bool& v);
    bool getData_Double(QString dataName, QString fieldName, double& v);
    bool getData_String(QString dataName, QString fieldName, QString& v);

Q_SIGNALS:
    // 0 after a successful load, 1 after a failed one; setting an empty url raises nothing.
    void PxlEvent(int v);
    void DataChanged_Int(QString dataName, QString fieldName, int v, bool bCallByPxl);
    void DataChanged_Bool(QString dataName, QString fieldName, bool v, bool bCallByPxl);
    void DataChanged_Double(QString dataName, QString fieldName, double v, bool bCallByPxl);
    void DataChanged_String(QString dataName, QString fieldName, QString v, bool bCallByPxl);

private:
    QString url_;
    int viewMode_ = 0;
};

}  // namespace pxlview5
