/*
 * Loads a drawing into the scene's widget once its path is accepted, with the message receiver
 * detached during the load. The antialias flag lives in the component and reaches the widget at
 * the next load.
 */
#include "kiv.dkmview1/drawing/pxlsceneimpl.h"

#include "kiv.dkmview1/drawing/drawingpath.h"
#include "kiv/kit/kitlog.h"

namespace kiv::dkmview1 {

RESULT PXLSceneImpl::setPxlUrl(const std::wstring& url) {
    PxlViewWidget* ui = binder().ui();
    if (ui == nullptr || url.empty()) return RESULT_NONE;
    std::wstring path;
    std::string refusal;
    if (!drawingLoadPath(url, path, refusal)) {
        kit::logText(L"PXLScene", 1, refusal);
        return RESULT_NONE;
    }
    withdrawReceiver();
    // Stored before the load, so pxlUrl answers the URL last tried.
    ui->setUrl(url);
    ui->setAntialias(antialias_);
    if (!ui->load(path, kx::Data::none(), false)) return RESULT_NONE;
    attachReceiver();
    return RESULT_OK;
}

RESULT PXLSceneImpl::pxlUrl(std::wstring& out) {
    return withUi([&](PxlViewWidget& ui) { out = ui.url(); });
}

RESULT PXLSceneImpl::setAntialias(bool on) {
    antialias_ = on;
    return RESULT_OK;
}

RESULT PXLSceneImpl::antialias(bool& out) {
    out = antialias_;
    return RESULT_OK;
}

}  // namespace kiv::dkmview1
