/*
 * Shows either a drawing or a single picture in one view, and keeps the background colour used for
 * pictures. A picture gets a block of its own holding one image object, to which the view's model
 * is then attached, while a drawing goes through load(). Both loaders drop the previous picture
 * first, so picture_ tells the two kinds apart when the colour menu is requested.
 */
#include "kiv.pxlt/view/kivpxlview.h"

#include <QPen>

#include "kiv.gui/widget/conversions.h"
#include "kiv/base/textutils.h"
#include "kiv/component/component.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/runtime/config.h"
#include "kx/base/encoding.h"
#include "kx/data/data.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"
#include "libpxlent/entities/image.h"

namespace kiv::pxlt {

namespace {

constexpr const char* kSettings = "Editor";
constexpr const char* kBackgroundKey = "imagebk";

}  // namespace

QKivPxlView::QKivPxlView(QWidget* parent) : SizeHinted<QPxlEdit>(parent) {
    connect(view(), &QPxlView::showCustomMenu, this, &QKivPxlView::onCustomMenu);
    data::Record settings;
    std::string text;
    // A missing or empty setting leaves the default colour of the header.
    if (readConfig(kSettings, settings) && settings.getValueByName(kBackgroundKey, text) &&
        !text.empty()) {
        background_ = gui::stringToColor(text);
    }
}

QKivPxlView::~QKivPxlView() {
    clearPicture();
    view()->kxmodel().detach();
}

void QKivPxlView::clearPicture() {
    if (picture_ == nullptr) return;
    kx::Model& model = view()->kxmodel();
    // An attached block belongs to the model, so detaching gives it up; a block that never got
    // that far is still owned here and has to be released.
    if (&model.block() == picture_) {
        model.detach();
    } else {
        picture_->release();
    }
    picture_ = nullptr;
}

bool QKivPxlView::showsPicture() const {
    return picture_ != nullptr && picture_->count() > 0;
}

bool QKivPxlView::loadDrawing(const std::wstring& path) {
    clearPicture();
    return load(path, kx::Data::none());
}

bool QKivPxlView::loadImageAsDrawing(const std::wstring& path) {
    clearPicture();
    picture_ = new kx::BlockRef();
    kx::DbObject* object = kx::createObject("image", picture_);
    if (object == nullptr) {
        clearPicture();
        return false;
    }
    auto* image = dynamic_cast<kx::DbImage*>(object);
    QSize size;
    // The url must be set before imageSize() is asked, and the || keeps that order. A failure here
    // comes before attach(), so the block is still this object's to release.
    if (object->set("url", kx::Variable(kx::toString(path))) != kx::RES_SUCCESS ||
        image == nullptr || !image->imageSize(size)) {
        clearPicture();
        return false;
    }
    object->set("pen", kx::Variable(kx::KxPen(QPen(Qt::NoPen))));
    kx::View& drawing = view()->kxview();
    view()->kxmodel().attach(*picture_);
    drawing.newView(QSizeF(size), true);
    drawing.page().color = background_;
    drawing.setMask(1, false);
    return true;
}

void QKivPxlView::onCustomMenu(const QPoint&) {
    if (!showsPicture()) return;
    Component dialogs(createComponent(std::string("kiv.gui.DialogUtil"), nullptr));
    int red = background_.red();
    int green = background_.green();
    int blue = background_.blue();
    int alpha = background_.alpha();
    // The four ints carry the current colour in and the chosen one out; any answer but RESULT_OK
    // leaves colour and settings as they were.
    if (callProcedure(dialogs.component(), "getColor", red, green, blue, alpha) != RESULT_OK)
        return;
    // The mask keeps each channel in QColor's range of 0 to 255: 300 would become 44.
    background_ = QColor(red & 0xff, green & 0xff, blue & 0xff, alpha & 0xff);
    view()->kxview().page().color = background_;
    data::Record settings;
    // Read first, so that the section's other values are in the record that is written back.
    readConfig(kSettings, settings);
    settings.setValueByName(kBackgroundKey, gui::colorToText(background_));
    writeConfig(kSettings, settings);
    saveConfig();
    update();
}

}  // namespace kiv::pxlt
