/*
 * Puts an engine view inside a Qt scroll area and keeps its size in step with the drawing, the
 * scale and the control. A new url, scale or size mode, and a resize in the fitted modes, all end
 * in layoutView, which gets the numbers from layoutScroll and applies them to the inner view. The
 * data slots forward to hostdata, and engine changes enter through onDataSet. The control is
 * registered with PxlInit from its constructor until its destructor.
 */
#include "PxlView/pxlscrollarea.h"

#include <QScrollBar>

#include "PxlView/DictLoader.h"
#include "PxlView/drawingurl.h"
#include "PxlView/hostdata.h"
#include "PxlView/pxllog.h"
#include "PxlView/scrolllayout.h"
#include "kx/base/resource.h"
#include "kx/data/data.h"
#include "kx/model/blockref.h"
#include "kx/source/datasourcemanager.h"
#include "kx/value/variable.h"
#include "kx/widget/qpxlview.h"

namespace pxlview5 {

namespace {

constexpr const char* kScrollUnit = "pxlscrollarea";
constexpr unsigned kKeepScaleBit = 4;
constexpr int kDefaultAllowance = 22;
constexpr double kScrollFill = 0.98;

// The scroll bar's extent plus 4 when it may show, else 22 pixels.
int allowance(const QScrollBar* bar, Qt::ScrollBarPolicy policy, bool vertical) {
    // The size hint counts even while the bar is hidden, since the new layout may bring it up: a
    // hinted width of 16 gives 20.
    if (policy == Qt::ScrollBarAlwaysOff || bar == nullptr) return kDefaultAllowance;
    return (vertical ? bar->sizeHint().width() : bar->sizeHint().height()) + 4;
}

}  // namespace

PxlScrollArea5::PxlScrollArea5(QWidget* parent) : QScrollArea(parent) {
    // Runs for each new control, so init has to bear repeated calls.
    PxlInit::init();
    PxlInit::addHandler(this);
    logLine(kScrollUnit, __LINE__, QStringLiteral("PxlScrollArea::PxlScrollArea"));
    view_ = new QPxlView(this);
    view_->kxview().setOperateMode(kx::View::OM_RUN);
    // The scroll area takes ownership of the view and deletes it. Its widgetResizable setting
    // stays off, so the size layoutView gives the view is kept.
    setWidget(view_);
}

PxlScrollArea5::~PxlScrollArea5() {
    logLine(kScrollUnit, __LINE__, QStringLiteral("PxlScrollArea::~~~PxlScrollArea"));
    // Deregisters while the members and the inner view still exist; the base destructor deletes
    // the view only later.
    PxlInit::removeHandler(this);
    logLine(kScrollUnit, __LINE__, QStringLiteral("PxlScrollArea::~~~PxlScrollArea OK"));
}

// The url is stored before loading, so it reads back even after a failure. An empty url clears the
// drawing without an event.
void PxlScrollArea5::setUrl(const QString& url) {
    url_ = url;
    logLine(kScrollUnit, __LINE__, QStringLiteral("PxlScrollArea::setUrl : ") + url);
    if (!url.isEmpty()) {
        std::wstring resolved;
        if (kx::getResourceUrl(url.toStdWString(), resolved)) {
            loadProjectDictionary(QString::fromStdWString(resolved));
            view_->kxview().setMask(kKeepScaleBit, true);
            const std::wstring drawing = loadableDrawingUrl(url.toStdWString(), resolved);
            if (view_->load(drawing, kx::Data::none(), false)) {
                // Laid out before the event, so a host that reads viewScale in its handler gets
                // the value for the new drawing.
                layoutView();
                Q_EMIT PxlEvent(0);
                logLine(kScrollUnit, __LINE__, QStringLiteral("PxlScrollArea::setUrl OK"));
                return;
            }
        }
        // Reached both when the url does not resolve and when the view cannot load the drawing.
        Q_EMIT PxlEvent(1);
        logLine(kScrollUnit, __LINE__, QStringLiteral("PxlScrollArea::setUrl ERROR"));
    }
    view_->kxmodel().clear();
    view_->update();
    logLine(kScrollUnit, __LINE__, QStringLiteral("PxlScrollArea::setUrl End"));
}

void PxlScrollArea5::setViewScale(double scale) {
    if (scale < kMinScale || scale > kMaxScale) return;
    // In the fitted modes layoutView computes the scale, so a host's value counts only in mode 0.
    if (scale == viewScale_ || viewSizeMode_ != 0) return;
    viewScale_ = scale;
    logLine(kScrollUnit, __LINE__, QStringLiteral("PxlScrollArea::setViewScale"));
    layoutView();
    logLine(kScrollUnit, __LINE__, QStringLiteral("PxlScrollArea::setViewScale OK"));
}

bool PxlScrollArea5::antialias() const {
    return view_->antialias();
}

void PxlScrollArea5::setAntialias(bool on) {
    view_->setAntialias(on);
}

// Any number is stored, but only 0 to 2 lay anything out. Going from a fitted mode back to 0 keeps
// the last fitted scale.
void PxlScrollArea5::setViewSizeMode(int mode) {
    if (mode == viewSizeMode_) return;
    viewSizeMode_ = mode;
    layoutView();
}

void PxlScrollArea5::resizeEvent(QResizeEvent* event) {
    if (viewSizeMode_ != 0) {
        layoutView();
        return;
    }
    QScrollArea::resizeEvent(event);
}

void PxlScrollArea5::layoutView() {
    kx::BlockRef& drawing = view_->kxmodel().block();
    // Without a drawing nothing is laid out, so scale and mode can be set before the first load
    // and take effect with it.
    if (!drawing.isValid()) return;
    kx::Variable pageValue;
    QSizeF page;
    // The page counts only if the attribute exists and converts to a size; otherwise the drawing's
    // bounding rectangle is the reference.
    const bool hasPage = drawing.get("page_size", pageValue) != 0 && pageValue.get(page);
    const QSizeF reference = hasPage ? page : drawing.boundRect(false).size();
    const ScrollLayout layout =
        layoutScroll(reference, size(), viewSizeMode_, viewScale_,
                     allowance(verticalScrollBar(), verticalScrollBarPolicy(), true),
                     allowance(horizontalScrollBar(), horizontalScrollBarPolicy(), false));
    if (!layout.laidOut) return;
    // A fitted scale is stored without the limits of setViewScale: a page 100 by 50 fitted to the
    // width of a control 1000 by 800 gives 10.
    viewScale_ = layout.scale;
    view_->resize(layout.viewSize);
    // Qt holds back the resize event of a hidden widget until it is shown, so the engine's view is
    // told its size directly before the zoom uses it.
    view_->kxview().onResize(layout.viewSize);
    view_->kxview().zoomExtend(hasPage, kScrollFill);
}

bool PxlScrollArea5::onDataSet(const QString& dataName, const QString& fieldName,
                               const kx::Variable& value, long long, bool byDrawing) {
    return hostdata::deliver(*this, dataName, fieldName, value, byDrawing);
}

int PxlScrollArea5::getDataType(QString dataName, QString fieldName) {
    return hostdata::dataType(dataName, fieldName);
}

bool PxlScrollArea5::setStatus(QString, int) {
    return false;
}

void PxlScrollArea5::setDataCallbackMode(bool bReceiveAll) {
    // The mode belongs to the engine, not to this control: switching it here changes what the
    // other controls hear too.
    kx::setDataCallbackMode(bReceiveAll);
}

bool PxlScrollArea5::setData_Int(QString dataName, QString fieldName, int v) {
    return hostdata::setInt(dataName, fieldName, v);
}

bool PxlScrollArea5::setData_Bool(QString dataName, QString fieldName, bool v) {
    return hostdata::setBool(dataName, fieldName, v);
}

bool PxlScrollArea5::setData_Double(QString dataName, QString fieldName, double v) {
    return hostdata::setDouble(dataName, fieldName, v);
}

bool PxlScrollArea5::setData_String(QString dataName, QString fieldName, QString v) {
    return hostdata::setString(dataName, fieldName, v);
}

bool PxlScrollArea5::getData_Int(QString dataName, QString fieldName, int& v) {
    return hostdata::getInt(dataName, fieldName, v);
}

bool PxlScrollArea5::getData_Bool(QString dataName, QString fieldName, bool& v) {
    return hostdata::getBool(dataName, fieldName, v);
}

bool PxlScrollArea5::getData_Double(QString dataName, QString fieldName, double& v) {
    return hostdata::getDouble(dataName, fieldName, v);
}

bool PxlScrollArea5::getData_String(QString dataName, QString fieldName, QString& v) {
    return hostdata::getString(dataName, fieldName, v);
}

}  // namespace pxlview5
