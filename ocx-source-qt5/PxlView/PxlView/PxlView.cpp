/*
 * Connects one drawing view to the shared engine: it loads a drawing by url, switches the view
 * mode and exchanges data values with the host. Construction starts the engine if needed and
 * registers the view, after which value changes arrive through onDataSet() until the destructor
 * unregisters it. The typed data calls are thin forwards to hostdata and pass no view along, so
 * they do not depend on which drawing this one shows.
 */
#include "PxlView/PxlView.h"

#include "PxlView/DictLoader.h"
#include "PxlView/drawingurl.h"
#include "PxlView/hostdata.h"
#include "PxlView/pxllog.h"
#include "kx/base/resource.h"
#include "kx/data/data.h"
#include "kx/source/datasourcemanager.h"

namespace pxlview5 {

namespace {

constexpr const char* kViewUnit = "PxlView";
constexpr unsigned kPanZoomBits = 9;  // bits 1 and 8
constexpr double kFill = 0.98;

}  // namespace

PxlView5::PxlView5(QWidget* parent) : QPxlView(parent) {
    // The engine is started before the view joins the registry; for every view after the first,
    // this call returns at once.
    PxlInit::init();
    PxlInit::addHandler(this);
    logLine(kViewUnit, __LINE__, QStringLiteral("PxlView::PxlView"));
}

PxlView5::~PxlView5() {
    logLine(kViewUnit, __LINE__, QStringLiteral("PxlView::~~~PxlView"));
    // Must happen while the object is still whole. removeHandler() waits for the registry lock, so
    // a delivery running on another thread finishes before the base class is torn down.
    PxlInit::removeHandler(this);
    logLine(kViewUnit, __LINE__, QStringLiteral("PxlView::~~~PxlView OK"));
}

void PxlView5::setUrl(const QString& url) {
    // Kept even when loading fails, so the stored url is the one last asked for, not necessarily
    // the one shown.
    url_ = url;
    logLine(kViewUnit, __LINE__, QStringLiteral("PxlView::setUrl : ") + url);
    if (!url.isEmpty()) {
        std::wstring resolved;
        if (kx::getResourceUrl(url.toStdWString(), resolved)) {
            // Runs before load(), so the project's data sources are registered by the time the
            // drawing is read. The result is ignored: false also means that the project was
            // handled earlier or that there is none.
            loadProjectDictionary(QString::fromStdWString(resolved));
            const std::wstring drawing = loadableDrawingUrl(url.toStdWString(), resolved);
            if (load(drawing, kx::Data::none(), false)) {
                Q_EMIT PxlEvent(0);
                logLine(kViewUnit, __LINE__, QStringLiteral("PxlView::setUrl OK"));
                return;
            }
        }
        // Reached when the url does not resolve or the drawing does not load. Event 1 reports the
        // failure, where 0 reports success, and control then falls through to the clearing below.
        Q_EMIT PxlEvent(1);
        logLine(kViewUnit, __LINE__, QStringLiteral("PxlView::setUrl Error"));
    }
    // An empty url arrives here directly, so the view is emptied without any event.
    kxmodel().clear();
    update();
    logLine(kViewUnit, __LINE__, QStringLiteral("PxlView::setUrl End"));
}

void PxlView5::setViewMode(int mode) {
    // Every value is stored, but only 0 and 1 change the view. Mode 0 clears the mask bits and
    // refits the drawing; mode 1 sets the bits and leaves the current zoom alone.
    viewMode_ = mode;
    logLine(kViewUnit, __LINE__, QStringLiteral("PxlView::setViewMode"));
    if (mode == 0) {
        kxview().setMask(kPanZoomBits, false);
        kxview().zoomExtend(true, kFill);
    } else if (mode == 1) {
        kxview().setMask(kPanZoomBits, true);
    }
    logLine(kViewUnit, __LINE__, QStringLiteral("PxlView::setViewMode OK"));
}

// Called by PxlInit::dataSetCallback() with the registry lock held, so long work here delays the
// other controls. The time is dropped.
bool PxlView5::onDataSet(const QString& dataName, const QString& fieldName,
                         const kx::Variable& value, long long, bool byDrawing) {
    return hostdata::deliver(*this, dataName, fieldName, value, byDrawing);
}

int PxlView5::getDataType(QString dataName, QString fieldName) {
    return hostdata::dataType(dataName, fieldName);
}

// Accepts nothing: both arguments are ignored and the answer is always false.
bool PxlView5::setStatus(QString, int) {
    return false;
}

// Passes no view to the engine, so this is not a setting of this control alone.
void PxlView5::setDataCallbackMode(bool bReceiveAll) {
    kx::setDataCallbackMode(bReceiveAll);
}

bool PxlView5::setData_Int(QString dataName, QString fieldName, int v) {
    return hostdata::setInt(dataName, fieldName, v);
}

bool PxlView5::setData_Bool(QString dataName, QString fieldName, bool v) {
    return hostdata::setBool(dataName, fieldName, v);
}

bool PxlView5::setData_Double(QString dataName, QString fieldName, double v) {
    return hostdata::setDouble(dataName, fieldName, v);
}

bool PxlView5::setData_String(QString dataName, QString fieldName, QString v) {
    return hostdata::setString(dataName, fieldName, v);
}

// The getters return the value through the reference and use the result to report the outcome.
bool PxlView5::getData_Int(QString dataName, QString fieldName, int& v) {
    return hostdata::getInt(dataName, fieldName, v);
}

bool PxlView5::getData_Bool(QString dataName, QString fieldName, bool& v) {
    return hostdata::getBool(dataName, fieldName, v);
}

bool PxlView5::getData_Double(QString dataName, QString fieldName, double& v) {
    return hostdata::getDouble(dataName, fieldName, v);
}

bool PxlView5::getData_String(QString dataName, QString fieldName, QString& v) {
    return hostdata::getString(dataName, fieldName, v);
}

}  // namespace pxlview5
