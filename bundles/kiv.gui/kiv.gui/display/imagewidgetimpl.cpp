/*
 * Forwards the image widget's calls to its Qt widget and turns URLs or raw pixels into the picture
 * shown there. Picture, draw mode and antialiasing live in the Qt widget, so they need it to
 * exist; only the URL is held by the component. Loading a preview goes through the URL setter and
 * adds a signal on success.
 */
#include "kiv.gui/display/imagewidgetimpl.h"

#include <QImage>

#include "kiv.gui/platform/text.h"
#include "kiv.gui/signals.h"
#include "kiv/base/codepage.h"
#include "kiv/bundle/definelookup.h"

namespace kiv::gui {

// The runtime data gets its meta object and parent before the widget is created.
ImageWidgetImpl::ImageWidgetImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

// Released in the destructor's body, while the members and base classes of this object still
// exist.
ImageWidgetImpl::~ImageWidgetImpl() {
    binder().releaseWidget();
}

RESULT ImageWidgetImpl::setFixedHeight(int height) {
    return withUi([&](UiImageWidget& ui) { ui.setFixedHeight(height); });
}

RESULT ImageWidgetImpl::setFixedWidth(int width) {
    return withUi([&](UiImageWidget& ui) { ui.setFixedWidth(width); });
}

RESULT ImageWidgetImpl::setFixedSize(int width, int height) {
    return withUi([&](UiImageWidget& ui) { ui.setFixedSize(width, height); });
}

RESULT ImageWidgetImpl::setAntialias(bool antialias) {
    return withUi([&](UiImageWidget& ui) { ui.setAntialias(antialias); });
}

RESULT ImageWidgetImpl::antialias(bool& out) {
    return withUi([&](UiImageWidget& ui) { out = ui.antialias(); });
}

// A URL that does not resolve or a file that is no picture leaves no picture and answers 0.
RESULT ImageWidgetImpl::setImageURL(const std::string& url) {
    // Stored before any check, so imageURL() answers the last URL even when there is no widget or
    // the load fails.
    ansiToUnicode(url, url_);
    UiImageWidget* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    std::wstring path;
    QImage picture;
    if (getResourceDefine(url, path)) picture.load(platform::fromWide(path));
    // Done also with a null picture, so that a failed load does not leave the former picture
    // beside the new URL.
    ui->setPicture(picture);
    ui->update();
    return picture.isNull() ? RESULT_NONE : RESULT_OK;
}

RESULT ImageWidgetImpl::imageURL(std::string& out) {
    unicodeToAnsi(url_, out);
    return RESULT_OK;
}

RESULT ImageWidgetImpl::setDrawImageMode(int mode) {
    return withUi([&](UiImageWidget& ui) { ui.setDrawMode(mode); });
}

RESULT ImageWidgetImpl::drawImageMode(int& out) {
    return withUi([&](UiImageWidget& ui) { out = ui.drawMode(); });
}

// Leaves url_ alone: after raw pixels were set, imageURL() still answers the URL given last.
RESULT ImageWidgetImpl::setImageData(const std::vector<std::uint8_t>& data, int width, int height,
                                     int format) {
    UiImageWidget* ui = binder().ui();
    // The format is checked against both ends of Qt's enum before the cast below.
    if (ui == nullptr || width <= 0 || height <= 0 || format <= QImage::Format_Invalid ||
        format >= QImage::NImageFormats) {
        return RESULT_NONE;
    }
    const QImage::Format qtFormat = static_cast<QImage::Format>(format);
    const long long depth = QImage::toPixelFormat(qtFormat).bitsPerPixel();
    // Rounds a row up to whole 32-bit words. Five pixels of 24 bits are 120 bits, which gives 4
    // words or 16 bytes; ten such rows need 160 bytes, and 159 are refused, since 159 / 16 is 9. A
    // depth of 0 is turned away before the division, so the divisor is at least 4.
    const long long bytesPerLine = (width * depth + 31) / 32 * 4;
    // Compared by rows, so that a large height cannot overflow the product.
    if (depth <= 0 || static_cast<long long>(data.size()) / bytesPerLine < height) {
        return RESULT_NONE;
    }
    const QImage view(data.data(), width, height, static_cast<int>(bytesPerLine), qtFormat);
    // The view only points at the caller's bytes; the deep copy lets the picture outlive them.
    ui->setPicture(view.copy());
    return ui->picture().isNull() ? RESULT_NONE : RESULT_OK;
}

RESULT ImageWidgetImpl::loadPreviewImage(const std::wstring& url) {
    // Checked ahead of setImageURL(), so without a widget the stored URL stays as it was.
    if (binder().ui() == nullptr) return RESULT_NONE;
    std::string narrow;
    unicodeToAnsi(url, narrow);
    if (setImageURL(narrow) != RESULT_OK) return RESULT_NONE;
    // The signal carries the URL as the caller gave it, not the form that went through narrow
    // text. It is sent last, when the new picture is already in place.
    std::wstring loaded = url;
    bool flag = true;
    sendSignal(this, kPreviewLoadedSignal, loaded, flag);
    return RESULT_OK;
}

}  // namespace kiv::gui
