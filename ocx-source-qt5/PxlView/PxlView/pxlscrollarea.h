/*
 * Declares a scroll area that holds an engine view and listens for the engine's value changes. The
 * setters record what the host asks for, and layoutView turns it into the inner view's size,
 * writing a fitted scale back into the same field the host reads. Load results and value changes
 * leave as signals, for a host that works by name through the meta object.
 */
#pragma once
// PxlScrollArea5: the scrolling screen control. Shows a drawing in a scroll area at a scale
// the host chooses (0.2 to 4) or fitted to the control's width or height.

#include <QScrollArea>
#include <QString>

#include "PxlView/PxlInit.h"

class QPxlView;

namespace pxlview5 {

// Holds an engine view as a child where PxlView5 is one itself, so the view can be larger than the
// visible area. QScrollArea comes first for moc's sake.
class PxlScrollArea5 : public QScrollArea, public IPxlDataEventHandle {
    Q_OBJECT
    Q_CLASSINFO("ClassID", "{6f1d2a40-5c1e-4b7a-9a52-3e0c7b1d9a21}")
    Q_CLASSINFO("InterfaceID", "{6f1d2a40-5c1e-4b7a-9a52-3e0c7b1d9a22}")
    Q_CLASSINFO("EventsID", "{6f1d2a40-5c1e-4b7a-9a52-3e0c7b1d9a23}")
    Q_CLASSINFO("Description", "PXL Scroll Area 5")
    Q_CLASSINFO("Version", "1.0")
    Q_CLASSINFO("Author", "kiv")
    Q_CLASSINFO("URL", "https://kiv.invalid/pxlview5")
    Q_PROPERTY(QString url READ url WRITE setUrl DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(double viewScale READ viewScale WRITE setViewScale
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(bool antialias READ antialias WRITE setAntialias
                   DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(int viewSizeMode READ viewSizeMode WRITE setViewSizeMode
                   DESIGNABLE true SCRIPTABLE true STORED true)

public:
    // Both limits are themselves allowed: 0.2 and 4.0 are taken, while 0.19 and 4.01 are ignored
    // without an event.
    static constexpr double kMinScale = 0.2;
    static constexpr double kMaxScale = 4.0;

    explicit PxlScrollArea5(QWidget* parent = nullptr);
    ~PxlScrollArea5() override;

    QString url() const { return url_; }
    void setUrl(const QString& url);
    // In modes 1 and 2 this is the last fitted scale, not the one the host set.
    double viewScale() const { return viewScale_; }
    void setViewScale(double scale);
    // Asked of the inner view each time; no copy is kept here.
    bool antialias() const;
    void setAntialias(bool on);
    int viewSizeMode() const { return viewSizeMode_; }
    void setViewSizeMode(int mode);

    // The time is not used, and the result is true even for a value that raises no event.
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
    bool getData_Int(QString dataName, QString fieldName, int& v);
    bool getData_Bool(QString dataName, QString fieldName, bool& v);
    bool getData_Double(QString dataName, QString fieldName, double& v);
    bool getData_String(QString dataName, QString fieldName, QString& v);

Q_SIGNALS:
    void PxlEvent(int v);
    void DataChanged_Int(QString dataName, QString fieldName, int v, bool bCallByPxl);
    void DataChanged_Bool(QString dataName, QString fieldName, bool v, bool bCallByPxl);
    void DataChanged_Double(QString dataName, QString fieldName, double v, bool bCallByPxl);
    void DataChanged_String(QString dataName, QString fieldName, QString v, bool bCallByPxl);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Has to run after any change to the drawing, the mode or the scale; a resize needs it only in
    // the fitted modes.
    void layoutView();

    QString url_;
    // Made in the constructor and owned by the scroll area, so the methods use it without a null
    // check.
    QPxlView* view_ = nullptr;
    int viewSizeMode_ = 0;
    double viewScale_ = 1.0;
};

}  // namespace pxlview5
