#include "kiv.gui/graphic/fontimpl.h"

#include <QFontMetrics>
#include <QWidget>

#include "kiv.gui/bundle.h"
#include "kiv.gui/platform/text.h"
#include "kiv.gui/widget/widgetcore.h"
#include "kiv/kit/builder.h"

namespace kiv::gui {

RESULT FontImpl::setFamily(const std::wstring& family) {
    font_.setFamily(platform::fromWide(family));
    return RESULT_OK;
}

RESULT FontImpl::family(std::wstring& out) {
    out = platform::toWide(font_.family());
    return RESULT_OK;
}

RESULT FontImpl::setBold(bool bold) {
    font_.setWeight(bold ? QFont::Bold : QFont::Normal);
    return RESULT_OK;
}

RESULT FontImpl::bold(bool& out) {
    out = font_.weight() > QFont::Medium;  // above medium reads as bold
    return RESULT_OK;
}

RESULT FontImpl::setItalic(bool italic) {
    font_.setStyle(italic ? QFont::StyleItalic : QFont::StyleNormal);
    return RESULT_OK;
}

RESULT FontImpl::italic(bool& out) {
    out = font_.style() != QFont::StyleNormal;
    return RESULT_OK;
}

RESULT FontImpl::setUnderline(bool underline) {
    font_.setUnderline(underline);
    return RESULT_OK;
}

RESULT FontImpl::underline(bool& out) {
    out = font_.underline();
    return RESULT_OK;
}

RESULT FontImpl::setWeight(int weight) {
    font_.setWeight(weight);
    return RESULT_OK;
}

RESULT FontImpl::weight(int& out) {
    out = font_.weight();
    return RESULT_OK;
}

RESULT FontImpl::setPointSize(int size) {
    font_.setPointSize(size);
    return RESULT_OK;
}

RESULT FontImpl::pointSize(int& out) {
    out = font_.pointSize();
    return RESULT_OK;
}

RESULT FontImpl::setPixelSize(int size) {
    font_.setPixelSize(size);
    return RESULT_OK;
}

RESULT FontImpl::pixelSize(int& out) {
    out = font_.pixelSize();
    return RESULT_OK;
}

RESULT FontImpl::setStretch(int stretch) {
    font_.setStretch(stretch);
    return RESULT_OK;
}

RESULT FontImpl::stretch(int& out) {
    out = font_.stretch();
    return RESULT_OK;
}

RESULT FontImpl::set(const std::wstring& family, int pointSize, int weight, bool italic) {
    font_ = QFont(platform::fromWide(family), pointSize, weight, italic);
    return RESULT_OK;
}

RESULT FontImpl::setFromFont(IComponent* font) {
    auto* other = dynamic_cast<FontImpl*>(font);
    if (other == nullptr) return RESULT_NONE;
    font_ = other->font_;
    return RESULT_OK;
}

RESULT FontImpl::setFromWidget(IComponent* widget) {
    QWidget* ui = nativeWidget(widget);
    if (ui == nullptr) return RESULT_NONE;
    font_ = ui->font();
    return RESULT_OK;
}

RESULT FontImpl::textSize(const std::wstring& text, int& width, int& height) {
    const QRect box = QFontMetrics(font_).boundingRect(platform::fromWide(text));
    width = box.width();
    height = box.height();
    return RESULT_OK;
}

void declareFontInterfaces(kit::BundleBuilder& bundle) {
    using F = IFont;
    bundle.interface<IFont>(F::kInterfaceId)
        .property<&F::family, &F::setFamily>("Family", ")C", "#C", {"_family"})
        .procedure<&F::family>("family", ")C")
        .property<&F::bold, &F::setBold>("Bold", ")7", "!7", {"_bold"})
        .procedure<&F::bold>("bold", ")7")
        .property<&F::italic, &F::setItalic>("Italic", ")7", "!7", {"_italic"})
        .procedure<&F::italic>("italic", ")7")
        .property<&F::underline, &F::setUnderline>("Underline", ")7", "!7", {"_underline"})
        .procedure<&F::underline>("underline", ")7")
        .property<&F::weight, &F::setWeight>("Weight", ")l", "!l", {"_weight"})
        .procedure<&F::weight>("weight", ")l")
        .property<&F::pointSize, &F::setPointSize>("PointSize", ")l", "!l", {"_pointSize"})
        .procedure<&F::pointSize>("pointSize", ")l")
        .property<&F::pixelSize, &F::setPixelSize>("PixelSize", ")l", "!l", {"_pixelSize"})
        .procedure<&F::pixelSize>("pixelSize", ")l")
        .property<&F::stretch, &F::setStretch>("Stretch", ")l", "!l", {"_stretch"})
        .procedure<&F::stretch>("stretch", ")l")
        .procedure<&F::set>("set", "#C !l !l !7")
        .procedure<&F::setFromFont>("setFromFont", "@ZEkiv.gui.IFont")
        .procedure<&F::setFromWidget>("setFromWidget", "@ZEkiv.gui.IWidget")
        .procedure<&F::textSize>("textSize", "#C )l )l");
}

void declareFontClass(kit::BundleBuilder& bundle) {
    bundle.component<FontImpl>("kiv.gui.Font").implements<IFont>();
}

}  // namespace kiv::gui
