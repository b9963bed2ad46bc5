#include "kiv.gui/graphic/imageimpl.h"

#include <QFileInfo>
#include <QWidget>
#include <cstring>

#include "kiv.gui/bundle.h"
#include "kiv.gui/platform/text.h"
#include "kiv.gui/widget/widgetcore.h"
#include "kiv/kit/builder.h"

namespace kiv::gui {

namespace {

bool knownFormat(int format) {
    return format > QImage::Format_Invalid && format < QImage::NImageFormats;
}

}  // namespace

RESULT ImageImpl::setColorCount(int count) {
    image_.setColorCount(count);
    return RESULT_OK;
}

RESULT ImageImpl::colorCount(int& out) {
    out = image_.colorCount();
    return RESULT_OK;
}

RESULT ImageImpl::byteCount(int& out) {
    out = static_cast<int>(image_.sizeInBytes());
    return RESULT_OK;
}

RESULT ImageImpl::bytesPerLine(int& out) {
    out = image_.bytesPerLine();
    return RESULT_OK;
}

RESULT ImageImpl::depth(int& out) {
    out = image_.depth();
    return RESULT_OK;
}

RESULT ImageImpl::setDotsPerMeter(int x, int y) {
    image_.setDotsPerMeterX(x);
    image_.setDotsPerMeterY(y);
    return RESULT_OK;
}

RESULT ImageImpl::dotsPerMeter(int& x, int& y) {
    x = image_.dotsPerMeterX();
    y = image_.dotsPerMeterY();
    return RESULT_OK;
}

RESULT ImageImpl::format(int& out) {
    out = static_cast<int>(image_.format());
    return RESULT_OK;
}

RESULT ImageImpl::size(int& width, int& height) {
    if (image_.isNull()) return RESULT_NONE;
    width = image_.width();
    height = image_.height();
    return RESULT_OK;
}

RESULT ImageImpl::create(int width, int height, int format) {
    if (!knownFormat(format)) return RESULT_NONE;
    image_ = QImage(width, height, static_cast<QImage::Format>(format));
    return RESULT_OK;
}

RESULT ImageImpl::setData(const ByteArray& pixels, int width, int height, int format) {
    if (!knownFormat(format) || !pixels.isValid()) return RESULT_NONE;
    QImage copy(width, height, static_cast<QImage::Format>(format));
    if (copy.isNull()) return RESULT_NONE;
    const auto needed = static_cast<size_t>(copy.bytesPerLine()) * static_cast<size_t>(height);
    if (pixels.size() < needed) return RESULT_NONE;
    std::memcpy(copy.bits(), pixels.getBuffer(), needed);
    image_ = copy;
    return RESULT_OK;
}

RESULT ImageImpl::setFromImage(IComponent* image) {
    auto* other = dynamic_cast<ImageImpl*>(image);
    if (other == nullptr) return RESULT_NONE;
    image_ = other->image_;
    return RESULT_OK;
}

RESULT ImageImpl::setQImage(const QImage* image) {
    if (image == nullptr) return RESULT_NONE;
    image_ = *image;
    return RESULT_OK;
}

RESULT ImageImpl::isNull(bool& out) {
    out = image_.isNull();
    return RESULT_OK;
}

RESULT ImageImpl::loadFile(const std::wstring& path) {
    const QString file = platform::fromWide(path);
    if (!QFileInfo(file).isFile()) return RESULT_NONE;
    QImage loaded(file);
    if (loaded.isNull()) return RESULT_NONE;
    image_ = loaded;
    return RESULT_OK;
}

RESULT ImageImpl::grabWidget(IComponent* widget) {
    QWidget* ui = nativeWidget(widget);
    if (ui == nullptr) return RESULT_NONE;
    image_ = QImage(ui->size(), QImage::Format_ARGB32);
    if (image_.isNull()) return RESULT_NONE;
    image_.fill(Qt::transparent);
    ui->render(&image_, QPoint(0, 0), QRegion(),
               QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return RESULT_OK;
}

void declareImageInterfaces(kit::BundleBuilder& bundle) {
    using I = IImage;
    bundle.interface<IImage>(I::kInterfaceId)
        .property<&I::colorCount, &I::setColorCount>("ColorCount", ")l", "!l", {"_colorCount"})
        .property<&I::byteCount, nullptr>("ByteCount", ")l", "", {"_byteCount"})
        .property<&I::bytesPerLine, nullptr>("BytesPerLine", ")l", "", {"_bytesPerLine"})
        .property<&I::depth, nullptr>("Depth", ")l", "", {"_depth"})
        .property<&I::dotsPerMeter, &I::setDotsPerMeter>("DotsPerMeter", ")l )l", "!l !l",
                                                         {"_x", "_y"})
        .property<&I::format, nullptr>("Format", ")l", "", {"_format"})
        .property<&I::size, nullptr>("Size", ")l )l", "", {"_width", "_height"})
        .procedure<&I::create>("create", "!l !l !l")
        .procedure<&I::setData>("setData", "#A !l !l !l")
        .procedure<&I::setFromImage>("setFromImage", "@ZEkiv.gui.IImage")
        .procedure<&I::isNull>("isNull", ")7")
        .procedure<&I::loadFile>("loadFile", "#C")
        .procedure<&I::grabWidget>("grabWidget", "@ZEkiv.gui.IWidget")
        .procedure<&I::reserved780>("reserved780")
        .procedure<&I::reserved788>("reserved788")
        .procedure<&I::reserved789>("reserved789")
        .procedure<&I::reserved793>("reserved793")
        .procedure<&I::reserved795>("reserved795")
        .procedure<&I::reserved797>("reserved797")
        .procedure<&I::reserved798>("reserved798")
        .procedure<&I::reserved800>("reserved800")
        .procedure<&I::reserved801>("reserved801")
        .procedure<&I::reserved802>("reserved802")
        .procedure<&I::reserved803>("reserved803")
        .procedure<&I::reserved804>("reserved804")
        .procedure<&I::reserved805>("reserved805")
        .procedure<&I::reserved806>("reserved806")
        .procedure<&I::reserved807>("reserved807");
}

void declareImageClass(kit::BundleBuilder& bundle) {
    bundle.component<ImageImpl>("kiv.gui.Image").implements<IImage>();
}

}  // namespace kiv::gui
