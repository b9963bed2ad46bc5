/*
 * Shows a drawing inside the scroll area at its own size. A load checks the path, loads the view,
 * sizes it from the drawing and then zooms to fit; the URL is remembered only when all of that was
 * reached. The appearance calls pass straight through to the Qt scroll area or to the drawing view
 * inside it.
 */
#include "kiv.dkmview1/drawing/pxlscrollareaimpl.h"

#include <QSize>
#include <QSizeF>
#include <QString>

#include "kiv.dkmview1/drawing/drawingpath.h"
#include "kiv/component/componentinfo.h"
#include "kiv/kit/kitlog.h"

namespace kiv::dkmview1 {

namespace {

constexpr double kFitShare = 0.98;

}  // namespace

PxlScrollAreaImpl::PxlScrollAreaImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

// The four size hint calls are refused with RESULT_NONE; the getters leave their arguments
// untouched.
RESULT PxlScrollAreaImpl::setSizeHint(int, int) {
    return RESULT_NONE;
}

RESULT PxlScrollAreaImpl::sizeHint(int&, int&) {
    return RESULT_NONE;
}

RESULT PxlScrollAreaImpl::setMinimumSizeHint(int, int) {
    return RESULT_NONE;
}

RESULT PxlScrollAreaImpl::minimumSizeHint(int&, int&) {
    return RESULT_NONE;
}

RESULT PxlScrollAreaImpl::setStyleSheet(const std::string& styleSheet) {
    return withUi(
        [&](ui_PxlScrollArea& ui) { ui.setStyleSheet(QString::fromStdString(styleSheet)); });
}

RESULT PxlScrollAreaImpl::styleSheet(std::string& out) {
    return withUi([&](ui_PxlScrollArea& ui) { out = ui.styleSheet().toStdString(); });
}

// Accepts the call but adds nothing: the scroll area's content stays the drawing view.
RESULT PxlScrollAreaImpl::addChild(const Feature&) {
    return RESULT_OK;
}

// The view takes the page's size (else the drawing's bounds) and fits it with a small margin.
RESULT PxlScrollAreaImpl::setPxlUrl(const std::wstring& url) {
    ui_PxlScrollArea* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    std::wstring path;
    std::string refusal;
    // An empty URL skips the check and goes to the loader as an empty path.
    if (!url.empty() && !drawingLoadPath(url, path, refusal)) {
        kit::logText(L"PxlScrollArea", 1, refusal);
        return RESULT_NONE;
    }
    QPxlView& view = ui->view();
    view.kxview().setMask(kx::View::MaskKeepViewport, true);
    if (!view.load(path, kx::Data::none(), false)) return RESULT_NONE;
    kx::BlockRef& block = view.kxmodel().block();
    kx::Variable page;
    QSizeF size;
    const bool paged =
        block.get("page_size", page, kx::PropertyReadNormal) == kx::RES_SUCCESS && page.get(size);
    // Without a readable page_size the block's bounds give the size. The casts below cut fractions
    // off: 800.7 by 600.2 becomes 800 by 600.
    if (!paged) size = block.boundRect(false).size();
    const QSize pixels(static_cast<int>(size.width()), static_cast<int>(size.height()));
    view.resize(pixels);
    // The drawing view learns the new pixel size before zoomExtend, which has to fit the drawing
    // to that size and not to the previous one.
    view.kxview().onResize(pixels);
    view.kxview().zoomExtend(paged, kFitShare);
    url_ = url;
    return RESULT_OK;
}

// Answered from the component's own copy, so it needs no Qt widget and still names the last
// drawing loaded after a failed load.
RESULT PxlScrollAreaImpl::pxlUrl(std::wstring& out) {
    out = url_;
    return RESULT_OK;
}

RESULT PxlScrollAreaImpl::setAntialias(bool on) {
    return withUi([&](ui_PxlScrollArea& ui) { ui.view().setAntialias(on); });
}

RESULT PxlScrollAreaImpl::antialias(bool& out) {
    return withUi([&](ui_PxlScrollArea& ui) { out = ui.view().antialias(); });
}

RESULT PxlScrollAreaImpl::setTransparent(bool on) {
    return withUi([&](ui_PxlScrollArea& ui) {
        ui.view().setTransparent(on);
        ui.update();
    });
}

RESULT PxlScrollAreaImpl::isTransparent(bool& out) {
    return withUi([&](ui_PxlScrollArea& ui) { out = ui.view().isTransparent(); });
}

RESULT PxlScrollAreaImpl::setFrameWidth(int width) {
    return withUi([&](ui_PxlScrollArea& ui) {
        // Zero and negative widths remove the frame but leave Qt's line width as it was. After 3
        // and then 0, lineWidth() is still 3, which is why frameWidth looks at the shape first and
        // answers 0.
        if (width <= 0) {
            ui.setFrameShape(QFrame::NoFrame);
            return;
        }
        ui.setFrameShape(QFrame::Box);
        ui.setLineWidth(width);
    });
}

RESULT PxlScrollAreaImpl::frameWidth(int& out) {
    return withUi(
        [&](ui_PxlScrollArea& ui) { out = ui.frameShape() == QFrame::Box ? ui.lineWidth() : 0; });
}

}  // namespace kiv::dkmview1
